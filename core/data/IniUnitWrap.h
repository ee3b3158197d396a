// Id-keyed configuration records and the index over a list of them (the first record of an id wins).
#pragma once

#include "core/data/PublicConst.h"
#include "engine/core/Log.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class cIniUnitBase {
public:
    virtual ~cIniUnitBase() = default;

    std::int32_t iID = 0;

    void OnSetBaseInfo(const cIniUnitBase& _kFrom) { iID = _kFrom.iID; }

    SB_RECORD(cIniUnitBase, iID)
};

// One enemy: its id and its object template's name.
class cEnemyIniUnit : public cIniUnitBase {
public:
    std::string kPrefabName;
    PublicConst::ENEMY_BORN_TYPE type = PublicConst::ENEMY_BORN_TYPE::ENEMY_BORN_TYPE_NORMAL;

    SB_RECORD_DERIVED(cEnemyIniUnit, cIniUnitBase, kPrefabName, type)
};

template <class T>
class cIniUnitWrap {
public:
    using List = std::vector<std::shared_ptr<T>>;

    // Indexes the records by iID; no list gives an empty index with an error.
    explicit cIniUnitWrap(const List* _kIn) {
        if (!_kIn) {
            engine::Log::Error("cIniUnitWrap ERROR 1:" + MyWarpTypeName());
            return;
        }
        ContentsAllList = *_kIn;
        for (const std::shared_ptr<T>& unit : ContentsAllList) {
            if (!unit) {
                engine::Log::Warning("cIniUnitWrap warn 1:" + MyWarpTypeName());
                continue;
            }
            if (!kContentsAll.emplace(unit->iID, unit).second) {
                engine::Log::Warning("cIniUnitWrap warn 2:" + MyWarpTypeName());
            }
        }
        engine::Log::Info("Init cIniUnitWrap :" + MyWarpTypeName());
    }

    std::shared_ptr<T> FindContentByID(std::int32_t _iID) const {
        auto it = kContentsAll.find(_iID);
        return it == kContentsAll.end() ? nullptr : it->second;
    }

    static std::string MyWarpTypeName() { return std::string(T::kRecordName); }

    std::unordered_map<std::int32_t, std::shared_ptr<T>> kContentsAll;
    List ContentsAllList;  // every record given, in order, duplicates and empty entries included
};
