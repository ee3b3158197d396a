/*
 * Gives a map unit its reborn points, enemy born points, optional markers and the trigger that
 * asks its pattern for a follow-up. OnInitSelf takes the collider and works out fixed offsets from
 * its size; PointAt adds an offset to the collider's current centre, so a point follows a unit
 * that moves. Markers and the renderer switch are scheduled with a delay instead of being made
 * during set-up. OnUpdate then checks the trigger and ticks the switch.
 */
#include "game/level/MapPatternUnitBase.h"

#include "core/data/PublicConst.h"
#include "core/data/TuningValues.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/level/MapPatternBase.h"
#include "game/player/RoleBodyShellMain.h"

namespace {
constexpr const char* kForwardMarker = "REBORN_FORWARD";
constexpr const char* kBackwardMarker = "REBORN_BACKWARD";
constexpr const char* kLeftMarker = "REBORN_LEFT";
constexpr const char* kRightMarker = "REBORN_RIGHT";
constexpr float kRebornLift = 1.0f;  // reborn points stand this far above the top of the collider

engine::GameObject* MarkerUnder(engine::Transform* _kParent, const std::string& _strName,
                                const char* _strMesh, const engine::Vec3& _vAt) {
    engine::GameObject* marker = engine::GameObject::Create(_strName, _kParent);
    marker->transform()->SetPosition(_vAt);
    marker->AddComponent<engine::Renderer>()->SetMeshName(_strMesh);
    return marker;
}
}  // namespace

bool MapPatternUnitBase::IsGround() const {
    return gameObject()->CompareTag(PublicConst::cStrTag_CheckerGround);
}

// Set-up happens once per unit: when the pattern is set up again by force, this returns early and
// the first hoster, offsets and markers stay.
void MapPatternUnitBase::OnInitSelf(MapPatternBase* _kHoster) {
    if (Inited) {
        return;
    }
    MyCollider = GetComponent<engine::Collider>();
    // Needs MyCollider, so it must come after the collider is fetched.
    ComputeRebornOffsets();
    if (engine::Renderer* mesh = GetComponent<engine::Renderer>()) {
        mesh->SetEnabled(bOpenMeshRenderer);
    }
    kMyHoster = _kHoster;
    OnInit2CreateBoundCenterObj();
    if (bShowRebornPoints && IsGround()) {
        // The marker positions are worked out when the delay is over, not now, and a direction
        // gets its marker only if its flag equals 1.
        UT_Helper::SequenceSingleOP(
            [this] {
                if (bCouldUseRebornPostion.a == 1) {
                    CreateSingleRebornPointMarker([this] { return RebornPointForward(); }, kForwardMarker);
                }
                if (bCouldUseRebornPostion.b == 1) {
                    CreateSingleRebornPointMarker([this] { return RebornPointBackward(); }, kBackwardMarker);
                }
                if (bCouldUseRebornPostion.c == 1) {
                    CreateSingleRebornPointMarker([this] { return RebornPointLeft(); }, kLeftMarker);
                }
                if (bCouldUseRebornPostion.d == 1) {
                    CreateSingleRebornPointMarker([this] { return RebornPointRight(); }, kRightMarker);
                }
            },
            kMarkerDelay, this);
    }
    // A unit authored hidden stays hidden: the switch would show it whenever the character came near.
    if (sbAddOpenCliseRendererAssistant && bOpenMeshRenderer && !kOpenCliseRendererAssistant) {
        UT_Helper::SequenceSingleOP([this] { AddRendererSwitch(); }, kMarkerDelay, this);
    }
    Inited = true;
}

// A collider of size (9, 2, 12) gives y = 2 * 0.5 + 1 = 2, forward and backward z of 4 and -4, and
// left and right x of -3 and 3. A third of the size keeps each point inside the edge, which lies
// at half the size from the centre. Without a collider the offsets are left as they were.
void MapPatternUnitBase::ComputeRebornOffsets() {
    const engine::Collider* collider = MyCollider.Get();
    if (!collider) {
        return;
    }
    const engine::Vec3 size = collider->GetBounds().Size();
    const float y = size.y * 0.5f + kRebornLift;
    kRebornPointForward = {0.0f, y, size.z / 3.0f};
    kRebornPointBackward = {0.0f, y, -size.z / 3.0f};
    kRebornPointLeft = {-size.x / 3.0f, y, 0.0f};
    kRebornPointRight = {size.x / 3.0f, y, 0.0f};
}

