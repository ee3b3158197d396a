/*
 * Decides what falls, what a pickup is worth and what a run pays out. Awake indexes the authored
 * packs and boxes by id and subscribes to the bus; pickup events then reach OnPickedItem, which
 * adds gold to EnemyDropBase_Gold, draws box prizes into PlayerGetDropBases or passes an event on.
 * AddDropItemToOutsideBagPack later turns those two into inventory items, saved gold and a report.
 * bPaidThisRun_ blocks a second payment until ClearEquipItems, also called when a level load
 * leaves a non-lobby scene, resets the run.
 */
#include "game/combat/drops/LevelItemDropsManager.h"

#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/level/LevelSettingManager.h"
#include "game/player/PlayerInventory.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/WeightedOfferDraw.h"

using namespace EventDefine;

// Only the instance that is still registered clears the pointer, so an old manager going late does
// not unhook its successor; OnDestroy does the same.
LevelItemDropsManager::~LevelItemDropsManager() {
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void LevelItemDropsManager::Awake() {
    KInstance = this;
    AddRegeistID<E_OnGroundItemWouldBePickedByMainPlayer>(
        [this](E_OnGroundItemWouldBePickedByMainPlayer e) { OnPickedItem(e.dropItem); });
    AddRegeistID<E_BeforeCallLoadGameLevel>(
        [this](E_BeforeCallLoadGameLevel) { OnBeforeCallLoadGameLevel(); });
    AddRegeistID<E_EnemyDeathExDropSkillChoose>([this](E_EnemyDeathExDropSkillChoose e) {
        // The chance starts at -1, meaning not taken, and has to be lifted to 0 before adding: a
        // first bonus of 0.1 then gives 0.1 instead of -0.9, and a second one 0.2.
        if (EnemyDeathExDropItemPro < 0.0f) {
            EnemyDeathExDropItemPro = 0.0f;
        }
        EnemyDeathExDropItemPro += e.ItemAddPro;
    });
    enemyDropItemPackDic.clear();
    if (enemyDropItemPacks.empty()) {
        engine::Log::Error("掉落包初始化失败，没有掉落包配置");
    }
    for (const auto& pack : enemyDropItemPacks) {
        // The first pack of an id wins, as for the boxes: a later copy cannot silently replace it.
        if (pack && !enemyDropItemPackDic.try_emplace(pack->dropItemPackId, pack).second) {
            engine::Log::Warning("掉落包 ID 重复:" + std::to_string(pack->dropItemPackId));
        }
    }
    blindBoxItemsDic.clear();
    if (blindBoxItemsList.empty()) {
        engine::Log::Error("盲盒配置初始化错误！！");
    }
    for (const auto& box : blindBoxItemsList) {
        if (box) {
            blindBoxItemsDic.try_emplace(box->blindBoxId, box);
        }
    }
}

void LevelItemDropsManager::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

std::shared_ptr<EnemyDropItemPack> LevelItemDropsManager::GetEnemyDropItemPackById(std::int64_t _iId) const {
    auto it = enemyDropItemPackDic.find(_iId);
    return it == enemyDropItemPackDic.end() ? nullptr : it->second;
}

// A chance of 25 wins on draws from 0 up to and including 25.
bool LevelItemDropsManager::RollDropItem(const DropItemEffect& _kEntry) {
    return engine::Random::Range(0.0f, 100.0f) <= _kEntry.dropItemPro;
}

std::shared_ptr<DropItemEffect> LevelItemDropsManager::EnemyDeathToExtraDropItemByRoguoSkill(
    bool& _bIsCanDrop) const {
    _bIsCanDrop = false;
    if (!DropItemByRogueSkillUnit || !RoleBodyShellMain::Current()) {
        return nullptr;
    }
    // This chance is a share from 0 to 1, unlike the percent of the pack entries; the starting -1
    // can never win.
    _bIsCanDrop = engine::Random::Value() < EnemyDeathExDropItemPro;
    return DropItemByRogueSkillUnit;
}

std::shared_ptr<DropItemInBlindBox> LevelItemDropsManager::GetOneBlindBoxDropItem(
    std::int32_t _iBlindBoxId) const {
    auto it = blindBoxItemsDic.find(_iBlindBoxId);
    if (it == blindBoxItemsDic.end() || !it->second) {
        return nullptr;
    }
    // The prize whose weight the draw falls below wins, so each wins its own share and weight 0 none.
    const auto weightOf = [](const std::shared_ptr<DropItemInBlindBox>& p) -> std::int64_t {
        return p ? p->dropItemWeight : 0;
    };
    // One prize is drawn: with weights 1 and 3 the first wins a quarter of the time. A null prize
    // counts as weight 0.
    const auto won = WeightedOfferDraw::Draw(it->second->dropItemInBlindBoxs, 1, weightOf,
                                             WeightedOfferDraw::EngineDrawBelow);
    return won.empty() ? nullptr : won.front();
}

void LevelItemDropsManager::OnPickedItem(const std::shared_ptr<DropItemBase>& _kItem) {
    if (!_kItem) {
        return;
    }
    switch (_kItem->dropItemType) {
        case MAIN_BASE_PROP::GOLD:
            OnPickedGold(*_kItem);
            break;
        case MAIN_BASE_PROP::BLINDBOX:
            // For a blind box dropItemId is the box id. The prize is drawn at pickup and copied,
            // so the run's list does not point at the authored record.
            if (const auto prize = GetOneBlindBoxDropItem(_kItem->dropItemId)) {
                PlayerGetDropBases.push_back(std::make_shared<DropItemInBlindBox>(*prize));
            }
            break;
        case MAIN_BASE_PROP::HPHEALTH:
            EventManager::Call(E_MainPlayerOnPickReplyItem(MAIN_BASE_PROP::HPHEALTH));
            break;
        case MAIN_BASE_PROP::GOLDCOLA:
            EventManager::Call(E_Check2EnterFeverTime());
            break;
        default:
            break;
    }
}

// The match is kept for the rest of the run; a missing chapter or range is not remembered, so the
// next gold pickup searches again.
const ChapterDropGoldFloatInit* LevelItemDropsManager::FindCurrentDropGoldFloatInit() {
    if (CurrentDropGoldFloatInit) {
        return CurrentDropGoldFloatInit.get();
    }
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    const auto chapter = tables ? tables->CurrentChapter() : nullptr;
    if (!chapter) {
        return nullptr;
    }
    for (const auto& range : chapterDropGoldFloatInits) {
        if (range && range->chapterId == chapter->kChapterId) {
            CurrentDropGoldFloatInit = range;
            return range.get();
        }
    }
    return nullptr;
}

void LevelItemDropsManager::OnPickedGold(const DropItemBase& _kItem) {
    // The run's record takes its id and icon from the first pickup, and is made even when no range
    // is found and the pickup adds nothing.
    if (!EnemyDropBase_Gold) {
        EnemyDropBase_Gold = std::make_shared<DropItemBase>();
        EnemyDropBase_Gold->dropItemId = _kItem.dropItemId;
        EnemyDropBase_Gold->dropItemType = _kItem.dropItemType;
        EnemyDropBase_Gold->dropItemIconName = _kItem.dropItemIconName;
    }
    const ChapterDropGoldFloatInit* range = FindCurrentDropGoldFloatInit();
    if (!range) {
        return;
    }
    // A range whose maximum is not above its minimum gives the minimum without a draw. An item
    // count of 3 with a factor of 20 adds 60 to the total, and the event carries that 60, not the
    // total.
    const std::int32_t r =
        range->dropItem_GoldFloatMax <= range->dropItem_GoldFloatMin
            ? range->dropItem_GoldFloatMin
            : engine::Random::Range(range->dropItem_GoldFloatMin, range->dropItem_GoldFloatMax);
    const std::int32_t gain = _kItem.dropItemNum * r;
    EnemyDropBase_Gold->dropItemNum += gain;
    EventManager::Call(E_EnemyDropItemGold(gain));
}

bool LevelItemDropsManager::AddPlayerGold(const DropItemInBlindBox& _kPrize) {
    if (!EnemyDropBase_Gold) {
        EnemyDropBase_Gold = std::make_shared<DropItemBase>();
        EnemyDropBase_Gold->dropItemId = _kPrize.dropItemId;
        // GOLD is written directly because a prize's type belongs to a different enum than the
        // record's.
        EnemyDropBase_Gold->dropItemType = MAIN_BASE_PROP::GOLD;
        EnemyDropBase_Gold->dropItemIconName = _kPrize.dropItemIconName;
    }
    if (_kPrize.dropItemPropType != DROPITEM_PROP_TYPE::D_TYPE_GOLD) {
        return false;
    }
    EnemyDropBase_Gold->dropItemNum += _kPrize.dropItemNum;
    return true;
}

void LevelItemDropsManager::AddDropItemToOutsideBagPack() {
    // The blind-box screen may be shown again in the same run; what was won is paid only the first time.
    if (bPaidThisRun_) {
        return;
    }
    bPaidThisRun_ = true;
    PlayerInventory* inventory = UpwardLink<PlayerInventory>::Get();
    // The prizes go first because gold among them is added to the run's total, which is read only
    // after this loop.
    for (auto& prize : PlayerGetDropBases) {
        if (!prize) {
            continue;
        }
        switch (prize->dropItemPropType) {
            case DROPITEM_PROP_TYPE::D_TYPE_EQ_TATTER:
                if (inventory) {
                    inventory->AddEquipmentChipNum(prize->dropItemId, prize->dropItemNum);
                }
                break;
            case DROPITEM_PROP_TYPE::D_TYPE_EQUIP:
                if (inventory) {
                    inventory->AddSingleEquipment(prize->dropItemId);  // one piece whatever the count
                }
                break;
            case DROPITEM_PROP_TYPE::D_TYPE_GOLD:
                AddPlayerGold(*prize);
                // The slot becomes null but stays in the list, so the prize count reported below
                // still includes it, and readers of the list must check for null.
                prize.reset();
                break;
            default:
                break;
        }
    }
    SaveLoadData* save = SaveLoadData::kInstance;
    cGameSaveData* data = save ? save->MyGameSaveData().get() : nullptr;
    const std::int32_t gold = EnemyDropBase_Gold ? EnemyDropBase_Gold->dropItemNum : 0;
    if (EnemyDropBase_Gold && data) {
        data->PlayerGoldsDataChange(gold);
    }
    // Without a hero the report still goes out, with 0 health and a default attribute record.
    RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    std::shared_ptr<PublicAttributeForUploadTapTap> attribute =
        hero ? hero->UploadAttribute() : std::make_shared<PublicAttributeForUploadTapTap>();
    const std::int32_t hp = hero ? RoleBodyShellMain::TruncatedInt(hero->fCurrentHP) : 0;
    EventManager::Call(E_UserEventForUploadTapTap_chapter_out(
        gold, static_cast<std::int32_t>(PlayerGetDropBases.size()), hp, attribute));
    if (save) {
        save->SaveGameSaveData(false);
    }
    engine::Log::Info("局内获取到的物品保存完成");
}

void LevelItemDropsManager::ClearEquipItems() {
    EnemyDropBase_Gold.reset();
    PlayerGetDropBases.clear();
    bPaidThisRun_ = false;
}

// Leaving the lobby changes nothing here; leaving any other scene ends the run, so the totals, the
// cached chapter range and the skill's chance start over.
void LevelItemDropsManager::OnBeforeCallLoadGameLevel() {
    if (!GameSceneManager::LeavingNonLobbyScene()) {
        return;
    }
    ClearEquipItems();
    CurrentDropGoldFloatInit.reset();
    EnemyDeathExDropItemPro = -1.0f;
}
