// The chapter's effect spawner in the game as it runs: booted to chapter 0 on a fresh data directory,
// it shows the authored hit effect, takes it home after its life, and leaves no pool behind when the
// chapter is loaded again.
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "core/foundation/pools/ObjectPoolUnitReturnHelper_Effect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/EffectsManager.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kHit = "Effect_BulletHit";

class ChapterEffects : public save_file_test::SaveDirFixture {
protected:
    // The pool node of the chapter's manager, found by its path under the app object.
    static engine::Transform* PoolNode() {
        engine::Transform* app = ClientApp::kInstance->transform();
        return app->Find("ObjectPoolsSection/EffectsObjectPool");
    }
    // Every authored template's batch.
    static int PoolSize() {
        return static_cast<int>(EffectsManager::kInstance->kSrcEffectGameObjects.size()) *
               EffectsManager::kInstance->iCap;
    }
    static std::size_t ErrorsOf(const engine::LogCapture& log, const std::string& fragment) {
        std::size_t n = 0;
        for (const auto& l : log.Lines()) {
            n += l.level == engine::LogLevel::Error && l.text.find(fragment) != std::string::npos ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ChapterEffects, shouldShowTheHitEffectSendItHomeAndLeaveNoPoolBehindOnReload) {
    engine::LogCapture log(false);
    engine::HeadlessRuntime rt(1.0 / 60.0, 7);
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(rt));
    ASSERT_NE(EffectsManager::kInstance, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "EffectsManager 创建对象池成功:EffectsObjectPool"));
    ASSERT_NE(PoolNode(), nullptr);
    EXPECT_EQ(PoolNode()->ChildCount(), PoolSize());

    engine::GameObject* fx = EffectsManager::CreateEffectFor_PlayBulletHitEffectForBullet(kHit, {0, 1, 5});
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->ActiveInHierarchy());
    EXPECT_EQ(fx->transform()->Parent(), ClientApp::kInstance->kEffectSection->transform());
    EXPECT_TRUE(fx->GetComponent<engine::ParticleSystem>()->IsPlaying());
    EventManager::Call(EventDefine::E_BulletTimeTriggered(true));
    EXPECT_FLOAT_EQ(fx->GetComponent<engine::ParticleSystem>()->SimulationSpeed(),
                    ClientApp::BulletTimeBaseDltBy());
    EventManager::Call(EventDefine::E_BulletTimeTriggered(false));
    rt.RunFor(EffectsManager::kDefaultLifeLen + 0.1);
    EXPECT_TRUE(fx->GetComponent<ObjectPoolUnitReturnHelper_Effect>()->InPool);
    EXPECT_EQ(fx->transform()->Parent(), PoolNode());

    // One still showing when the chapter is loaded again goes home first; the old pool goes with its
    // manager and the new manager builds one pool of its own.
    engine::Ref<engine::GameObject> shown(EffectsManager::CreateEffectFor_BombEffect(kHit, {0, 0, 8}));
    ASSERT_FALSE(shown.IsNull());
    GameSceneManager::kInstance->LoadDstSceneAsync(3);
    EXPECT_TRUE(shown->GetComponent<ObjectPoolUnitReturnHelper_Effect>()->InPool);
    rt.RunFor(0.5);
    EXPECT_TRUE(shown.IsNull());
    ASSERT_NE(EffectsManager::kInstance, nullptr);
    ASSERT_NE(PoolNode(), nullptr);
    EXPECT_EQ(PoolNode()->ChildCount(), PoolSize());
    int effectPools = 0;
    for (engine::Transform* node :
         ClientApp::kInstance->transform()->Find("ObjectPoolsSection")->Children()) {
        effectPools += node->Name() == EffectsManager::cstrMyPoolName ? 1 : 0;
    }
    EXPECT_EQ(effectPools, 1);
    EXPECT_NE(EffectsManager::CreateEffect(kHit, {0, 0, 0}), nullptr);
    EXPECT_EQ(ErrorsOf(log, "EffectsManager"), 0u);
    EXPECT_EQ(ErrorsOf(log, kHit), 0u);
    rt.GetEngine().Shutdown();
}

}  // namespace
