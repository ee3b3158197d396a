// The chapter's growth as authored: booted to chapter 0 on a fresh data directory with the shipped
// level tables, which the lobby sets to chapter 0 as it enters it, the thresholds and the skill pool are
// there when the character starts, gold raises the level, a finished section asks for the skill choice, an
// offer of three is picked and the character runs on with the skill applied.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/level/LevelSettingManager.h"
#include "game/player/growth/MainRoleGradeUpInsideManager.h"
#include "game/player/growth/MainRoleGradeUpSkillManager.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

using namespace EventDefine;

// Plays the growth loop from gold to a chosen skill on the real boot path, without hand-made
// tables. Each test boots chapter 0 and waits for the character, because the managers are read
// once it is there. Gold events raise the level, finishing a section turns the pending level-up
// into a request, and picking from the offer clears it. The second test checks that the chapter
// chosen in the lobby is the one the game scene works with.
class ChapterGrowth : public save_file_test::SaveDirFixture {};

TEST_F(ChapterGrowth, shouldGrowThroughTheAuthoredThresholdsAndApplyAnOfferedSkill) {
    // Opened before the boot, so the loop below also rejects errors logged while the lobby and the
    // chapter load.
    engine::LogCapture log(false);
    engine::HeadlessRuntime rt(1.0 / 60.0, 31);
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(rt));
    MainRoleGradeUpInsideManager* growth = MainRoleGradeUpInsideManager::KInstance;
    MainRoleGradeUpSkillManager* skills = MainRoleGradeUpSkillManager::kInstance;
    ASSERT_TRUE(growth && skills);
    RoleBodyShellMain* hero = nullptr;
    // The condition stores the character as it polls, so hero is set as soon as the wait succeeds.
    ASSERT_TRUE(StepUntil(rt, 5.0, [&] { return (hero = CurrentCharacter()) != nullptr; }));
    rt.Step();
    for (const engine::LogLine& l : log.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
    // Fatal, because the threshold at index 1, where level 2 begins, is read next.
    ASSERT_GE(growth->McLvExp.size(), 2u) << "chapter 0's thresholds";
    EXPECT_EQ(skills->BusingSkillUnits.size(), skills->skillUnits->size()) << "every row starts unlocked";

    // Each pick-up counts as one experience point, so the gap to the threshold is also the number
    // of events to send.
    const float needed = growth->McLvExp[1] - growth->mcExp;
    for (int i = 0; i < static_cast<int>(needed); ++i) {
        EventManager::Call(E_EnemyDropItemGold(8));
    }
    EXPECT_EQ(growth->McLv, 2);
    ASSERT_TRUE(growth->McLevelUp());

    // Registered after the level was gained, so the list holds just what the finished section asks
    // for.
    std::vector<E_LevelUpInStage> asked;
    const auto id =
        EventManager::Register<E_LevelUpInStage>([&asked](E_LevelUpInStage e) { asked.push_back(e); });
    ASSERT_TRUE(StepUntil(rt, 3.0, [&] { return hero->OnGround(); }));
    EventManager::Call(E_FinishSingleLevel(1));
    // The callback refers to a local vector and is taken off the event bus before the next
    // assertion can leave the test. No frame runs in between, so the request must arrive during
    // the call itself.
    EventManager::Remove(id);
    ASSERT_EQ(asked.size(), 1u);

    const std::vector<MainRoleGradeUpSkillManager::SkillUnitPtr>* offer = skills->GetCurrentPanelSkillType(3);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->size(), 3u);
    std::set<PublicConst::SKILL_ROGUE_TYPE> types;
    // A set drops duplicates, so three entries left mean three different skill types.
    for (const auto& row : *offer) {
        types.insert(row->TLTType);
    }
    EXPECT_EQ(types.size(), 3u);
    // Copied before the pick, so the check afterwards does not depend on the offer still being
    // unchanged.
    const PublicConst::SKILL_ROGUE_TYPE picked = offer->front()->TLTType;
    skills->StartSkillUP(offer->front());
    EXPECT_EQ(hero->SkillPickCount(picked), 1);
    // Picking the skill takes the pending level-up as well, with no extra event from the test.
    EXPECT_FALSE(growth->McLevelUp());
    EXPECT_FALSE(hero->bEnteredFinsiedLevelSoPause) << "the run goes on";
}

TEST_F(ChapterGrowth, shouldEnterChapterZeroAsTheLevelTablesCurrentChapterAcrossTheSceneLoad) {
    engine::HeadlessRuntime rt(1.0 / 60.0, 31);
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(rt));
    ASSERT_TRUE(StepUntil(rt, 5.0, [] { return CurrentCharacter() != nullptr; }));
    rt.Step();
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    // Fatal, as the pointer is used right after.
    ASSERT_NE(tables, nullptr) << "the lobby's level tables are kept into the chapter";
    EXPECT_EQ(tables->ChapterIndex(), 0);
    EXPECT_EQ(tables->CurrentSceneChapterId(), 0);
    // The result is an optional, and an empty one does not equal 0, so having no chapter cannot be
    // mistaken for chapter 0.
    EXPECT_EQ(MainRoleGradeUpInsideManager::CurrentChapterId(), 0);
    ASSERT_NE(MainRoleGradeUpInsideManager::KInstance, nullptr);
    EXPECT_FALSE(MainRoleGradeUpInsideManager::KInstance->McLvExp.empty());
}

}  // namespace
