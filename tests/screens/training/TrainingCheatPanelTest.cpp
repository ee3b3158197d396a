// The cheat panel of a development run writes the training screen's VIP label after granting VIP cards,
// once the screen has been made (it is made when first shown, and shows the cards itself then).
#include "screens/dev/UIGameSetting.h"
#include "tests/screens/dev/DevToolsPaths.h"
#include "tests/screens/training/TrainingBoot.h"

#include <gtest/gtest.h>

namespace {

using namespace dev_tools_test;
using training_screen_test::TrainingScreen;

TEST_F(TrainingScreen, shouldShowTheCheatPanelsVipCardsOnTheTrainingScreen) {
    developmentRun_ = true;
    ASSERT_NO_FATAL_FAILURE(BootOnTheTrainingSave());
    ASSERT_NO_FATAL_FAILURE(OpenTheTrainingScreen());
    ASSERT_EQ(TextOf("BlackBar/VIP/VIPText"), "3");
    ASSERT_NO_FATAL_FAILURE(Press(kGMButtonPath));
    ASSERT_NO_FATAL_FAILURE(Press(kCheatEntryPath));
    ASSERT_NO_FATAL_FAILURE(Press(kWealthPath));
    EXPECT_EQ(TextOf("BlackBar/VIP/VIPText"), std::to_string(Save().PlayerVipCardNum()));
    EXPECT_NE(TextOf("BlackBar/VIP/VIPText"), "3");
}

}  // namespace
