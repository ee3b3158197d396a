/*
 * Counts how often each story was shown, with one entry per story id added through this code.
 * Adding looks the id up first and creates an entry only when none is found.
 */
#include "core/data/save/CTotalStoryPadContentUnit.h"

std::shared_ptr<CStoryPadContentUnit> CTotalStoryPadContentUnit::ExistStoryPad(std::int32_t _iStoryID) const {
    if (!kAll) {
        return nullptr;
    }
    for (const auto& entry : *kAll) {
        if (entry && entry->iStoryID == _iStoryID) {
            return entry;
        }
    }
    return nullptr;
}

// The first showing of an id stores a count of 1, the second raises it to 2.
void CTotalStoryPadContentUnit::AddSooryPad(std::int32_t _iStoryID) {
    if (!kAll) {
        return;
    }
    if (const auto entry = ExistStoryPad(_iStoryID)) {
        entry->AddNum();
        return;
    }
    kAll->push_back(std::make_shared<CStoryPadContentUnit>(_iStoryID, 1));
}

std::shared_ptr<CTotalStoryPadContentUnit> CTotalStoryPadContentUnit::CopySelf() const {
    auto copy = std::make_shared<CTotalStoryPadContentUnit>();
    if (!kAll) {
        copy->kAll.reset();
        return copy;
    }
    for (const auto& entry : *kAll) {
        // Null entries are dropped, so the copy can be shorter than the source.
        if (entry) {
            copy->kAll->push_back(entry->CopySelf());
        }
    }
    return copy;
}
