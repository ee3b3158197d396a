// The chapter's bomb manager in the game as it runs: booted to chapter 0 on a fresh data directory, a
// barrel's explosion next to the character goes off with its authored effect, sound and shakes and
// hurts the character by the obstacle's share; a scene load drops what still waits.
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/bombs/BombLogicManger.h"
#include "tests/game/ChapterZeroScenario.h"
#include "tests/game/combat/BulletTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace EventDefine;

// The tests lean on this id being in the chapter's own configuration list, since nothing here adds
// it; the effect, sound and shake kinds checked below come from that record and change with it.
constexpr std::int32_t kBarrelBomb = 4001;
constexpr float kShare = 0.1f;

class BombChapter : public ChapterZeroScenario {
protected:
    // Matches by the start of the name, so an instance whose name carries a suffix still counts. A
    // child that is inactive, or sits under an inactive parent, does not, and a missing section
    // gives false instead of a crash.
    static bool EffectShown(const std::string& prefix) {
        const engine::GameObject* section = ClientApp::kInstance->kEffectSection.Get();
        if (!section) {
            return false;
        }
        for (engine::Transform* child : section->transform()->Children()) {
            if (child->Name().starts_with(prefix) && child->gameObject()->ActiveInHierarchy()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(BombChapter, shouldSetOffTheBarrelsExplosionWithItsLooksAndHurtTheCharacter) {
    ASSERT_NE(BombLogicManger::Instance, nullptr);
    // Opened before the request, so the error count at the end covers the request as well as the
    // explosion.
    engine::LogCapture log(false);
    bullettest::Heard<E_AnnounceTargetsBeBombed> explosions;
    bullettest::Heard<E_Shake> shakes;
    bullettest::Heard<E_PhoneShake> phones;
    const float before = hero->fCurrentHP;
    // One unit from the character, with a delay of zero: the single step that follows is enough to
    // set it off.
    EventManager::Call(
        E_CreateSingleBomb(kBarrelBomb, hero->CurrentPos() + engine::Vec3{0, 0, 1},
                           std::any(std::make_shared<cRunningTimeBombSrcInfo_SceneStuff>(kShare)), 0.0f));
    rt->Step();
    ASSERT_EQ(explosions.events.size(), 1u);
    EXPECT_EQ(explosions.events[0].kBomber->MyTargetsSID, std::vector<std::int32_t>{hero->MyLocalSID()});
    // The loss is rounded up to a whole number: a maximum of 95 would lose ceil(9.5) = 10.
    EXPECT_FLOAT_EQ(before - hero->fCurrentHP, std::ceil(kShare * hero->fMaxHP));
    EXPECT_TRUE(EffectShown("Effect_BombExplosion"));
    ASSERT_NE(SoundEffectsManager::kInstance, nullptr);
    EXPECT_TRUE(SoundEffectsManager::kInstance->kDicSoundPlayTimeStamp.contains("sfx_bomb"));
    ASSERT_EQ(shakes.events.size(), 1u);
    EXPECT_EQ(shakes.events[0].type, PublicConst::CAMERA_SHAKE_TYPE::BOMB_SHAKE_CAMERA_2);
    // Other phone shakes may be heard in the same step, so this looks for at least one of the
    // bomb's kind and does not fix their number.
    bool vibrated = false;
    for (const E_PhoneShake& e : phones.events) {
        vibrated = vibrated || e.type == PublicConst::PHONE_SHAKE_TYPE::BOMB_2;
    }
    EXPECT_TRUE(vibrated);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(BombChapter, shouldDropWhatStillWaitsWhenTheChapterIsLoadedAgain) {
    bullettest::Heard<E_AnnounceTargetsBeBombed> explosions;
    EventManager::Call(E_CreateSingleBomb(kBarrelBomb, hero->CurrentPos(), std::any(), 0.5f));
    ASSERT_EQ(BombLogicManger::Instance->kAllWaittingBombing.size(), 1u);
    GameSceneManager::kInstance->LoadDstSceneAsync(3);
    // One second outlasts the 0.5 s delay, so a request that survived the load would have time to
    // go off and be heard.
    rt->RunFor(1.0);
    EXPECT_TRUE(explosions.events.empty());
    // Instance is read afresh here; a pointer kept from before the load could belong to the old
    // chapter.
    ASSERT_NE(BombLogicManger::Instance, nullptr) << "the new chapter's manager";
    EXPECT_TRUE(BombLogicManger::Instance->kAllWaittingBombing.empty());
}

}  // namespace
