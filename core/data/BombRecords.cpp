/*
 * Turns a bomb's two authored name lists into sets, logging faulty entries with the bomb's id.
 */
#include "core/data/BombRecords.h"

#include "engine/core/Log.h"

namespace {

void FillSet(const IniList<std::string>& names, std::set<std::string>& out, std::int32_t id,
             const char* emptyText, const char* repeatText) {
    if (!names) {
        return;
    }
    for (const std::string& name : *names) {
        if (name.empty()) {
            engine::Log::Error("{}{}", emptyText, id);
        }
        if (!out.insert(name).second) {
            engine::Log::Error("{}{}", repeatText, id);
        }
    }
}

}  // namespace

void cBombIniInfo::ResetMyTargetsLayersAndTags() {
    // FillSet only adds, so without clearing first a second call would report every name as
    // repeated and keep names since removed from the lists.
    SetTargetsLayers.clear();
    SetTargetsNotTheTags.clear();
    FillSet(kBombTargetsLayers, SetTargetsLayers, iBombIniID, "%^&*():", "1%^&*():");
    FillSet(kBombTargetsNotTheTags, SetTargetsNotTheTags, iBombIniID, "%123^&*():", "1%3213^&*():");
}
