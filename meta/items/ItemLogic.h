// The inventory service: owns the item catalogue parsed from the equipment and fragment tables, keeps a
// run-time view of every owned equipment, and makes every change to the backpack save section (adding,
// selling, combining fragments, levelling up, dismantling, putting on and taking off). It lives on the
// kept managers for the whole run, so the character reads the equipped totals in a level and level
// prizes are paid into it. Before the save has loaded every query answers empty and every change is
// refused.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "core/foundation/util/VectorInt32.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerInventory.h"
#include "meta/items/ItemIniUnits.h"
#include "meta/items/cEquipmentRunningTimeInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class cItemPackage;
class cSingleItemUnit;

class ItemLogic : public EventIDDestroierAndRecorder {
public:
    using RowPtr = std::shared_ptr<const cItemIniUnit>;
    using EquipmentRowPtr = std::shared_ptr<const cEquipmentIniUnit>;
    using ChipRowPtr = std::shared_ptr<const cEquipmentChip>;
    using ViewPtr = std::shared_ptr<cEquipmentRunningTimeInfo>;
    using EntryPtr = std::shared_ptr<cSingleItemUnit>;

    static constexpr int ciAttributionTimes = 2;  // draws averaged per rolled stat
    static inline ItemLogic* Instance = nullptr;  // cleared when it goes

    engine::Ref<engine::TextAsset> kMyEquipmentIniTxt;      // the equipment table
    engine::Ref<engine::TextAsset> kMyEquipmentChipIniTxt;  // the fragment table
    float fEquipmentDismantleNumPer = 0.5f;                 // share of the investment a dismantle returns

    SB_COMPONENT(ItemLogic, kMyEquipmentIniTxt, kMyEquipmentChipIniTxt, fEquipmentDismantleNumPer)

    ~ItemLogic() override;

    // ---- Catalogue (parsed once, when created) ----
    void ParseTxtIniData();
    void ParseEquipmentTxt();
    void ParseEquipmentChipTxt();
    // The text without line breaks.
    static std::string FlitSrcTxt(std::string_view _strSrc);

    RowPtr FindItemIniByIniID(std::int32_t iIniID) const;
    EquipmentRowPtr FindEquipmentIniByIniID(std::int32_t iIniID) const;
    ChipRowPtr FindEquipmentChipIniByIniID(std::int32_t iIniID) const;
    bool IfItemOverlapable(std::int32_t iIniID) const;
    bool IfItemEquipment(std::int32_t iIniID) const;
    bool IfItemEquipmentChip(std::int32_t iIniID) const;
    // Refills and returns a shared list: do not keep it across calls.
    const std::vector<RowPtr>& GetAllItemIniByType(E_ITEM_TYPE _kTypeIn);
    bool IfCouldSellOutItem(std::int32_t iIniID) const;
    static bool IfCouldSellOutItem(const cItemIniUnit* _kUnit);
    std::int32_t GetSellOutPrice(std::int32_t iIniID) const;
    std::int32_t GetEquipment_ChipIniID(std::int32_t iIniID) const;
    std::int32_t GetEquipmentChip_EquipmentID(std::int32_t iIniID) const;
    std::int32_t GetEquipmentChipEquipmentID(std::int32_t _iChipIniID) const;
    E_EQUIPMENT_RANK GetEquipmentChipRank(std::int32_t iIniID) const;
    std::int32_t GetEquipmentChipCombine2EquipmentNeedsNum(std::int32_t _iChipIniID) const;
    bool IfEquipmentChipCouldCombine2Equipment(std::int32_t _iChipIniID) const;
    // Every row, equipment first, each table in its order.
    const std::vector<RowPtr>& AllRows() const { return kMyItemIniOrder_; }

    // ---- Equipment views ----
    void RefreshEquipmentRunningDicFromSaveData();
    ViewPtr FindEquipmentRunningInfoBySID(std::uint64_t ulSID) const;
    const std::vector<ViewPtr>& FindEquipmentRunningInfoByIniID(std::int32_t iIniID);
    ViewPtr FindSingleEquipmentRunningInfoByIniID(std::int32_t iIniID) const;
    // The running text of a fresh level-1 roll of the row; "" without a row.
    static std::string CreateEquipmentRunningInfoByIni(const cEquipmentIniUnit* _kRow);
    void OnCreatedSingleEquipment(const EntryPtr& _kEntry, bool _bRefresh);

    // ---- Owned items ----
    std::int32_t GetItemNum(std::int32_t iIniID) const;
    EntryPtr FindFirstItemUnit(std::int32_t iIniID) const;
    EntryPtr FindItemSaveDataBySID(std::uint64_t ulSID) const;
    std::int32_t GetEquipmentChipNum(std::int32_t iIniID) const;
    bool IfOwnEquipment(std::int32_t iIniID) const;
    // Every entry except the equipped ones; a shared list.
    const std::vector<EntryPtr>& GetAllItemSaveDataInShowPackage();
    bool IfItemWithRedPoint(std::uint64_t ulSID) const;
    void EarseItemRedPoint(std::uint64_t ulSID);
    std::vector<EntryPtr> AddItem(std::int32_t iIniID, std::int32_t iNum);
    EntryPtr AddNewItem(std::int32_t iIniID);
    bool DeleteItem(std::int32_t iIniID, std::int32_t iNum);
    bool DeleteItemByUSID(std::uint64_t ulSID);
    bool SellOutItem(std::uint64_t ulSID, std::int32_t iNum, bool _bAnnounceEvent);

