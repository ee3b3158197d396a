// The chapter's bullets in the game as it runs: booted to chapter 0 on a fresh data directory, the
// authored bullets fly from the manager's pool under the flying-bullets section, hit what their layers
// name and nothing else, go home at the end of their life, and a new entry into the chapter builds one
// pool again.
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletTarget.h"
#include "game/combat/BulletsManager.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kEnemyBullets{"EnemyBullet_Circle1",  "EnemyBullet_Split", "EnemyBullet_Bomb",
                                             "EnemyBullet_Parabola", "EnemyBullet_Swing", "EnemyBullet_Spin",
                                             "EnemyBullet_Gravity"};

class ChapterBullets : public save_file_test::SaveDirFixture {
protected:
    static engine::Transform* PoolNode() {
        return ClientApp::kInstance->transform()->Find("ObjectPoolsSection/BulletsBase");
    }
    static engine::GameObject* Box(const char* name, const engine::Vec3& pos, const char* layer) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->SetLayer(engine::LayerMask::NameToLayer(layer));
        g->transform()->SetPosition(pos);
        g->AddComponent<engine::BoxCollider>()->SetSize({3, 3, 1});
        g->AddComponent<BulletTarget>();
        return g;
    }
    static BulletsBase* Shoot(const std::string& name, const engine::Vec3& from) {
        return BulletsManager::CreateSingleBulletsBase(name, from, {0, 0, 1}, nullptr);
    }
};

TEST_F(ChapterBullets, shouldFlyTheAuthoredBulletsHitOnlyTheirLayersAndBuildOnePoolPerEntry) {
    engine::LogCapture log(false);
    engine::HeadlessRuntime rt(1.0 / 60.0, 7);
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(rt));
    BulletsManager* manager = BulletsManager::MyInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(PoolNode(), nullptr);
    const int poolSize = static_cast<int>(manager->kSrcGameObjects.size()) * manager->iCap;
    EXPECT_EQ(PoolNode()->ChildCount(), poolSize);

    // The character's bullet hits an obstacle target box; an enemy's hit box is no target of it.
    engine::GameObject* stuff = Box("Crate", {0, 1, 6}, "SceneStuff");
    Box("EnemyBody", {10, 1, 6}, "BulletTargetPlayer");
    std::vector<int> hit;
    const std::uint64_t id = EventManager::Register<EventDefine::E_BulletHitTarget>(
        [&](EventDefine::E_BulletHitTarget e) { hit.push_back(e.iTargetBaseObjLocalSID); });
    BulletsBase* mine = Shoot("PlayerBullet_Default", {0, 1, 0});
    BulletsBase* mineBeside = Shoot("PlayerBullet_Default", {10, 1, 0});
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->transform()->Parent()->Name(), "FlyingBullets");
    rt.RunFor(0.5);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0], stuff->GetInstanceID());
    EXPECT_TRUE(mine->InPool);
    EXPECT_FALSE(mineBeside->InPool);

    // An enemy bullet hits the character's hit box and passes an enemy's.
    hit.clear();
    engine::GameObject* player = Box("PlayerBody", {-10, 1, 6}, "BulletTargetPlayer");
    Box("OtherEnemy", {-20, 1, 6}, "BulletTargets");
    Shoot("EnemyBullet_Circle1", {-10, 1, 0});
    BulletsBase* passing = Shoot("EnemyBullet_Circle1", {-20, 1, 0});
    rt.RunFor(1.0);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0], player->GetInstanceID());
    EXPECT_FALSE(passing->InPool);

    // Every enemy bullet kind flies its life out and goes home.
    std::vector<BulletsBase*> kinds;
    for (std::size_t i = 0; i < kEnemyBullets.size(); ++i) {
        BulletsBase* b = Shoot(kEnemyBullets[i], {40.0f + 5.0f * static_cast<float>(i), 2, 0});
        ASSERT_NE(b, nullptr) << kEnemyBullets[i];
        kinds.push_back(b);
    }
    rt.RunFor(1.0);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_NE(kinds[i]->MyLogicPos(), (engine::Vec3{40.0f + 5.0f * static_cast<float>(i), 2, 0}))
            << kEnemyBullets[i];
    }
    rt.RunFor(4.5);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_TRUE(kinds[i]->InPool) << kEnemyBullets[i];
    }
    EventManager::Remove(id);

    // Entering again: the bullets still out go home first, then one pool is built again.
    Shoot("EnemyBullet_Circle1", {0, 1, 0});
    GameSceneManager::kInstance->LoadDstSceneAsync(3);
    EXPECT_TRUE(manager->kMyUsingObject.empty());
    rt.RunFor(0.5);
    ASSERT_NE(BulletsManager::MyInstance(), nullptr);
    EXPECT_NE(BulletsManager::MyInstance(), manager);
    int pools = 0;
    for (engine::Transform* node :
         ClientApp::kInstance->transform()->Find("ObjectPoolsSection")->Children()) {
        pools += node->Name() == "BulletsBase" ? 1 : 0;
    }
    EXPECT_EQ(pools, 1);
    EXPECT_EQ(PoolNode()->ChildCount(), poolSize);
    EXPECT_NE(Shoot("PlayerBullet_Default", {0, 1, 0}), nullptr);
    rt.GetEngine().Shutdown();
}

}  // namespace
