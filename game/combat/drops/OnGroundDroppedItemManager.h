// The pool of items lying in the level: spawns them where a kill or a broken obstacle drops them,
// scatters them, gives them their look, ticks them in game time, and sends every one home at a scene
// switch or when the level's end is shown.
#pragma once

#include "core/data/EffectRecords.h"
#include "core/foundation/pools/SimpleGameObjPoolDstDynamicalT.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/combat/drops/ObjectPoolUnitReturnHelper_DropItem.h"
#include "game/combat/drops/cDroppedItemRunTimeIniInfoUnit.h"
#include "game/combat/drops/cRunningTimeDroppedMovingUnitInfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class OnGroundDroppedItemManager
    : public SimpleGameObjPoolDstDynamicalT<ObjectPoolUnitReturnHelper_DropItem> {
public:
    using DropItem = ObjectPoolUnitReturnHelper_DropItem;

    static constexpr const char* cStrGBUnitSrcTempleteName = "DroppedItemHoster";
    static constexpr const char* cstrMyUsingObjectTransSection = "DroppedItemsUsingSection";
    static constexpr const char* cstrObjPoolName = "OnGroundDroppedItemObjectPool";

    static inline OnGroundDroppedItemManager* kInstance = nullptr;  // cleared when the manager goes

    std::string TypeName() const override { return "OnGroundDroppedItemManager"; }

    // ---- Authored ------------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> kSrcGroundItemDetail;  // detail models, by name
    float fReturnOnGroundItemTimeDelay = 15.0f;                         // item life, game seconds
    float fDroppedItemAttractedByMainPlayerDistance = 6.0f;             // base magnet distance
    float fDroppedItemPickedByMainPlayerDistance = 2.0f;                // base pickup distance
    float fItemAttractedByMainPlayerA = 0.0f;  // magnet step per tick = A dt^2 + B dt + C
    float fItemAttractedByMainPlayerB = 5.0f;
    float fItemAttractedByMainPlayerC = 1.0f;
    bool bUseAttractedLerp = false;   // blend toward the character instead of stepping
    float fUseAttractedLerp = 0.15f;  // blend share per tick
    std::vector<std::shared_ptr<cRunningTimeDroppedMovingUnitInfo>> kDroppedMovement;  // scatter steps
    std::vector<std::shared_ptr<cDroppedItemEffectIniUnit>> kDroppedEffect;            // looks per kind

    SB_COMPONENT(OnGroundDroppedItemManager, kSrcGroundItemDetail, fReturnOnGroundItemTimeDelay,
                 fDroppedItemAttractedByMainPlayerDistance, fDroppedItemPickedByMainPlayerDistance,
                 fItemAttractedByMainPlayerA, fItemAttractedByMainPlayerB, fItemAttractedByMainPlayerC,
                 bUseAttractedLerp, fUseAttractedLerp, kDroppedMovement, kDroppedEffect)

    // ---- Run time --------------------------------------------------------------------------------------
    engine::Ref<engine::Transform> kMyUsingObjectTransSectionTrans;  // parent of the items in the level
    engine::Ref<engine::GameObject> kPrefabSrcGB;                    // the item template
    std::vector<engine::Ref<DropItem>> kTempReturnDroppedItems;      // result of the last spawn
    std::map<EM_DROP_ITEM_SHOW_TYPE, std::shared_ptr<cDroppedItemEffectIniUnit>> kDicDroppedEffect;

    ~OnGroundDroppedItemManager() override;

    // Spawns count items of the record at the position; the shared result list (valid until the next
    // spawn), or none.
    const std::vector<engine::Ref<DropItem>>* GenerateOnGroundItems(
        const std::shared_ptr<cDroppedItemRunTimeIniInfoUnit>& _kRecord, const engine::Vec3& _kPos,
        int _iCount);
    static const std::vector<engine::Ref<DropItem>>* SGenerateOnGroundItems(
        const std::shared_ptr<cDroppedItemRunTimeIniInfoUnit>& _kRecord, const engine::Vec3& _kPos,
        const std::string& _kEffect, int _iCount);

    // The base magnet distance plus the character's extra pick-up range.
    float DroppedItemAttractedByMainPlayerDistance() const;
    std::shared_ptr<cDroppedItemEffectIniUnit> GetDroppedEffect(EM_DROP_ITEM_SHOW_TYPE _kType);
    void PlayDroppedItemEffect(const cDroppedItemEffectIniUnit* _kLook, const engine::Vec3& _kPos,
                               DropItem* _kItem);
    // Sends every item in the level home at once.
    void ReturnAllUsingItems();

    engine::Transform* UsingSection();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool CreateSrcHoster();
};
