// Training bought in the lobby reaches the character: a level of HP trained on the training screen and
// the attack trained earlier are added to the main character's values in the chapter entered next.
#include "game/combat/ValueLogicObjectBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "tests/game/ChapterZeroBoot.h"
#include "tests/screens/training/TrainingBoot.h"

#include <gtest/gtest.h>

namespace {

using training_screen_test::TrainingScreen;

TEST_F(TrainingScreen, shouldAddTheTrainingBoughtInTheLobbyToTheCharacterInTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(BootOnTheTrainingSave());
    ASSERT_NO_FATAL_FAILURE(OpenTheTrainingScreen());
    ASSERT_NO_FATAL_FAILURE(PressTrain(0));  // HP +20
    ASSERT_EQ(Save().kTrainingItemSaveLoadData->totalHP_Up, 20);
    ASSERT_NO_FATAL_FAILURE(Press("UIRoot/UILobby/UIUnder/Tab2/ButtonSrc"));
    rt_->RunFor(2.0);
    ASSERT_NO_FATAL_FAILURE(Press(lobby_test::kEnterPath));
    ASSERT_TRUE(StepUntilScene(GameSceneManager::LoadSwitchSceneGameCoreSceneIndex(0), 6.0));
    ASSERT_TRUE(StepUntil(*rt_, 6.0, [] {
        const RoleBodyShellMain* hero = CurrentCharacter();
        return hero && hero->kValueLogicObjectBase();
    }));
    const RoleBodyShellMain& hero = *CurrentCharacter();
    const ValueLogicObjectBase& sheet = *hero.kValueLogicObjectBase();
    ASSERT_TRUE(sheet.HPTRAAdded && sheet.ATKTRAAdded && sheet.DEFTRAAdded);
    EXPECT_FLOAT_EQ(sheet.HPTRAAdded(), 20.0f);
    EXPECT_FLOAT_EQ(sheet.ATKTRAAdded(), 18.0f);
    EXPECT_FLOAT_EQ(sheet.DEFTRAAdded(), 1.0f);
    EXPECT_FLOAT_EQ(hero.MCHP(), sheet.BaseHP + sheet.HPEQUAdded() + 20.0f);
    EXPECT_FLOAT_EQ(hero.MCDEF(), sheet.BaseDEF + sheet.DEFEQUAdded() + 1.0f);
    EXPECT_GT(hero.MCATK(), (sheet.BaseATK + sheet.ATKEQUAdded()) * (1.0f + sheet.ATKROGRate()))
        << "the trained attack is added";
}

}  // namespace
