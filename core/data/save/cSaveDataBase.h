// Base of the versioned save sections: a section knows the save version it was born in, completes
// itself when new or loaded, adapts itself from an older save and copies itself for the snapshot.
#pragma once

#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>

class cSaveDataBase {
public:
    virtual ~cSaveDataBase() = default;

    // A copy of the section as T; null when the section has no copy of that type.
    template <class T>
    std::shared_ptr<T> CloneSelf() const {
        return std::dynamic_pointer_cast<T>(CloneSection());
    }
    virtual void FixSelf(std::int32_t /*_iCurrentVer*/, std::int32_t /*_iSavedDataVer*/) {}
    virtual std::int32_t MyBornVer() const { return -1; }
    virtual void DoNessaryInit() {}

    SB_RECORD_EMPTY(cSaveDataBase)

protected:
    // The copy behind CloneSelf; the base has none.
    virtual std::shared_ptr<cSaveDataBase> CloneSection() const { return nullptr; }
};
