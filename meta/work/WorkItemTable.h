// Reads the work table: records separated by '$' (the text after the last one ignored), nine TAB
// separated fields each. The first record of an id makes the job and its first chapter row; later ones
// with the same id add a chapter row and must repeat its priority, name and icon. A record that does not
// read is logged and skipped, so one bad line never costs the rest of the table.
#pragma once

#include "meta/work/WorkUnitBase.h"

#include <memory>
#include <string_view>
#include <vector>

class WorkItemTable {
public:
    static std::vector<std::shared_ptr<WorkUnitBase>> Parse(std::string_view _strText);
};
