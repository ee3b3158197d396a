// The story dialogs already shown, with how often each was shown.
#pragma once

#include "core/data/save/SaveList.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>

// One story id with its count; the copy is a separate object, so later counting on the original
// leaves it unchanged.
class CStoryPadContentUnit {
public:
    CStoryPadContentUnit() = default;
    CStoryPadContentUnit(std::int32_t _iStoryID, std::int32_t _iNum) : iStoryID(_iStoryID), iNum(_iNum) {}

    std::int32_t iStoryID = 0;
    std::int32_t iNum = 0;  // times shown

    void AddNum() { ++iNum; }
    std::shared_ptr<CStoryPadContentUnit> CopySelf() const {
        return std::make_shared<CStoryPadContentUnit>(iStoryID, iNum);
    }

    SB_RECORD(CStoryPadContentUnit, iStoryID, iNum)
};

class CTotalStoryPadContentUnit {
public:
    // The list itself can be absent, which the methods check before using it.
    SaveList<CStoryPadContentUnit> kAll = EmptySaveList<CStoryPadContentUnit>();

    // Answers the entry held in the list, so counting on it changes this object; null when the id
    // or the list is absent.
    std::shared_ptr<CStoryPadContentUnit> ExistStoryPad(std::int32_t _iStoryID) const;
    // Does nothing when the list is absent.
    void AddSooryPad(std::int32_t _iStoryID);
    // Every non-empty entry copied, in order.
    std::shared_ptr<CTotalStoryPadContentUnit> CopySelf() const;

    SB_RECORD(CTotalStoryPadContentUnit, kAll)
};