void MapPatternUnitBase::OnInit2CreateBoundCenterObj() {
    if (!bShowBoundCenter) {
        return;
    }
    UT_Helper::SequenceSingleOP(
        [this] {
            MarkerUnder(transform(), kBoundCenterName, "Sphere", PointAt({0.0f, 0.0f, 0.0f}));
        },
        kMarkerDelay, this);
}

void MapPatternUnitBase::CreateSingleRebornPointMarker(const std::function<engine::Vec3()>& _kPoint,
                                                       const std::string& _strName) {
    MarkerUnder(transform(), _strName, "Cube", _kPoint());
}

// Tested again here because the test at set-up ran before the delay. Without a character at this
// moment, no target is assigned.
void MapPatternUnitBase::AddRendererSwitch() {
    if (kOpenCliseRendererAssistant) {
        return;
    }
    auto* assistant = gameObject()->AddComponent<RendererCloseOpenDistanceFromTransformAssistant>();
    assistant->fDistanceLimit = TuningValues().fRendererCloseOpenDistanceFromTransformAssistantForMapUnit;
    if (const RoleBodyShellMain* hero = RoleBodyShellMain::Current()) {
        assistant->DstTransform = hero->transform();
    }
    kOpenCliseRendererAssistant = assistant;
}

// Without a collider the offset is ignored and the unit's own position is returned.
engine::Vec3 MapPatternUnitBase::PointAt(const engine::Vec3& _vOffset) const {
    if (const engine::Collider* collider = MyCollider.Get()) {
        return collider->GetBounds().center + _vOffset;
    }
    return transform()->Position();
}

// Only ground units with a collider offer points, in the fixed order forward, backward, left,
// right.
std::vector<engine::Vec3> MapPatternUnitBase::CouldUseRebornPoints() const {
    std::vector<engine::Vec3> points;
    if (!MyCollider || !IsGround()) {
        return points;
    }
    if (bCouldUseRebornPostion.a == 1) {
        points.push_back(RebornPointForward());
    }
    if (bCouldUseRebornPostion.b == 1) {
        points.push_back(RebornPointBackward());
    }
    if (bCouldUseRebornPostion.c == 1) {
        points.push_back(RebornPointLeft());
    }
    if (bCouldUseRebornPostion.d == 1) {
        points.push_back(RebornPointRight());
    }
    return points;
}

// Looks at direct children only, and anew at each call, so tagged objects deeper down are not
// found.
std::vector<engine::Vec3> MapPatternUnitBase::MyEnemyBornPostion() const {
    std::vector<engine::Vec3> points;
    for (const engine::Transform* child : transform()->Children()) {
        if (child->gameObject()->CompareTag(PublicConst::cStrTag_EnemyBornPoint)) {
            points.push_back(child->Position());
        }
    }
    return points;
}

void MapPatternUnitBase::OnUpdate() {
    if (NeedCheck2CreateAnotherGroup) {
        CheckToCreateAnotherGroup();
    }
    if (sbAddOpenCliseRendererAssistant) {
        if (RendererCloseOpenDistanceFromTransformAssistant* assistant = kOpenCliseRendererAssistant.Get()) {
            assistant->OnUpdate();
        }
    }
}

// Stays armed until a follow-up is really placed: a failed request is repeated at the next update
// while the character is between the two bounds, both exclusive.
void MapPatternUnitBase::CheckToCreateAnotherGroup() {
    if (bCreated) {
        return;
    }
    const RoleBodyShellMain* hero = RoleBodyShellMain::Current();
    MapPatternBase* hoster = kMyHoster.Get();
    if (!hero || !hoster) {
        return;
    }
    const float z = hero->MyLogicPostion().z;
    if (z > NeedCheckCreateAnotherGroupPostionBackward_Z() &&
        z < NeedCheckCreateAnotherGroupPostionForward_Z()) {
        const engine::Collider* collider = MyCollider.Get();
        // The collider's id keeps the triggers of one pattern apart. Units without a collider all
        // use 0, so together they can place only one follow-up per pattern.
        bCreated = hoster->Check2CreateNextGroup(collider ? collider->GetInstanceID() : 0);
    }
}
