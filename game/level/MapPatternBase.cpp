/*
 * Sets up a pattern's units, ticks them, gathers their points and handles the placing of a
 * follow-up and the withdrawal of the group. Updates and point queries do nothing until
 * InitThisPartenBase has run, and again once ValidFlag is off. Units call back into
 * Check2CreateNextGroup, which places a new piece at the end marker. Later OnUpdate finds the
 * character far enough past that marker and drops the live members of the group together.
 */
#include "game/level/MapPatternBase.h"

#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/level/MapPatternUnitBase.h"
#include "game/player/RoleBodyShellMain.h"

#include <algorithm>
#include <string>

void MapPatternBase::InitThisPartenBase(bool bForce) {
    if (bForce) {
        Inited = false;
        // A dropped pattern is on its way out: the scene manager's refreshes do not bring it back.
        ValidFlag = !bDropped_;
    } else if (Inited) {
        return;
    }
    // The pattern is put in its own group so that DropTheGroup also reaches the pattern that
    // started the drop.
    AddToGroupOnce(this);
    NextPatternStartPostion = transform()->Find(kNextPatternStartName);
    kMyAllPartenUnit.clear();
    for (MapPatternUnitBase* unit : gameObject()->GetComponentsInChildren<MapPatternUnitBase>()) {
        kMyAllPartenUnit.emplace_back(unit);
    }
    for (const engine::Ref<MapPatternUnitBase>& ref : kMyAllPartenUnit) {
        if (MapPatternUnitBase* unit = ref.Get()) {
            unit->OnInitSelf(this);
        }
    }
    Inited = true;
}

void MapPatternBase::AddToGroupOnce(MapPatternBase* _kPattern) {
    const engine::Ref<MapPatternBase> ref(_kPattern);
    if (std::find(kTotalGroupOfThis.begin(), kTotalGroupOfThis.end(), ref) == kTotalGroupOfThis.end()) {
        kTotalGroupOfThis.push_back(ref);
    }
}

void MapPatternBase::OnUpdate() {
    if (!Inited || !ValidFlag) {
        return;
    }
    // Units run before the drop test, so a trigger can still place its follow-up in the frame that
    // withdraws this group.
    for (const engine::Ref<MapPatternUnitBase>& ref : kMyAllPartenUnit) {
        if (MapPatternUnitBase* unit = ref.Get()) {
            unit->OnUpdate();
        }
    }
    const engine::Transform* marker = NextPatternStartPostion.Get();
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    // With the marker at z 200 and the default margin of 40, the drop comes once the character is
    // beyond z 240. Without a marker, no drop starts from here.
    if (marker && hero &&
        hero->MyLogicPostion().z > marker->Position().z + fDeletePastPartenZDistanceDltAdd) {
        DropTheGroup();
    }
}

void MapPatternBase::DropTheGroup() {
    // Each member once, however often the group was set up again: one piece of news and one
    // destruction of its parent each.
    const std::vector<engine::Ref<MapPatternBase>> group = kTotalGroupOfThis;
    for (const engine::Ref<MapPatternBase>& ref : group) {
        MapPatternBase* member = ref.Get();
        if (!member || member->bDropped_) {
            continue;
        }
        // The flags are set before the event goes out, so a listener that sets off another drop
        // finds this member already done.
        member->bDropped_ = true;
        member->ValidFlag = false;
        // The whole parent object goes, not just the pattern. A member without a parent is
        // withdrawn and announced, but nothing is destroyed.
        if (engine::Transform* parent = member->transform()->Parent()) {
            engine::Destroy(parent->gameObject(), kDestroyDelay);
        }
        EventManager::Call(EventDefine::E_PatternInvalid(member->gameObject()->GetInstanceID()));
    }
}

std::vector<engine::Vec3> MapPatternBase::GetMyAllMainRebornPoints() {
    std::vector<engine::Vec3> points;
    if (!Inited || !ValidFlag) {
        return points;
    }
    for (const engine::Ref<MapPatternUnitBase>& ref : kMyAllPartenUnit) {
        if (const MapPatternUnitBase* unit = ref.Get()) {
            const std::vector<engine::Vec3> own = unit->CouldUseRebornPoints();
            points.insert(points.end(), own.begin(), own.end());
        }
    }
    return points;
}

// The next call overwrites the list behind the returned reference, so a caller that wants to keep
// the points must copy them.
const std::vector<engine::Vec3>& MapPatternBase::GetAllEnemyBornPoints() {
    kListTempCache.clear();
    if (!Inited || !ValidFlag) {
        return kListTempCache;
    }
    for (const engine::Ref<MapPatternUnitBase>& ref : kMyAllPartenUnit) {
        const MapPatternUnitBase* unit = ref.Get();
        if (unit && unit->bCouldUseEnemyBornPostion) {
            const std::vector<engine::Vec3> own = unit->MyEnemyBornPostion();
            kListTempCache.insert(kListTempCache.end(), own.begin(), own.end());
        }
    }
    return kListTempCache;
}

// The trigger id is recorded only at the very end, so an attempt that fails on the way leaves it
// free to try again.
bool MapPatternBase::Check2CreateNextGroup(std::int32_t iTriggerSID) {
    if (iCreateNextTriggerSID.contains(iTriggerSID)) {
        return false;
    }
    const engine::Transform* marker = NextPatternStartPostion.Get();
    if (!marker) {
        engine::Log::Error("Check2CreateNextGroup NextPatternStartPostion");
        return false;
    }
    if (!kNextGeneratePatternCollections) {
        engine::Log::Error("没法创建重复模组..备选数为空");
        return false;
    }
    const std::vector<std::string>& names = *kNextGeneratePatternCollections;
    if (names.empty()) {
        engine::Log::Error("没法创建重复模组..备选数为0");
        return false;
    }
    const std::string& name =
        names.size() == 1
            ? names.front()
            : names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
    const engine::GameObject* original = engine::Resources::LoadTemplate(kPatternCollectionsFolder + name);
    engine::GameObject* made = original ? engine::Instantiate(original) : nullptr;
    if (!made) {
        engine::Log::Error("没法创建重复模组..NEW空");
        return false;
    }
    made->SetActive(true);
    made->transform()->SetPosition(marker->Position());
    ++siTotalCreatedMiddle;
    made->SetName(name + "_" + std::to_string(siTotalCreatedMiddle));
    const engine::Transform* parent = transform()->Parent();
    // The new piece becomes a sibling of this pattern's parent, so the destruction of that parent
    // does not take it along. With no grandparent it keeps the place Instantiate gave it.
    if (engine::Transform* grandparent = parent ? parent->Parent() : nullptr) {
        made->transform()->SetParent(grandparent, true);
    }
    // Bound to the new piece: should it go first, there is nothing to announce.
    UT_Helper::SequenceSingleOP([] { EventManager::Call(EventDefine::E_PatternCreated_1()); },
                                kCreatedAnnounceDelay, made);
    iCreateNextTriggerSID.insert(iTriggerSID);
    return true;
}
