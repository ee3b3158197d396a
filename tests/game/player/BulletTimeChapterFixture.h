// Chapter 0 running through the real frame loop with the character on its way: the story gates can be
// marked as shown, enemy bullets fired at the character from real templates through the bullets
// manager, and the joystick swiped.
#pragma once

#include "core/app/ClientApp.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/BulletsManager.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"
#include "tests/game/ChapterZeroBoot.h"
#include "tests/game/ChapterZeroScenario.h"
#include "tests/game/player/ChapterStick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bullet_time_test {

using STATE = PublicConst::MAIN_ROLE_ANI_STATE;

inline constexpr const char* kMarkedBullet = "EnemyBullet_Circle1";  // tagged "BTBullet"
inline constexpr const char* kPlainBullet = "EnemyBullet_Gravity";   // an enemy bullet without the tag
inline constexpr float kRunSpeed = 18.0f;                            // the forward controller's preset

class BulletTimeChapter : public ChapterZeroScenario {
protected:
    // Presses the start key and waits until the character runs.
    void StartRunning() {
        ASSERT_NO_FATAL_FAILURE(StartTheRun());
        ASSERT_TRUE(StepUntil(*rt, 1.0, [this] { return State() == STATE::MAIN_ROLE_ANI_STATE_RUN; }));
    }
    static void ShowStories(const std::vector<std::int32_t>& _kIds) {
        for (std::int32_t id : _kIds) {
            SaveLoadData::kInstance->MyGameSaveData()->kShowedStoryPadContents->AddSooryPad(id);
        }
    }
    // A bullet of the template flying back at the character from this far ahead, a unit above its feet.
    BulletsBase* FireAtCharacter(const char* _kTemplate, float _fAhead) const {
        return BulletsManager::CreateSingleBulletsBase(
            _kTemplate, hero->CurrentPos() + engine::Vec3{0, 1, _fAhead}, {0, 0, -1}, {});
    }
    void Swipe(float _fX) { ChapterStick().Swipe(*rt, {_fX, 0}); }
    float AnimatorSpeed() const { return hero->MyAnimatorHelperBase()->MyAnimator()->Speed(); }
};

}  // namespace bullet_time_test
