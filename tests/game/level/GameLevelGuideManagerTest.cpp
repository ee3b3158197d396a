// The level guide in chapter 0 through the real frame loop: a level's dialog at its start, once per
// save, with the character and the waves waiting until the player has read it (the continue button
// pressed by its path); the cases that show nothing; a dialog the pad cannot show, which ends at once
// so the run goes on; and the scene switch that forgets the chapter's dialogs.
#include "core/data/SaveLoadData.h"
#include "engine/ui/UiSystem.h"
#include "game/level/GameLevelGuideManager.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "meta/guide/UIStoryPad.h"
#include "tests/game/level/WaveSpawnerFixture.h"

namespace wave_spawner_test {
namespace {

constexpr const char* kContinue = "UIRoot/UIStoryPad/Root/DialogButtonSure";
constexpr std::int32_t kLevelTwoStory = 201;  // authored for chapter 0's second level

class LevelGuideScenario : public WaveSpawnerScenario {
protected:
    void SetUp() override {
        WaveSpawnerScenario::SetUp();
        guide = GameLevelGuideManager::KInstance;
        ASSERT_NE(guide, nullptr);
        guide->bUesdLevelGuide = true;
        pad = UIStoryPad::Instance();
        ASSERT_NE(pad, nullptr);
        ids_.push_back(EventManager::Register<EventDefine::E_ChangeDialogShowByIniID>(
            [this](EventDefine::E_ChangeDialogShowByIniID e) { asked.push_back(e.iIniID); }));
        // One level of one wave of one shooter, so a dialog's hold on the wave shows.
        Tables({Level(0, {Wave(1, {{kShooterId, 0, 0.0f}})})});
    }
    void TearDown() override {
        for (const std::uint64_t id : ids_) {
            EventManager::Remove(id);
        }
        WaveSpawnerScenario::TearDown();
    }

    // The chapter's dialogs become one story at the first level.
    void GuideTheFirstLevel(std::int32_t _iChapterId, std::int32_t _iStory) {
        LevelGuideUnit unit;
        unit.chapterId = _iChapterId;
        LevelGuideIni ini;
        ini.levelndex = 1;
        ini.DialogId = _iStory;
        unit.levelGuideInis->push_back(ini);
        guide->levelGuideUnits = std::vector<LevelGuideUnit>{unit};
    }
    bool Moving() const {
        return hero->MySpeedControlerZ() && hero->MySpeedControlerZ()->ControlerActivated();
    }
    bool ButtonShown() const {
        const engine::GameObject* button = engine::GameObject::Find(kContinue);
        return button && button->ActiveInHierarchy();
    }
    // Reads the story to its end as the player does.
    void ReadTheDialog() {
        for (int line = 0; line < 10 && running->LevelGuiding; ++line) {
            ASSERT_TRUE(StepUntil(4.0, [this] { return ButtonShown(); }));
            ASSERT_TRUE(engine::UiSystem::Get().Click(kContinue));
            Step();
            Step();
        }
    }

    GameLevelGuideManager* guide = nullptr;
    UIStoryPad* pad = nullptr;
    std::vector<std::int32_t> asked;

private:
    std::vector<std::uint64_t> ids_;
};

TEST_F(LevelGuideScenario, shouldShowTheLevelsDialogOnceWhileTheCharacterAndTheWavesWait) {
    GuideTheFirstLevel(chapter->kChapterId, kLevelTwoStory);
    StartTheRun();
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    EXPECT_EQ(asked, std::vector<std::int32_t>{kLevelTwoStory});
    EXPECT_TRUE(pad->SelfActived());
    EXPECT_TRUE(running->LevelGuiding);
    StepFor(1.0);
    EXPECT_FALSE(Moving()) << "the character waits for the dialog";
    EXPECT_TRUE(WaveEnemies().empty()) << "the wave waits too";

    ASSERT_NO_FATAL_FAILURE(ReadTheDialog());
    EXPECT_FALSE(running->LevelGuiding);
    ASSERT_TRUE(StepUntil(2.0, [this] { return !WaveEnemies().empty(); })) << "the wave comes after it";
    ASSERT_TRUE(StepUntil(1.0, [this] { return Moving(); })) << "and the character runs again";
    EXPECT_TRUE(SaveLoadData::IfShowedStoryNumByID(kLevelTwoStory));

    // The same level started again (a replay of the chapter) shows nothing.
    EventManager::Call(EventDefine::E_LevelStartEvent(0));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(running->LevelGuiding);
}

struct SilentCase {
    const char* name;
    bool guideOn;
    std::int32_t chapterOffset;  // the dialogs' chapter id, from the current one
    std::int32_t levelNumber;    // the level the dialog is configured for
};

class LevelGuideSilent : public LevelGuideScenario, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(LevelGuideSilent, shouldShowNothingAndLetTheLevelRun) {
    const SilentCase c = GetParam();
    GuideTheFirstLevel(chapter->kChapterId + c.chapterOffset, kLevelTwoStory);
    (*guide->levelGuideUnits)[0].levelGuideInis->at(0).levelndex = c.levelNumber;
    guide->bUesdLevelGuide = c.guideOn;
    StartTheRun();
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(pad->SelfActived());
    EXPECT_FALSE(running->LevelGuiding);
    EXPECT_TRUE(StepUntil(2.0, [this] { return !WaveEnemies().empty(); }));
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelGuideSilent,
                         ::testing::ValuesIn(std::vector<SilentCase>{
                             {"guideOff", false, 0, 1},
                             {"anotherChaptersDialogs", true, 2, 1},
                             {"noDialogForThisLevel", true, 0, 2},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelGuideScenario, shouldLetTheRunGoOnWhenTheDialogCannotBeShown) {
    GuideTheFirstLevel(chapter->kChapterId, 999);
    engine::LogCapture log(false);
    StartTheRun();
    ASSERT_NO_FATAL_FAILURE(StartTheLevel());
    EXPECT_EQ(asked, std::vector<std::int32_t>{999});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有找到目的 指引配置"));
    ASSERT_TRUE(StepUntil(0.2, [this] { return !running->LevelGuiding; }))
        << "the missing dialog ends at once";
    EXPECT_TRUE(StepUntil(2.0, [this] { return !WaveEnemies().empty() && Moving(); }));
    EXPECT_FALSE(SaveLoadData::IfShowedStoryNumByID(999)) << "a dialog never shown is not counted";
}

TEST_F(LevelGuideScenario, shouldForgetTheChaptersDialogsWhenTheGameSceneIsLeft) {
    GuideTheFirstLevel(chapter->kChapterId, kLevelTwoStory);
    ChooseTheGun();
    ASSERT_TRUE(guide->CurrentLevelGuide.has_value()) << "taken when the gun is chosen";
    EventManager::Call(EventDefine::E_BeforeCallLoadGameLevel(GameSceneManager::StartSceneIndex));
    EXPECT_FALSE(guide->CurrentLevelGuide.has_value());
}

}  // namespace
}  // namespace wave_spawner_test
