// The character's slash-roll move: the sideways curve the roll clip starts, and its end.
#include "core/app/ClientApp.h"
#include "core/data/TuningValues.h"
#include "core/foundation/motion/PostionDltControler.h"
#include "engine/core/Time.h"
#include "game/player/RoleBodyShellMain.h"

namespace {
constexpr float kBulletTimeStretchGuard = 0.0001f;  // keeps the stretch finite for a factor of 0
}  // namespace

void RoleBodyShellMain::AE_SLMOVE(std::int32_t _iSign) {
    DisableSlashMoveIfExist();
    const PublicConst& tuning = TuningValues();
    float duration = tuning.cf_SlashTimeLen;
    // In bullet time the curves run slower; the roll lasts as much longer, so it still covers its way.
    if (ClientApp::kInstance && ClientApp::kInstance->InBulletTime()) {
        duration /= ClientApp::BulletTimeBaseDltBy() + kBulletTimeStretchGuard;
    }
    const float sign = _iSign != 0 ? 1.0f : -1.0f;
    SlashMovePostionCharger = PostionDltControlerAXXBXC::Generate_PostionDltControlerAXXBXC(
        sign * tuning.cfA_SlashRoll, sign * tuning.cfB_SlashRoll, sign * tuning.cfC_SlashRoll,
        engine::Time::FixedTime(), duration);
    PostionChargerManager.AllX.push_back(SlashMovePostionCharger);
}

void RoleBodyShellMain::DisableSlashMoveIfExist() {
    if (!SlashMovePostionCharger) {
        return;
    }
    PostionChargerManager.RemoveSingleX(SlashMovePostionCharger->SID());
    SlashMovePostionCharger.reset();
}
