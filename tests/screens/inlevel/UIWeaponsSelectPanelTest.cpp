// The main-gun choice of a returning player with the default gun switched off: two guns of the chapter's
// table offered on the tiles, the level held until the player presses one, and the pressed gun starting
// the run, the level and the fighting music.
#include "core/foundation/audio/MusicBGMPlayer.h"
#include "screens/inlevel/UIWeaponsSelectPanel.h"
#include "tests/screens/inlevel/InLevelScreensFixture.h"

#include <set>

namespace {

using namespace EventDefine;

// Adds nothing to the base. The test does its own entry, because the default gun has to be
// switched off on the way in.
class MainGunChoice : public InLevelScreens {};

TEST_F(MainGunChoice, shouldOfferTwoTableGunsAndStartTheLevelWithThePressedOne) {
    // The save must exist before the entry from the lobby, so that the player counts as a
    // returning one.
    ASSERT_NO_FATAL_FAILURE(CreateTheSave());
    ASSERT_NO_FATAL_FAILURE(
        EnterFromTheLobby([] { GameInsideWeaponManager::KInstance->bDefaultSelectEnterGameGun = false; }));
    std::vector<std::string> music;
    // Registered after the entry, so the list holds only music requested from here on. It stays
    // empty until the level starts, which lets the last check ask for exactly one name.
    const auto hook =
        EventManager::Register<E_StartMusicPlay>([&music](E_StartMusicPlay e) { music.push_back(e.kBGM); });
    ASSERT_TRUE(StepUntilTheMapIsLoaded());
    StepFor(1.1);

    // The same waiting time is enough for the default gun to be picked when it is switched on.
    // Here the choice must be open instead, with neither gun, level nor start key announced.
    ASSERT_TRUE(Shown("UIWeaponsSelect"));
    EXPECT_TRUE(gunPicks.empty());
    EXPECT_TRUE(levelStarts.empty()) << "the waves wait for the gun";
    EXPECT_EQ(startKeys, 0);
    EXPECT_TRUE(manager->MainGunSelectionPanOpen());
    EXPECT_TRUE(manager->GamingRogueUIOpen());
    const UIWeaponsSelectPanel* panel = UIWeaponsSelectPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->UIWeaponItems.size(), 2u);
    std::set<std::int32_t> offered;
    for (const auto& ref : panel->UIWeaponItems) {
        const UIWeaponItem* tile = ref.Get();
        ASSERT_NE(tile, nullptr);
        // Each tile is traced back to its table row by id. The assertion guards the reads below,
        // since an end iterator must not be dereferenced.
        const auto row = GameInsideWeaponManager::KInstance->WeaponUnitsDic.find(tile->WeaponId);
        ASSERT_NE(row, GameInsideWeaponManager::KInstance->WeaponUnitsDic.end()) << tile->WeaponId;
        offered.insert(tile->WeaponId);
        EXPECT_EQ(tile->weaponNameText->GetText(), row->second->weaponName);
        EXPECT_EQ(tile->weaponDescription->GetText(), row->second->weaponDescription);
        EXPECT_EQ(tile->weaponIconImage->Sprite(), row->second->weaponIconName) << "the icon is registered";
    }
    // The set drops duplicates, so two tiles offering the same gun would leave a size of 1.
    EXPECT_EQ(offered.size(), 2u) << "two different guns";

    // With two tiles the valid indexes are 0 and 1, so 2 is the first one out of range. It must
    // log an error and leave the choice open and usable for the real press below.
    UIWeaponsSelectPanel::Instance()->SelectCurrentWeapon(2);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "武器选择按钮下标越界:2"));
    EXPECT_TRUE(Shown("UIWeaponsSelect")) << "a bad index changes nothing";
    EXPECT_TRUE(gunPicks.empty());

    // The second tile is used, so a panel that always took its first gun would fail. The id is
    // read before the press closes the panel.
    const std::int32_t pressed = panel->UIWeaponItems[1]->WeaponId;
    ASSERT_TRUE(Press("UIWeaponsSelect/WeaponPanel/WeaponItem1"));
    // The start spreads over some frames, so a short time passes before the results are read. The
    // music handler stays registered until then.
    StepFor(0.1);
    EventManager::Remove(hook);
    EXPECT_EQ(gunPicks, std::vector<std::int32_t>{pressed});
    // The whole list is compared: the pressed gun must be the only one in use, with no default gun
    // beside it.
    EXPECT_EQ(WeaponsInUse(), std::vector<std::int32_t>{pressed});
    EXPECT_FALSE(Shown("UIWeaponsSelect"));
    EXPECT_FALSE(manager->GamingRogueUIOpen());
    EXPECT_EQ(startKeys, 1);
    EXPECT_TRUE(CurrentCharacter()->RunStarted);
    EXPECT_EQ(levelStarts, std::vector<std::int32_t>{0}) << "the waiting wave spawner starts the level";
    ASSERT_NE(MusicBGMPlayer::kInstance, nullptr);
    EXPECT_EQ(music, std::vector<std::string>{MusicBGMPlayer::kInstance->cStrDefaultLevelFightingBGMName});
}

}  // namespace
