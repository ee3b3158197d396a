// Chapters 2 and 3 entered as the lobby enters them (the chapter set, its scene loaded) on the real
// frame loop with a fresh save: the in-level screens announce the level's map from the tables, the gun
// is chosen, and the chapter's own start pattern and background are in place, the
// enemies pool is sized for that chapter, the first wave comes out of the born grid with the table's
// growth values, and running ahead streams only that chapter's follow-up patterns and background.
// And the shipped chapters unlock one after the other, each once the one before is finished.
#include "core/app/GameSceneManager.h"
#include "core/data/save/CBreakThroughModeData.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/EnemyBornManager.h"
#include "game/level/MapBackGroundCharger.h"
#include "game/level/MapPatternBase.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "game/level/cMapBGUnitUsing.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Vec3;
using namespace EventDefine;

constexpr std::int32_t kGunId = 1011000;

struct LaterChapter {
    const char* name;
    std::int32_t index;               // position in the chapter list
    const char* startPattern;         // level 1's map
    const char* background;           // and its background
    const char* firstBackgroundPart;  // the first part of each background segment
    std::set<std::string> followUps;  // the patterns that may follow on in this chapter
};

class LaterChapters : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 11);
        // Chapter 0 on the test course with the level start held: the test picks the gun itself once
        // the chapter it enters is set up; the in-level screens lay each chapter's map from the tables.
        ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(*rt));
        ASSERT_TRUE(StepUntilOnTheFirstCourse(*rt, 4.0));
        tables = LevelSettingManager::KInstance;
        ASSERT_NE(tables, nullptr);
    }
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
        }
        SaveDirFixture::TearDown();
    }

    // As the lobby starts a chapter: the chapter is set and its scene loaded; true once the character
    // stands on the new chapter's born point with the loading screen gone.
    bool EnterChapter(std::int32_t _iIndex) {
        tables->SetCurrentChapter(_iIndex);
        const std::int32_t scene = GameSceneManager::LoadSwitchSceneGameCoreSceneIndex(_iIndex);
        GameSceneManager::kInstance->LoadDstSceneAsync(scene);
        rt->Step();
        return StepUntilOnTheFirstCourse(*rt, 6.0) && GameSceneManager::kInstance->CurrentSceneIndex == scene;
    }

    static engine::Transform* MapRoot() {
        engine::GameObject* root = engine::GameObject::FindWithTag("MapRoot");
        return root ? root->transform() : nullptr;
    }

    std::unique_ptr<engine::HeadlessRuntime> rt;
    LevelSettingManager* tables = nullptr;
};

class LaterChapterScenario : public LaterChapters, public ::testing::WithParamInterface<LaterChapter> {};

// The table's first wave of level 1, unit by unit: enemy id, born cell and growth.
std::vector<EnemyUnit> FirstWave(const CChapterUnit& _kChapter) {
    if (!_kChapter.kTotalLevelUnit || _kChapter.kTotalLevelUnit->empty()) {
        return {};
    }
    const CLevelUnit& level = _kChapter.kTotalLevelUnit->front();
    if (!level.enemyIndexUnits || level.enemyIndexUnits->empty() ||
        !level.enemyIndexUnits->front().enemyUnits) {
        return {};
    }
    return *level.enemyIndexUnits->front().enemyUnits;
}

