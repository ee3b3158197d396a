// The shipped obstacle templates hold what the obstacle code looks for: their ids, a trigger box on
// "SceneStuff", the body as first child at rest, an "HPBarPos" child, the roles' root layers, effects the
// chapter's effect spawner has and sounds that exist; the barrier steps between walls and the barrel
// blows up into its two units.
#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/combat/obstacles/ObstacleFixture.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace obstacle_test;

struct TemplateCase {
    const char* path;
    int id;
};

// The names found in a JSON file under assets/ by `collect`; none when the file does not read.
std::set<std::string> NamesIn(
    const char* file, const std::function<void(const nlohmann::json&, std::set<std::string>&)>& collect) {
    // If the file does not read, collect is not called and the set stays empty. The template
    // checks then fail for each non-empty name instead of passing unnoticed.
    std::set<std::string> names;
    if (const auto doc = engine::Assets::ReadJson(engine::Assets::Root() / file)) {
        collect(*doc, names);
    }
    return names;
}

std::set<std::string> ChapterEffects() {
    return NamesIn("Scenes/ChapterLevel.json", [](const nlohmann::json& doc, std::set<std::string>& names) {
        for (const auto& object : doc["objects"]) {
            if (object.value("name", "") != "EffectsManager") {
                continue;
            }
            // The list is read from the first component of the EffectsManager object, so that
            // component has to stay first in the scene file. These lookups are on const JSON,
            // which does not add missing keys, so the keys must be present.
            for (const auto& ref : object["components"][0]["kSrcEffectGameObjects"]) {
                const std::string path = ref["resource"];
                // Keeps what follows the last slash, so "A/B/Fx" gives "Fx". A path without a
                // slash is kept whole, because npos + 1 wraps round to 0.
                names.insert(path.substr(path.rfind('/') + 1));
            }
        }
    });
}

std::set<std::string> Clips() {
    return NamesIn("Audio/clips.json", [](const nlohmann::json& doc, std::set<std::string>& names) {
        // Accepts both shapes of the file: a bare array of clips, or an object holding them under
        // "clips".
        for (const auto& clip : doc.is_array() ? doc : doc["clips"]) {
            names.insert(clip["name"].get<std::string>());
        }
    });
}

class Templates : public ObstacleScene, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(Templates, shouldHoldWhatTheObstacleLooksFor) {
    const TemplateCase& c = GetParam();
    engine::GameObject* t = engine::Resources::LoadTemplate(c.path);
    ASSERT_NE(t, nullptr);
    const auto* stuff = t->GetComponent<SceneStuffObjBase>();
    ASSERT_NE(stuff, nullptr);
    EXPECT_EQ(stuff->iStuffIniID, c.id);
    // Compared by name, so the test does not depend on the number the layer has.
    EXPECT_EQ(engine::LayerMask::LayerToName(t->Layer()), "SceneStuff");
    const auto* box = t->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    // At least two children are needed: the body at index 0 and the "HPBarPos" child looked up
    // further down. The fatal check also guards the GetChild call that follows.
    ASSERT_GT(t->transform()->ChildCount(), 1);
    const engine::Transform* body = t->transform()->GetChild(0);
    EXPECT_EQ(body->LocalScale(), engine::Vec3(1, 1, 1)) << "the hit tween and the spawn rest it at one";
    EXPECT_EQ(body->LocalPosition(), engine::Vec3(0, 0, 0));
    EXPECT_NE(body->gameObject()->GetComponentInChildren<engine::Renderer>(true), nullptr);
    EXPECT_NE(t->transform()->Find("HPBarPos"), nullptr);
    // The vectors are compared whole, so an extra layer or a different order fails too.
    EXPECT_EQ(stuff->kCollideRoleLayers, (std::vector<std::string>{"Player", "Enemy"}));
    EXPECT_EQ(stuff->DropItemPackId, 0) << "the level row brings the drop pack";
    const std::set<std::string> effects = ChapterEffects();
    for (const std::string& e : {stuff->kEffectWhenDeath, stuff->kOnHitEffect, stuff->kOnCollidEffect}) {
        // An empty name passes, meaning the template uses no such effect; the sounds below are
        // treated the same way. Any other name must match an entry exactly.
        EXPECT_TRUE(e.empty() || effects.contains(e)) << e;
    }
    const std::set<std::string> clips = Clips();
    for (const std::string& s :
         {stuff->kSoundEffectWhenDeath, stuff->kOnHitSoundEffect, stuff->kOnCollidSoundEffect}) {
        EXPECT_TRUE(s.empty() || clips.contains(s)) << s;
    }
}

