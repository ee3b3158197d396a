// What one item on the ground shows and stands for: its look kind, the detail model it shows and the
// drop entry its pickup announces. Made by the dying enemy or obstacle and kept there per drop id.
#pragma once

#include "core/data/types/DropItemBase.h"

#include <memory>
#include <string>
#include <utility>

class cDroppedItemRunTimeIniInfoUnit {
public:
    cDroppedItemRunTimeIniInfoUnit(EM_DROP_ITEM_SHOW_TYPE _kType, std::string _kPrefabName,
                                   std::shared_ptr<DropItemBase> _kRunningTimeInfo)
        : kType(_kType),
          kPrefabName(std::move(_kPrefabName)),
          kRunningTimeInfo(std::move(_kRunningTimeInfo)) {}

    EM_DROP_ITEM_SHOW_TYPE kType = EM_DROP_ITEM_SHOW_TYPE::EM_DROP_ITEM_TYPE_SHOW_BOX;
    std::string kPrefabName;                         // name of the detail to show
    std::shared_ptr<DropItemBase> kRunningTimeInfo;  // the drop entry, sent with the pickup
};