TEST_P(LaterChapterScenario, shouldPlayTheChaptersOwnMapWavesAndFollowUps) {
    const LaterChapter& c = GetParam();
    engine::LogCapture log(false);
    ASSERT_TRUE(EnterChapter(c.index));
    RoleBodyShellMain* hero = CurrentCharacter();
    ASSERT_NE(hero, nullptr);
    hero->bHPLocked = true;
    const LevelSettingManager::ChapterPtr chapter = tables->CurrentChapter();
    ASSERT_NE(chapter, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "完成对场景的MONSTER对象池重置:" + std::to_string(chapter->kChapterId)))
        << "the pool sized for the chapter entered";
    const EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(enemies->iDstFightSceneChapterIniIDTemp, chapter->kChapterId)
        << "by the manager that came with the chapter's scene, not the one of the scene left";

    // The start pattern, its born point under the character, and the background.
    engine::Transform* root = MapRoot();
    ASSERT_NE(root, nullptr);
    engine::Transform* start = root->Find(c.startPattern);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->gameObject()->GetComponentInChildren<MapPatternBase>(), nullptr);
    EXPECT_NEAR(hero->MyLogicPostion().z, 5.0f, 0.5f) << "on the start pattern's born point";
    engine::Transform* bgObject = root->Find(c.background);
    ASSERT_NE(bgObject, nullptr);
    const MapBackGroundCharger* bg = bgObject->gameObject()->GetComponent<MapBackGroundCharger>();
    ASSERT_NE(bg, nullptr);

    // The gun chosen: the first wave comes out of the born grid, each enemy with its row's values.
    std::vector<EnemyUnit> expected = FirstWave(*chapter);
    ASSERT_FALSE(expected.empty());
    const EnemyBornManager* grid = EnemyBornManager::KInstance;
    ASSERT_NE(grid, nullptr);
    EventManager::Call(E_MainPlayerStartSelectWeapon(kGunId));
    const SceneGenEnemyStateRunningBase* running = SceneGenEnemyStateRunningBase::Instance();
    ASSERT_NE(running, nullptr);
    std::set<const EnemyRoleBase*> seen;
    const std::size_t units = expected.size();
    StepUntil(*rt, 5.0, [&] {
        for (const engine::Ref<EnemyRoleBase>& ref : running->curentMainEnemyList) {
            const EnemyRoleBase* e = ref.Get();
            if (!e || !seen.insert(e).second) {
                continue;
            }
            // First seen in the frame it was made, before it has taken a step of its own.
            bool matched = false;
            for (auto it = expected.begin(); it != expected.end() && !matched; ++it) {
                const Vec3 cell = grid->FindOneBornPointPos(it->enemyBornSpot);
                const Vec3 at = e->MyLogicPos();
                if (it->enemyId != e->enemyId || std::abs(at.x - cell.x) > 0.01f ||
                    std::abs(at.z - cell.z) > 0.01f) {
                    continue;
                }
                const EnemyGrowthUpUnit& growth = *it->enemyGrowthUpUnit;
                EXPECT_EQ(e->HPMax, growth.fEnemyGrowth_Hp);
                EXPECT_FLOAT_EQ(e->fHPCurrent, static_cast<float>(growth.fEnemyGrowth_Hp));
                EXPECT_FLOAT_EQ(e->enemyNearAttackBaseVal, growth.fEnemyGrowth_NearAttack);
                EXPECT_FLOAT_EQ(e->enemyRangeAttackBaseVal, growth.fEnemyGrowth_RangeAttack);
                EXPECT_EQ(e->DropItemPackId, growth.dropItemPackId);
                expected.erase(it);
                matched = true;
            }
            EXPECT_TRUE(matched) << "enemy " << e->enemyId << " at " << e->MyLogicPos().x << ", "
                                 << e->MyLogicPos().z << " matches no unit of the first wave";
        }
        return expected.empty();
    });
    EXPECT_TRUE(expected.empty()) << expected.size() << " of " << units << " units never came";
    EventManager::Call(E_KillAllEnemies());

    // Carried ahead over the ground: each follow-up is one of the chapter's own, placed in turn.
    std::set<std::string> followUps;
    std::set<std::string> parts;
    for (float z = hero->MyLogicPostion().z; z < 700.0f; z += 1.5f) {
        hero->transform()->SetPosition({0.0f, 0.0f, z});
        rt->Step();
        for (const engine::Transform* child : root->Children()) {
            const std::string& name = child->gameObject()->Name();
            if (name == c.startPattern || name == c.background ||
                !child->gameObject()->GetComponentInChildren<MapPatternBase>()) {
                continue;
            }
            followUps.insert(name);
            EXPECT_TRUE(c.followUps.contains(name.substr(0, name.rfind('_'))))
                << name << " in chapter " << c.index;
        }
        for (const auto& segment : bg->UsingBG()) {
            if (const engine::GameObject* unit = segment->UsingUnit();
                unit && unit->transform()->ChildCount() > 0) {
                parts.insert(unit->transform()->GetChild(0)->gameObject()->Name());
            }
        }
    }
    EXPECT_GE(followUps.size(), 4u) << "the run streams follow-ups";
    EXPECT_EQ(parts, std::set<std::string>{c.firstBackgroundPart}) << "the chapter's own background";
    EXPECT_GE(bg->iCreateCounter, 6);
    for (const engine::LogLine& l : log.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
}

const LaterChapter kLaterChapters[] = {
    {"second", 1, "MAP_S_02", "MapBGSection_Dunes", "DuneLeftNear", {"MAP_C_11", "MAP_C_12"}},
    {"third", 2, "MAP_S_03", "MapBGSection_Towers", "TowerLeftNear", {"MAP_C_21", "MAP_C_22"}},
};
INSTANTIATE_TEST_SUITE_P(Chapters, LaterChapterScenario, ::testing::ValuesIn(kLaterChapters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaterChapters, shouldUnlockEachShippedChapterOnlyOnceTheOneBeforeIsFinished) {
    ASSERT_EQ(tables->ChapterIdList(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(tables->GetCurrentUnLockMaxChapterIndex(), 1) << "a new save opens the first chapter only";
    const auto finish = [this](std::int32_t _iId, std::int32_t _iLevels) {
        const auto record = CChapterUnit::SavedChapterRecord(_iId);
        ASSERT_NE(record, nullptr) << _iId;
        record->iFinishedLevel = _iLevels;
        tables->SetChapterUnLockState();
    };
    const std::int32_t firstLevels = tables->GetChapterLevelMaxCountById(0);
    ASSERT_GT(firstLevels, 0);
    ASSERT_NO_FATAL_FAILURE(finish(0, firstLevels - 1));
    EXPECT_EQ(tables->GetCurrentUnLockMaxChapterIndex(), 1) << "the first one level short";
    ASSERT_NO_FATAL_FAILURE(finish(0, firstLevels));
    EXPECT_EQ(tables->GetCurrentUnLockMaxChapterIndex(), 2);
    ASSERT_NO_FATAL_FAILURE(finish(1, 4));
    EXPECT_EQ(tables->GetCurrentUnLockMaxChapterIndex(), 2) << "the second one level short";
    ASSERT_NO_FATAL_FAILURE(finish(1, 5));
    EXPECT_EQ(tables->GetCurrentUnLockMaxChapterIndex(), 3);
}

}  // namespace
