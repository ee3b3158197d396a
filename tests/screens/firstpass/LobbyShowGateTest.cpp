// The gate that keeps the celebration panels out of a chapter: closed by a load away from the lobby, open
// again with the next lobby, which then gets what waited.
#include "screens/firstpass/LobbyShowGate.h"

#include <gtest/gtest.h>

namespace {

TEST(LobbyShowGate, shouldHoldBackWhileAChapterIsAskedForAndHandWhatWaitedToTheNextLobby) {
    LobbyShowGate gate;
    EXPECT_FALSE(gate.HoldBack()) << "open in the lobby";
    gate.OnLoadAsked(GameSceneManager::MiddleSceneIndex);
    EXPECT_FALSE(gate.HoldBack()) << "a lobby load keeps it open";

    gate.OnLoadAsked(GameSceneManager::FirstSwitchSceneGameCoreSceneIndex);
    EXPECT_TRUE(gate.HoldBack());
    EXPECT_FALSE(gate.OnSceneLoaded(GameSceneManager::FirstSwitchSceneGameCoreSceneIndex)) << "not a lobby";
    EXPECT_TRUE(gate.HoldBack());
    EXPECT_TRUE(gate.OnSceneLoaded(GameSceneManager::MiddleSceneIndex)) << "the next lobby gets it";
    EXPECT_FALSE(gate.OnSceneLoaded(GameSceneManager::StartSceneIndex)) << "once";
    EXPECT_FALSE(gate.HoldBack());
}

TEST(LobbyShowGate, shouldHandNothingToALobbyWhenNothingWaited) {
    LobbyShowGate gate;
    gate.OnLoadAsked(GameSceneManager::FirstSwitchSceneGameCoreSceneIndex);
    EXPECT_FALSE(gate.OnSceneLoaded(GameSceneManager::StartSceneIndex));
    gate.Wait();
    EXPECT_TRUE(gate.OnSceneLoaded(GameSceneManager::StartSceneIndex));
}

}  // namespace
