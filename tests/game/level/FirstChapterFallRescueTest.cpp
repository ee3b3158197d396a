// The fall rescue on the first chapter's own map: the character, running on a follow-up pattern the
// start pattern streamed in, drops under the ground; the catch floor puts it back on the nearest reborn
// point of a live pattern's ground unit, where it lands and runs on.
#include "core/app/GameSceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/MapPatternBase.h"
#include "game/level/MapPatternUnitBase.h"
#include "tests/game/level/FirstChapterRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kFollowUpZ = 150.0f;  // well into the pattern that follows the start pattern (120 long)

class FirstChapterFallRescue : public first_chapter_test::FirstChapterRun {
protected:
    // The name of the pattern section whose ground unit offers this reborn point; empty when none does.
    static std::string PatternOfTheRebornPoint(const Vec3& _vPoint) {
        engine::GameObject* root = engine::GameObject::FindWithTag("MapRoot");
        if (!root) {
            return {};
        }
        for (MapPatternBase* pattern : root->GetComponentsInChildren<MapPatternBase>()) {
            if (!pattern->ValidFlag) {
                continue;
            }
            for (const auto& ref : pattern->kMyAllPartenUnit) {
                const MapPatternUnitBase* unit = ref.Get();
                for (const Vec3& p : unit ? unit->CouldUseRebornPoints() : std::vector<Vec3>{}) {
                    if (engine::math::Distance(p, _vPoint) < 1e-3f) {
                        return pattern->transform()->Parent()->gameObject()->Name();
                    }
                }
            }
        }
        return {};
    }
};

TEST_F(FirstChapterFallRescue, shouldPutTheFallenCharacterOnARebornPointOfALivePatternAndRunOn) {
    ASSERT_NO_FATAL_FAILURE(StandOnTheFirstMap(true));
    EmptyTheChapterLevels();  // the fall is the test's subject
    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    RoleBodyShellMain* hero = CurrentCharacter();
    ASSERT_TRUE(PlayUntil(12.0, [hero] { return hero->MyLogicPostion().z > kFollowUpZ; }));

    // Under the ground, over the catch floor.
    const Vec3 at = hero->MyLogicPostion();
    hero->transform()->SetPosition({at.x, -8.0f, at.z});
    Frame();
    ASSERT_LT(hero->MyLogicPostion().y, -1.0f) << "under the ground";
    ASSERT_FALSE(GameSceneManager::kInstance->kCurrentMainAllRebornPoints.empty());
    // Put back in one step: the first frame it is out of the hole again (it may already stand).
    ASSERT_TRUE(PlayUntil(3.0, [hero] { return hero->MyLogicPostion().y > -1.0f; }))
        << "the catch floor puts it back, at y " << hero->MyLogicPostion().y;
    const Vec3 back = hero->MyLogicPostion();
    const Vec3 point = GameSceneManager::kInstance->FindNeanestRebornPoint(back);
    EXPECT_NEAR(back.x, point.x, 1e-3f);
    EXPECT_NEAR(back.z, point.z, 0.5f) << "the forward run is off while it is put back";
    EXPECT_NEAR(back.y, point.y, 1.1f) << "on the point or on the ground under it";
    const std::string pattern = PatternOfTheRebornPoint(point);
    EXPECT_EQ(pattern.rfind("MAP_C_0", 0), 0u) << "on the follow-up's ground, not '" << pattern << "'";
    EXPECT_NEAR(back.z, at.z, 30.0f) << "the nearest point";

    ASSERT_TRUE(PlayUntil(2.0, [hero] { return hero->OnGround(); })) << "it lands";
    const float landedZ = hero->MyLogicPostion().z;
    ASSERT_TRUE(PlayUntil(3.0, [hero, landedZ] { return hero->MyLogicPostion().z > landedZ + 10.0f; }))
        << "and runs on";
    EXPECT_GT(hero->MyLogicPostion().y, -0.5f) << "on the ground, not under it";
}

}  // namespace
