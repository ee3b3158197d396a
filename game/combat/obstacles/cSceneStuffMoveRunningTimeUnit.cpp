/*
 * Turns a move step's stop rule into a number of seconds when the step starts, then moves the
 * object and counts that time down on each update. Nothing is measured again on the way, so a wall
 * that moves later does not change the stop. A stopped unit has let go of its step and its object,
 * so each run needs a new unit.
 */
#include "game/combat/obstacles/cSceneStuffMoveRunningTimeUnit.h"

#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <limits>
#include <utility>

namespace {

using STOP = E_SCENE_STUFF_MOVE_STOP_TYPE;

constexpr const char* kWallLayer = "Obstacles";
constexpr const char* kWallTag = "Wall";

}  // namespace

cSceneStuffMoveRunningTimeUnit::cSceneStuffMoveRunningTimeUnit(std::shared_ptr<cSceneStuffMoveIniUnit> _kMoveIni,
                                                               engine::Transform* _kHoster)
    : MoveIni(std::move(_kMoveIni)), Hoster(_kHoster) {}

float cSceneStuffMoveRunningTimeUnit::GetMyMoveLifeLen() const {
    if (!MoveIni) {
        engine::Log::Error("$%^&*(GetMyMoveLifeLen 1");
        return -1.0f;
    }
    const engine::Transform* hoster = Hoster.Get();
    if (!hoster) {
        engine::Log::Error("$%^&*(GetMyMoveLifeLen 2");
        return -1.0f;
    }
    if (glm::length(MoveIni->kMoveDir) <= 0.0f) {
        engine::Log::Error("$%^&*(GetMyMoveLifeLen 3");
        return -1.0f;
    }
    // The guard makes the length a trace short: distance 8 at speed 4 gives 8 / 4.001, just under
    // 2 seconds.
    const float speed = MoveIni->fMoveSpeed + cfSpeedGuard;
    switch (MoveIni->kStopType) {
        case STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_NONE:
            // Taking a frame's time from the largest float rounds back to the same value, so this
            // step does not run out.
            return std::numeric_limits<float>::max();
        case STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_TIME:
            return MoveIni->fStopValue;
        case STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_DISTANCE:
            return MoveIni->fStopValue / speed;
        case STOP::E_SCENE_STUFF_MOVE_STOP_TYPE_WALL: {
            const engine::Vec3 from = hoster->Position();
            const engine::Vec3 dir = glm::normalize(MoveIni->kMoveDir);
            engine::Vec3 hit{0.0f};
            if (!UT_Helper::GetTheFirstHitByGivenSrcPointDirAndLayerAndTag(from, dir, kWallLayer, kWallTag, hit,
                                                                           cfWallRayLength)) {
                engine::Log::Warning("GetMyMoveLifeLen 计算撞墙距离失败~~，默认它移动1S:" +
                                     hoster->gameObject()->Name());
                return cfNoWallLength;
            }
            // The stop value is the gap kept to the wall: a hit 10 away with a gap of 2 leaves 8
            // to travel.
            const engine::Vec3 stop = hit - dir * MoveIni->fStopValue;
            return glm::length(stop - from) / speed;
        }
    }
    return -1.0f;
}

// Must succeed before OnUpdate moves anything. A negative length counts as failure; a length of
// zero is accepted and ends on the first update with a positive time step.
bool cSceneStuffMoveRunningTimeUnit::StartMove() {
    bStartMove = false;
    if (Hoster.IsNull()) {
        engine::Log::Error("StartMove1");
        StopMove();
        return false;
    }
    LeftLifeTimeLen = GetMyMoveLifeLen();
    if (LeftLifeTimeLen < 0.0f) {
        engine::Log::Error("StartMove2");
        StopMove();
        return false;
    }
    bStartMove = true;
    return true;
}

void cSceneStuffMoveRunningTimeUnit::StopMove() {
    LeftLifeTimeLen = -1.0f;
    Hoster = engine::Ref<engine::Transform>();
    MoveIni.reset();
    bStartMove = false;
}

bool cSceneStuffMoveRunningTimeUnit::OnUpdate(float _fTimeDlt) {
    engine::Transform* hoster = Hoster.Get();
    if (!bStartMove || !hoster || !MoveIni) {
        return true;
    }
    LeftLifeTimeLen -= _fTimeDlt;
    // Moves before the end check, because StopMove releases MoveIni. The last update moves a full
    // time step: with 0.1 seconds left and a step of 0.4, it still travels for 0.4.
    hoster->SetPosition(hoster->Position() +
                        glm::normalize(MoveIni->kMoveDir) * MoveIni->fMoveSpeed * _fTimeDlt);
    if (LeftLifeTimeLen < 0.0f) {
        StopMove();
        return true;
    }
    return false;
}