// A further template gets all these checks by adding its path and id here.
INSTANTIATE_TEST_SUITE_P(Shipped, Templates,
                         ::testing::ValuesIn(std::vector<TemplateCase>{
                             {"Prefabs/SceneStuff/SceneStuff_Crate", 1},
                             {"Prefabs/SceneStuff/SceneStuff_MovingBarrier", 2},
                             {"Prefabs/SceneStuff/SceneStuff_Barrel", 3},
                         }));

class TemplateRuns : public ObstacleScene {
protected:
    SceneStuffObjBase* Clone(const char* path, const engine::Vec3& at) {
        engine::GameObject* t = engine::Resources::LoadTemplate(path);
        engine::GameObject* go = engine::Instantiate(t);
        go->transform()->SetPosition(at);
        auto* stuff = go->GetComponent<SceneStuffObjBase>();
        // Must come after SetPosition: a wall step is measured from where the obstacle stands at
        // that moment, so restarting earlier would measure it from the clone's initial place.
        stuff->RestartMoveAfterPlaced();
        return stuff;
    }
    // Here x is the centre of the box and not its face, unlike the helper in the move tests: x =
    // -4.5 puts the inner face at -4. The box stands on y = 0 and reaches 25 units either way
    // along z, which covers the barrier at z = 10.
    static void Wall(float x) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(kObstaclesLayer);
        wall->SetTag("Wall");
        wall->transform()->SetPosition({x, 5.0f, 0.0f});
        wall->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 10.0f, 50.0f});
    }
};

TEST_F(TemplateRuns, shouldSendTheBarrierBackAndForthBetweenWalls) {
    // Both walls have to exist before Clone, which starts the first step and so casts its ray at
    // once.
    Wall(-4.5f);
    Wall(4.5f);
    SceneStuffObjBase* barrier = Clone("Prefabs/SceneStuff/SceneStuff_MovingBarrier", {0, 0, 10});
    EXPECT_TRUE(barrier->bChargeCollidRoleLogic);
    float lowest = 0.0f;
    float highest = 0.0f;
    // 400 ticks of 0.02 s make 8 s, in which the barrier has to reach both ends. Only the extremes
    // are kept, so the test does not depend on which way it sets out.
    for (int i = 0; i < 400; ++i) {
        barrier->OnUpdateCall(0.02f);
        const float x = barrier->transform()->Position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    // The steps stop a unit short of each wall face (x = -4 and 4), within a tick's move.
    EXPECT_NEAR(lowest, -3.0f, 0.05f);
    EXPECT_NEAR(highest, 3.0f, 0.05f);
    // A wall step that finds no wall warns and runs for 1 s, so a count of zero shows that each
    // step was measured against a real wall.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(TemplateRuns, shouldBlowTheBarrelUpIntoTwoUnitsOfItsBomb) {
    SceneStuffObjBase* barrel = Clone("Prefabs/SceneStuff/SceneStuff_Barrel", {1, 0, 5});
    barrel->KillMySelf(true);
    // One explosion is recorded as one entry in bombs, and that entry lists its units; hence a
    // single entry with two units, both with id 4001.
    ASSERT_EQ(bombs.size(), 1u);
    ASSERT_EQ(bombs[0].size(), 2u);
    EXPECT_EQ(bombs[0][0].first, 4001);
    EXPECT_EQ(bombs[0][1].first, 4001);
}

TEST_F(TemplateRuns, shouldBreakTheCrateWithOneSlashListedForThePlayer) {
    SceneStuffObjBase* crate = Clone("Prefabs/SceneStuff/SceneStuff_Crate", {0, 0, 5});
    EXPECT_TRUE(crate->kDicNonBulletAttackRoleLayers().contains("Player"));
    EXPECT_TRUE(crate->bCouldBeDestroiedByAttack);
    // Clone calls RestartMoveAfterPlaced for the crate as well, but a crate is not set up to move
    // by itself.
    EXPECT_FALSE(crate->bCouldAutoMove);
}

}  // namespace
