// The obstacle's chain of move steps: restarted at step 0 on every activation (once it stands where it
// was placed), stepped from the obstacle's tick, looping or stopping after its last step.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"

#include <string>

// Builds a fresh running unit for the step and starts it. On a failed start the stopped unit stays
// in kMyRunningMoveUnit, so the callers follow a false result with ClearMove.
bool SceneStuffObjBase::StartANewMove(int _iIndex) {
    const std::string& name = gameObject()->Name();
    if (_iIndex < 0) {
        engine::Log::Error("REBORN开启移动失败1：" + name);
        return false;
    }
    if (_iIndex >= static_cast<int>(kMoveUnitsInfo.size())) {
        engine::Log::Error("REBORN开启移动失败2：" + name);
        return false;
    }
    const std::shared_ptr<cSceneStuffMoveIniUnit>& step = kMoveUnitsInfo[static_cast<std::size_t>(_iIndex)];
    if (!step) {
        engine::Log::Error("REBORN开启移动失败3：" + name);
        return false;
    }
    kMyRunningMoveUnit = std::make_shared<cSceneStuffMoveRunningTimeUnit>(step, transform());
    if (!kMyRunningMoveUnit->StartMove()) {
        engine::Log::Error("REBORN开启移动失败4：" + name);
        return false;
    }
    engine::Log::Info(name + "移动时间:" + std::to_string(kMyRunningMoveUnit->LeftLifeTimeLen));
    return true;
}

void SceneStuffObjBase::ClearMove() {
    if (kMyRunningMoveUnit) {
        kMyRunningMoveUnit->StopMove();
        kMyRunningMoveUnit.reset();
    }
    iCurrentMoveIndex = -1;
}

// Only marks the restart; the next OnLoopMove does it, since a step that stops at a wall measures
// its length from the position it starts at.
void SceneStuffObjBase::RestartMoveOnActivation() {
    if (!bCouldAutoMove) {
        return;
    }
    ClearMove();
    bMoveRestartPending_ = true;
}

void SceneStuffObjBase::RestartMoveAfterPlaced() {
    // Dropped before anything can fail, so a bad setup is logged once per activation and not on
    // each tick.
    bMoveRestartPending_ = false;
    if (!bCouldAutoMove) {
        return;
    }
    ClearMove();
    if (kMoveUnitsInfo.empty()) {
        engine::Log::Error("想移动但是没有配置移动信息:" + gameObject()->Name());
        return;
    }
    iCurrentMoveIndex = 0;
    if (!StartANewMove(0)) {
        ClearMove();
        engine::Log::Error("REBORN开启移动失败：" + gameObject()->Name());
    }
}

void SceneStuffObjBase::OnLoopMove(float _fTimeDlt) {
    if (bMoveRestartPending_) {
        RestartMoveAfterPlaced();
    }
    if (bCouldAutoMove && !kMoveUnitsInfo.empty()) {
        // After ClearMove there is no unit, so a finished chain idles here until the next restart.
        if (!kMyRunningMoveUnit || !kMyRunningMoveUnit->OnUpdate(_fTimeDlt)) {
            return;
        }
        const int count = static_cast<int>(kMoveUnitsInfo.size());
        const int next = iCurrentMoveIndex + 1;
        // With three steps and index 2, next is 3: a looping chain wraps to 0, any other falls
        // through to ClearMove. A step that fails to start also ends the chain.
        if (bLoopMove || next != count) {
            iCurrentMoveIndex = next % count;
            if (StartANewMove(iCurrentMoveIndex)) {
                return;
            }
        }
    }
    ClearMove();
}
