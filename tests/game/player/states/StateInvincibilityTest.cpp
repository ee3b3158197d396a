// The states' invincibility: a state authored with invincibility seconds adds them every frame it runs,
// so the slash roll keeps the character invincible through the roll and 0.3 s after it; a state that
// clears invincibility clears it every frame.
#include "game/player/states/MainPlayerStateBH_RUN.h"
#include "tests/game/player/states/StatesFixture.h"

namespace {

using states_test::CharacterStatesTest;

TEST_F(CharacterStatesTest, shouldKeepTheCharacterInvincibleThroughTheSlashRollAndItsTimeAfter) {
    Enter("SLASHROLL");
    rt.RunFor(0.2);
    EXPECT_TRUE(rig.body->InInvincibleStatus());
    Enter("RUN");
    rt.RunFor(0.2);
    EXPECT_TRUE(rig.body->InInvincibleStatus()) << "0.3 s after the roll";
    rt.RunFor(0.15);
    EXPECT_FALSE(rig.body->InInvincibleStatus());

    auto* run = rig.go->GetComponent<engine::Animator>()->GetBehaviour<MainPlayerStateBH_RUN>();
    ASSERT_NE(run, nullptr);
    run->ClearAllInvincibleTimeLenFromPlayer = true;
    rig.body->AddInvincibleTimeLeft(5.0f);
    rt.Step();
    EXPECT_FALSE(rig.body->InInvincibleStatus()) << "a clearing state clears every frame";
}

}  // namespace
