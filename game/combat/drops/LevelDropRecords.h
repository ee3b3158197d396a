// The authored records of the level drops: what a pack holds, what a blind box can give, and the
// settlement line the screens may show (the chapters' gold ranges are ChapterDropGoldFloatInit).
#pragma once

#include "core/data/RewardRecords.h"
#include "core/data/types/DropItemBase.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The content of a blind-box prize.
enum class DROPITEM_PROP_TYPE : std::int32_t {
    D_TYPE_DEFFULT = -1,
    D_TYPE_GOLD = 0,
    D_TYPE_EQUIP = 1,
    D_TYPE_EQ_TATTER = 2,  // equipment fragments
};

// One entry of a drop pack: the item, its look on the ground and its chance.
class DropItemEffect : public DropItemBase {
public:
    std::string dropItemName;  // detail model shown on the ground
    float dropItemPro = 0.0f;  // chance in percent, 0 to 100
    EM_DROP_ITEM_SHOW_TYPE dropItemEffectType = EM_DROP_ITEM_SHOW_TYPE::EM_DROP_ITEM_TYPE_SHOW_BOX;

    SB_RECORD_DERIVED(DropItemEffect, DropItemBase, dropItemName, dropItemPro, dropItemEffectType)
};

// What a kill or a broken obstacle may drop: each entry rolled on its own.
class EnemyDropItemPack {
public:
    std::int64_t dropItemPackId = 0;
    std::vector<std::shared_ptr<DropItemEffect>> enemyDropItems;

    SB_RECORD(EnemyDropItemPack, dropItemPackId, enemyDropItems)
};

// One prize a blind box can give.
class DropItemInBlindBox {
public:
    std::int32_t dropItemId = 0;  // item, equipment or fragment id
    DROPITEM_PROP_TYPE dropItemPropType = DROPITEM_PROP_TYPE::D_TYPE_DEFFULT;
    std::int32_t dropItemNum = 0;
    std::string dropItemIconName;
    std::string dropItemBgName;
    std::int32_t dropItemWeight = 0;

    SB_RECORD(DropItemInBlindBox, dropItemId, dropItemPropType, dropItemNum, dropItemIconName, dropItemBgName,
              dropItemWeight)
};

class DropItemBlindBox {
public:
    std::int32_t blindBoxId = 0;
    std::vector<std::shared_ptr<DropItemInBlindBox>> dropItemInBlindBoxs;

    SB_RECORD(DropItemBlindBox, blindBoxId, dropItemInBlindBoxs)
};

// A line of the settlement list.
class DropSettlementItem {
public:
    DropSettlementItem(std::int32_t _iItemNum, std::string _kItemIconName)
        : itemNum(_iItemNum), itemIconName(std::move(_kItemIconName)) {}

    std::int32_t itemNum = 0;
    std::string itemIconName;
};
