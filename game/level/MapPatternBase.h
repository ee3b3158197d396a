// A piece of a level's ground laid along +z: its units offer the points where the character is put back
// after a fall and where enemies may appear; a trigger unit crossed by the character places one of the
// pattern's follow-up patterns at its end marker, and once the character has run past that marker the
// pattern's group is withdrawn and its objects destroyed. The scene manager collects, sets up and ticks
// the patterns (it reaches them through this header, so it includes only engine and core headers).
#pragma once

#include "core/data/types/IniList.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine
class MapPatternUnitBase;

class MapPatternBase : public EventIDDestroierAndRecorder {
public:
    static constexpr const char* kNextPatternStartName = "NextPatternBasePostion";
    static constexpr const char* kPatternCollectionsFolder = "Prefabs/MapSections/PatternCollections/";
    static constexpr float kDestroyDelay = 3.0f;          // from the drop to the destruction of the objects
    static constexpr float kCreatedAnnounceDelay = 1.0f;  // from the placing of a follow-up to its news

    // Per frame, from the scene manager.
    virtual void OnUpdate();
    // With bForce it sets itself up again and counts as in play, unless it has been dropped already.
    virtual void InitThisPartenBase(bool bForce);
    // A new list: the offered reborn points of every unit, in unit order.
    virtual std::vector<engine::Vec3> GetMyAllMainRebornPoints();
    // The shared result list, refilled at each call.
    virtual const std::vector<engine::Vec3>& GetAllEnemyBornPoints();
    // Places one follow-up pattern at the end marker, at most once per trigger id.
    bool Check2CreateNextGroup(std::int32_t iTriggerSID);

    // Patterns created at run time so far in this run; numbers their names.
    static inline std::int32_t siTotalCreatedMiddle = 0;

    bool ValidFlag = true;  // in play: it ticks and offers its points
    bool Inited = false;
    std::vector<engine::Ref<MapPatternBase>> kTotalGroupOfThis;  // dropped together; itself included once
    float fDeletePastPartenZDistanceDltAdd = 40.0f;  // how far past the end marker the character must be
    std::vector<engine::Ref<MapPatternUnitBase>> kMyAllPartenUnit;
    std::vector<engine::Vec3> kListTempCache;
    std::set<std::int32_t> iCreateNextTriggerSID;          // triggers that have created their follow-up
    IniList<std::string> kNextGeneratePatternCollections;  // follow-ups by template name; none: not authored
    engine::Ref<engine::Transform> NextPatternStartPostion;

    SB_COMPONENT(MapPatternBase, ValidFlag, kTotalGroupOfThis, fDeletePastPartenZDistanceDltAdd,
                 kNextGeneratePatternCollections)

private:
    void DropTheGroup();
    void AddToGroupOnce(MapPatternBase* _kPattern);

    bool bDropped_ = false;  // its group has let it go: withdrawn, its parent on its way out
};
