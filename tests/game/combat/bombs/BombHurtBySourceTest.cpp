// Who an explosion hurts, and by how much, by the kind of source its request carried: one explosion
// set off through the bomb manager reaches the character, an enemy and an obstacle (found and handed
// the explosion by their managers), and each real receiver counts its own damage.
#include "core/events/EventDefineProgress.h"
#include "engine/core/Log.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "tests/game/combat/bombs/BombArena.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace EventDefine;
using bomb_arena::BombArena;
using SRC = cRunningTimeBombSrcInfoBase::SRC_TYPE;

constexpr std::int32_t kAllKinds = 600;
constexpr float kStuffShare = 0.25f;     // an obstacle source's share of the victim's maximum HP
constexpr float kObstacleHP = 40.0f;     // the obstacle's initial HP
constexpr float kObstacleShare = 0.25f;  // its own share taken by an explosion without a rated source
constexpr const char* kOwnerError = "找不到爆炸拥有者，运行场景物爆炸";

// What one receiver loses: ceil(share × its maximum HP) + fixed.
struct Loss {
    float share = 0.0f;
    float fixed = 0.0f;
    float Of(float maxHP) const { return std::ceil(share * maxHP) + fixed; }
};

struct SourceCase {
    const char* name;
    std::function<std::any()> source;
    Loss character;
    Loss enemy;
    Loss obstacle;
    std::size_t ownerErrors;  // receivers that could not tell who set it off
};

const Loss kNone{};
const Loss kFixedObstacleHurt{kObstacleShare, 0.0f};

std::any StuffOfKind(SRC kind) {
    auto source = std::make_shared<cRunningTimeBombSrcInfo_SceneStuff>(kStuffShare);
    source->kSrcType = kind;
    return std::any(std::move(source));
}

class BombHurtBySource : public BombArena, public ::testing::WithParamInterface<SourceCase> {
protected:
    void SetUp() override {
        BombArena::SetUp();
        enemy = Spawn({0, 0, 30});
        rt.RunFor(0.6);
        ASSERT_TRUE(enemy && enemy->CouldBeAimed());
        obstacle = Stuff({0, 0, 15});
        ASSERT_NE(obstacle, nullptr);
        obstacle->fIniHP = kObstacleHP;
        obstacle->fBeBombedHurtPer = kObstacleShare;
        obstacle->ResetCurrentHP();
        AddIni(kAllKinds, 50.0f, {"Player", "Enemy", "SceneStuff"});
        rt.Step();
    }

    EnemyRoleBase* enemy = nullptr;
    SceneStuffObjBase* obstacle = nullptr;
};

TEST_P(BombHurtBySource, shouldHurtEachReceiverAsItsSourceKindSays) {
    const SourceCase& c = GetParam();
    const float heroBefore = rig.body->fCurrentHP;
    const float enemyBefore = enemy->fHPCurrent;
    const float obstacleBefore = obstacle->CurrentHP();
    engine::LogCapture log(false);
    Request(kAllKinds, {0, 0, 15}, 0.0f, c.source());
    rt.Step();
    ASSERT_EQ(explosions.events.size(), 1u);
    EXPECT_TRUE(FirstTargets().count(rig.body->MyLocalSID()));
    EXPECT_TRUE(FirstTargets().count(enemy->MyLocalSID()));
    EXPECT_TRUE(FirstTargets().count(obstacle->MyLocalSID()));
    EXPECT_FLOAT_EQ(heroBefore - rig.body->fCurrentHP, c.character.Of(rig.body->fMaxHP)) << "the character";
    EXPECT_FLOAT_EQ(enemyBefore - enemy->fHPCurrent, c.enemy.Of(static_cast<float>(enemy->HPMax)))
        << "the enemy";
    EXPECT_FLOAT_EQ(obstacleBefore - obstacle->CurrentHP(), c.obstacle.Of(kObstacleHP)) << "the obstacle";
    std::size_t errors = 0;
    for (const engine::LogLine& l : log.Lines()) {
        errors += l.level == engine::LogLevel::Error && l.text == kOwnerError ? 1 : 0;
    }
    EXPECT_EQ(errors, c.ownerErrors);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BombHurtBySource,
    ::testing::ValuesIn(std::vector<SourceCase>{
        {"obstacle",
         [] { return StuffOfKind(SRC::SRC_TYPE_SCENE_STUFF); },
         {kStuffShare, 0},
         {kStuffShare, 0},
         kFixedObstacleHurt,
         0},
        {"enemyBullet",
         [] { return std::any(std::make_shared<cRunnintTimeBombSrcInfo_EnemyBullet>(1.5f, 7.0f)); },
         {0, 11},
         {0, 11},
         {0, 11},
         0},
        {"mainCharacterBullet",
         [] { return std::any(std::make_shared<cRunnintTimeBombSrcInfo_MainPlayerBullet>(1.5f, 7.0f)); },
         kNone,
         {0, 11},
         {0, 11},
         0},
        {"invalidKind", [] { return StuffOfKind(SRC::SRC_TYPE_INVALID); }, kNone, kNone, kFixedObstacleHurt,
         2},
        // The bomber's own record carries its hurt for the character alone.
        {"enemyBomber",
         [] { return std::any(std::make_shared<cEnemyBombHurtRunningInfo>(50.0f)); },
         {0, 50},
         kNone,
         kFixedObstacleHurt,
         1},
        {"noSource", [] { return std::any(); }, kNone, kNone, kFixedObstacleHurt, 0},
        {"notASourceRecord", [] { return std::any(std::string("a bomber")); }, kNone, kNone, kNone, 0},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
