// Scene components that hold a configuration record list on an object template.
#pragma once

#include "core/data/IniUnitWrap.h"
#include "core/data/types/IniList.h"
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

#include <memory>
#include <vector>

// Common base for hosters of one record type T; a concrete class picks T and adds its own record
// name.
template <class T>
class UnitSectionIniMonoHosterBase : public engine::Behaviour {
public:
    // Entries are shared pointers, so copying one shares the record instead of duplicating it.
    IniList<std::shared_ptr<T>> kMyIniUnitSrc = EmptyIniList<std::shared_ptr<T>>();

    SB_RECORD(UnitSectionIniMonoHosterBase, kMyIniUnitSrc)
};

class UnitSectionIniMonoHosterEnemyIni final : public UnitSectionIniMonoHosterBase<cEnemyIniUnit> {
public:
    static constexpr std::string_view kRecordName = "UnitSectionIniMonoHosterEnemyIni";
};