    // ---- Fragments ----
    bool AddEquipmentChipNum(std::int32_t iIniID, std::int32_t iNum);
    bool SubEuuipmentChipNum(std::int32_t iIniID, std::int32_t iNum);
    bool DeleteEquipmentChipByIniID(std::int32_t iIniID);

    // ---- Equipment ----
    ViewPtr AddSingleEquipment(std::int32_t iIniID);
    bool DelSingleEquipment(std::uint64_t ulSID);
    bool CombineEquipmentChip2Equipment(std::int32_t _iChipIniID, ViewPtr& _kResult, bool _bAnnounceEvent);
    static bool IfEquipmentMaxLevel(const cEquipmentRunningTimeInfo* _kView);
    static bool GetEquipmentLevelUpCast(const cEquipmentRunningTimeInfo* _kView, std::int32_t& _iCoin,
                                        std::int32_t& _iChip);
    bool LevelUpEquipment(std::uint64_t ulSID, bool _bAnnounceEvent);
    bool ChangeEquipmentEquiped(E_EQUIPMENT_TYPE _kDstType, std::uint64_t _kNew, bool _bAnnounceEvent);
    ViewPtr GetCurrentEquipedRunningTimeInfo(E_EQUIPMENT_TYPE _kSlot) const;
    // Helmet, cloth, near weapon, the empty slots left out; a shared list.
    const std::vector<ViewPtr>& GetAllEquipedEquipment();
    std::int32_t TotalEquipedAttack() const;
    std::int32_t TotalEquipedDefence() const;
    std::int32_t TotalEquipedHP() const;
    bool GetEquipmentDismantleChipNum(std::uint64_t ulSID, PublicLib::Vector2Int32& _kResult) const;
    PublicLib::Vector2Int32 GetEquipmentCastChipsTotalUp2ThisLevel(std::uint64_t ulSID) const;
    static PublicLib::Vector2Int32 GetEquipmentCastChipsTotalUp2ThisLevel(
        const cEquipmentRunningTimeInfo* _kView);
    static PublicLib::Vector2Int32 GetEquipmentCastChipsTotalUp2ThisLevel(const cEquipmentIniUnit* _kRow,
                                                                          std::int32_t _iLevel);
    bool DismantleEquipment(std::uint64_t ulSID, bool _bAnnounceEvent);

    // ---- Bulk additions (debug and test tools) ----
    void AddSingleTypeItem(E_ITEM_TYPE _kType, std::int32_t iNum);
    void AddAllTypeItem(std::int32_t iNum);
    void AddRandomItemByType(E_ITEM_TYPE _kType, std::int32_t _iRandomTime, std::int32_t iNum);
    void AddRandomItemsByAllType(std::int32_t _iRandomTime, std::int32_t _iRandomTimeInEveryType,
                                 std::int32_t iNum);
    static E_ITEM_TYPE GetRandomItem1Type();
    void AddRankedChipAndEquipment(E_EQUIPMENT_RANK kRank, std::int32_t _iChipsNum,
                                   std::int32_t _iEquipmentNum);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The backpack while the save is loaded, else null.
    static cItemPackage* Package();
    static void RequestSave();
    static std::uint64_t* SlotField(cItemPackage& _kPackage, E_EQUIPMENT_TYPE _kSlot);
    void ParseTable(const engine::TextAsset* _kText, bool _bEquipment);
    void AddRow(RowPtr _kRow);
    // Empties every slot that holds the serial id (its item has gone).
    static void ClearSlotsHolding(cItemPackage& _kPackage, std::uint64_t ulSID);
    void TakeOut();

    // What the game layer reads and pays through its link.
    class Link final : public PlayerInventory {
    public:
        explicit Link(ItemLogic& _kOwner) : owner_(_kOwner) {}
        std::int32_t TotalEquipedAttack() const override { return owner_.TotalEquipedAttack(); }
        std::int32_t TotalEquipedDefence() const override { return owner_.TotalEquipedDefence(); }
        std::int32_t TotalEquipedHP() const override { return owner_.TotalEquipedHP(); }
        bool AddEquipmentChipNum(std::int32_t iIniID, std::int32_t iNum) override {
            return owner_.AddEquipmentChipNum(iIniID, iNum);
        }
        bool AddSingleEquipment(std::int32_t iIniID) override {
            return owner_.AddSingleEquipment(iIniID) != nullptr;
        }

    private:
        ItemLogic& owner_;
    };
    Link link_{*this};

    std::vector<RowPtr> kMyItemIniOrder_;                        // the catalogue in insertion order
    std::unordered_map<std::int32_t, RowPtr> MyItemIni;          // the catalogue by id
    std::map<std::uint64_t, ViewPtr> kEquipmentRunningTimeInfo;  // one per valid equipment entry
    std::vector<RowPtr> kDstCache;
    std::vector<EntryPtr> kAllItemSaveDataInShowPackageTemp;
    std::vector<ViewPtr> kListTempForERI;
    std::vector<ViewPtr> kAllEquipedCacheTemp;
};
