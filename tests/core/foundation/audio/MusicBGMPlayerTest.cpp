/*
 * Tests the music player's channels: which one a piece takes, and how its volume and pitch move
 * over time. Most tests start from a player with three clips and five channels, start or stop
 * music by direct call or event, run frames, then compare a channel's own state (Unit) with its
 * audio source (Src). Channels are taken from the front, so the first piece lands in Unit(0) and
 * the next in Unit(1). Starting needs both the app object, for game speed, and a loaded save, for
 * volume. The last tests cover building the player and a channel without a source.
 */
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/MusicBGMPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/core/foundation/audio/AudioShellFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;

// Thirty seconds outlasts the longest run below (400 frames, under 7 s), so a source that falls
// silent was stopped and did not run out.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float length = 30.0f) {
    return std::make_shared<const engine::AudioClip>(engine::AudioClip{name, length, ""});
}

// A player made the way a scene makes it: fields set before it wakes.
MusicBGMPlayer* MakePlayer(std::vector<std::shared_ptr<const engine::AudioClip>> clips, int channels = 5) {
    auto* go = engine::GameObject::Create("MusicBGMPlayer");
    go->SetActive(false);
    auto* player = go->AddComponent<MusicBGMPlayer>();
    player->kSrcMusicClip = std::move(clips);
    player->iMusicAudioComponentsNum = channels;
    // Waking builds the channels and the clip table from these fields, so both must be set by now.
    go->SetActive(true);
    return player;
}

// The clips are found by name, so tests refer to them by the three names given here.
class MusicBGMPlayerTest : public audio_test::AudioShellFixture {
protected:
    void SetUp() override {
        AudioShellFixture::SetUp();
        player_ = MakePlayer({Clip("bgm_lobby"), Clip("bgm_fight"), Clip("bgm_fever")});
        rt->Step();
    }
    // A wrong index throws instead of reading past the channels.
    cMusicPlayingUnit& Unit(std::size_t i) { return *player_->MyMusicForPlayingUnits.at(i); }
    engine::AudioSource& Src(std::size_t i) { return *Unit(i).Source(); }

    MusicBGMPlayer* player_ = nullptr;
};

// In these PlayBGM calls the arguments after the name are whether to fade in, the delay in seconds
// (-1 for none) and the fade length in seconds.
TEST_F(MusicBGMPlayerTest, shouldRefuseASixthPieceWhenEveryChannelIsTaken) {
    const char* names[] = {"bgm_lobby", "bgm_fight", "bgm_fever", "bgm_lobby", "bgm_fight"};
    for (const char* n : names) {
        player_->PlayBGM(n, true, 2.0f, 3.5f);  // the delayed ones count as reserved
    }
    rt->Step();
    ASSERT_EQ(player_->CurrentPlayingOrPrePlayingCounts, 5);
    // Remembers who holds each channel, to show that the refused piece has pushed none of them
    // out.
    std::vector<std::string> before;
    for (std::size_t i = 0; i < 5; ++i) {
        before.push_back(Unit(i).MyClipName());
    }

    engine::LogCapture log(false);
    player_->PlayBGM("bgm_fever", false, -1.0f, 0.0f);

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "PlayBGM Play 失败~ 没有可用单元~");
    EXPECT_EQ(player_->GetAFreeMusicPlayUnit(), nullptr);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Unit(i).MyClipName(), before[i]);
        EXPECT_TRUE(Unit(i).SelfUsing);
    }
}

// The event's second argument asks for the playing pieces to stop first. The old one fades out
// over 2.5 s while the new one fades in over 3.5 s on another channel.
TEST_F(MusicBGMPlayerTest, shouldFadeTheOldOutWhileTheNewFadesInWhenStoppingAllFirst) {
    player_->PlayBGM("bgm_lobby", false, -1.0f, 0.0f);
    rt->Step();
    // 0.4 is the music volume in the new save record that the fixture loads.
    ASSERT_FLOAT_EQ(Src(0).Volume(), 0.4f);

    EventManager::Call(E_StartMusicPlay("bgm_fight", true, -1.0f));

    // The flag drops as soon as the fade-out begins, yet the new piece goes to Unit(1): a channel
    // is free for reuse only once it has stopped.
    EXPECT_FALSE(Unit(0).SelfUsing);
    EXPECT_TRUE(Unit(0).bUseFadeOutCharge);
    EXPECT_FLOAT_EQ(Unit(0).fFadeTimeUsingLength, 2.5f);
    EXPECT_EQ(Unit(1).MyClipName(), "bgm_fight");
    EXPECT_TRUE(Unit(1).bUseFadeInCharge);
    EXPECT_FLOAT_EQ(Unit(1).fFadeTimeUsingLength, 3.5f);
    EXPECT_FLOAT_EQ(Unit(1).fDstVolume, 0.4f);

    rt->Step(60);  // both fade at once
    EXPECT_LT(Src(0).Volume(), 0.4f);
    EXPECT_GT(Src(1).Volume(), 0.0f);

    // 60 frames and 1.6 s make 2.6 s, after the end of the fade-out but before that of the
    // fade-in.
    rt->RunFor(1.6);  // past 2.5 s: the old one has stopped and frees its channel
    EXPECT_FALSE(Src(0).IsPlaying());
    EXPECT_TRUE(Unit(0).CouldUseAsNew());
    EXPECT_TRUE(Unit(1).bUseFadeInCharge);

    // Now 3.7 s in all, so the fade-in has ended as well and only one piece counts as playing.
    rt->RunFor(1.1);  // past 3.5 s
    EXPECT_FALSE(Unit(1).bUseFadeInCharge);
    EXPECT_FLOAT_EQ(Src(1).Volume(), 0.4f);
    EXPECT_EQ(player_->CurrentPlayingOrPrePlayingCounts, 1);
}

// Each frame moves the volume 1.35 % of the remaining way, so it nears the target without reaching
// it: after 210 frames 0.9865^210, about 0.058, is still missing. That is roughly 0.377 of 0.4,
// and the frame that ends the fade sets 0.4 exactly.
TEST_F(MusicBGMPlayerTest, shouldReachAbout94PercentByBlendingThenJumpToTheTarget) {
    player_->PlayBGM("bgm_lobby", true, -1.0f, 3.5f);
    ASSERT_FLOAT_EQ(Src(0).Volume(), 0.0f);

    int frames = 0;
    float lastBlended = 0.0f;
    // The limit of 400 frames ends the loop if the fade never finishes.
    while (Unit(0).bUseFadeInCharge && frames < 400) {
        // Read before the step, so after the loop it holds the last blended volume and not the
        // final jump.
        lastBlended = Src(0).Volume();
        rt->Step();
        ++frames;
    }
    // 3.5 s at 60 frames per second is 210 blends of 1.35 % each.
    EXPECT_NEAR(frames, 211, 1);
    EXPECT_NEAR(lastBlended / 0.4f, 0.94f, 0.01f);
    EXPECT_FLOAT_EQ(Src(0).Volume(), 0.4f);
    EXPECT_TRUE(Src(0).IsPlaying());
}

// The same piece plays on channels 0 and 2; a stop by name ends only the first match, and the copy
// goes on at full volume.
TEST_F(MusicBGMPlayerTest, shouldFadeOutOnlyTheFirstChannelOfANamedPiece) {
    player_->PlayBGM("bgm_lobby", false, -1.0f, 0.0f);
    player_->PlayBGM("bgm_fight", false, -1.0f, 0.0f);
    player_->PlayBGM("bgm_lobby", false, -1.0f, 0.0f);

    player_->StopBGM("bgm_lobby");

    EXPECT_TRUE(Unit(0).bUseFadeOutCharge);
    EXPECT_FALSE(Unit(1).bUseFadeOutCharge);
    EXPECT_FALSE(Unit(2).bUseFadeOutCharge);
    EXPECT_TRUE(Unit(2).SelfUsing);
    // Just past the 2.5 s fade-out.
    rt->RunFor(2.6);
    EXPECT_FALSE(Src(0).IsPlaying());
    EXPECT_TRUE(Src(1).IsPlaying());
    EXPECT_TRUE(Src(2).IsPlaying());
    EXPECT_FLOAT_EQ(Src(2).Volume(), 0.4f);
}

// A scene index about to be loaded, and whether the music should fade out for it.
struct SceneCase {
    int iTargetSceneIndex;
    bool bFadesOut;
};

class MusicOnSceneSwitch : public MusicBGMPlayerTest, public ::testing::WithParamInterface<SceneCase> {};

// Two channels play, so the check covers all the music and not just the first match.
TEST_P(MusicOnSceneSwitch, shouldFadeOutOnlyWhenAGameSceneIsAboutToLoad) {
    player_->PlayBGM("bgm_lobby", false, -1.0f, 0.0f);
    player_->PlayBGM("bgm_fight", false, -1.0f, 0.0f);

    EventManager::Call(E_BeforeCallLoadGameLevel(GetParam().iTargetSceneIndex));
    rt->RunFor(2.6);

    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Src(i).IsPlaying(), !GetParam().bFadesOut) << i;
        EXPECT_EQ(Unit(i).SelfUsing, !GetParam().bFadesOut) << i;
    }
}

// Indices 1 and 2 keep the music. 0 fades it out just as 3 and 7 do, so the rule is not a plain
// lower limit.
INSTANTIATE_TEST_SUITE_P(Targets, MusicOnSceneSwitch,
                         ::testing::Values(SceneCase{1, false}, SceneCase{2, false}, SceneCase{3, true},
                                           SceneCase{7, true}, SceneCase{0, true}));

// The requested speed, whether only playing channels should follow it, and the expected target and
// effect on an idle channel.
struct SpeedCase {
    float fNewSpeed;
    bool bOnlyChangePlaying;
    // Differs from the request for a negative speed: -1 becomes 0.
    float fExpectedDst;
    bool bFreeChannelChanges;
};

class MusicSpeedChange : public MusicBGMPlayerTest, public ::testing::WithParamInterface<SpeedCase> {};

// Each frame covers 7.5 % of the remaining distance, so a change from 1 to 1.5 gives 1.0375 after
// one frame. Over 1.5 s, about 90 frames, less than 0.1 % of the distance remains.
TEST_P(MusicSpeedChange, shouldBlendThePitchTowardsTheNewSpeedOverOneAndAHalfSeconds) {
    const SpeedCase& c = GetParam();
    player_->PlayBGM("bgm_lobby", false, -1.0f, 0.0f);

    EventManager::Call(E_ChangeMusicSpeed(c.fNewSpeed, c.bOnlyChangePlaying));

    EXPECT_FLOAT_EQ(Unit(0).fDstSpeed, c.fExpectedDst);
    EXPECT_FLOAT_EQ(Unit(0).fChangeSpeedTimeLenUsing, 1.5f);
    EXPECT_FLOAT_EQ(Unit(0).fChangeSpeedLerpSpeed, 0.075f);
    // Unit(1) plays nothing, so it shows whether idle channels were included.
    EXPECT_EQ(Unit(1).DoingChangeSpeed(), c.bFreeChannelChanges);

    rt->Step();
    EXPECT_FLOAT_EQ(Src(0).Pitch(), 1.0f + (c.fExpectedDst - 1.0f) * 0.075f);
    rt->RunFor(1.6);
    EXPECT_FALSE(Unit(0).DoingChangeSpeed());
    EXPECT_NEAR(Src(0).Pitch(), c.fExpectedDst, 0.01f);
    EXPECT_FLOAT_EQ(Unit(0).fDstSpeed, 1.0f);  // reset; the pitch stays where the blend left it
}

INSTANTIATE_TEST_SUITE_P(Speeds, MusicSpeedChange,
                         ::testing::Values(SpeedCase{-1.0f, false, 0.0f, true},
                                           SpeedCase{0.0f, true, 0.0f, false},
                                           SpeedCase{1.5f, true, 1.5f, false},
                                           SpeedCase{0.5f, false, 0.5f, true}));

// Changing the volume during a fade moves only its target, so nothing jumps; without a fade the
// new volume applies at once.
TEST_F(MusicBGMPlayerTest, shouldRetargetAFadeInWhenTheVolumeChangesDuringIt) {
    player_->PlayBGM("bgm_lobby", true, -1.0f, 3.5f);
    rt->Step(30);
    // Half a second into the fade, about a third of the way to 0.4.
    const float during = Src(0).Volume();

    Unit(0).ChangeVolume(0.8f);

    EXPECT_FLOAT_EQ(Src(0).Volume(), during);
    EXPECT_FLOAT_EQ(Unit(0).fDstVolume, 0.8f);
    // The whole fade length again, so the fade is over wherever it stood.
    rt->RunFor(3.5);
    EXPECT_FLOAT_EQ(Src(0).Volume(), 0.8f);

    Unit(0).ChangeVolume(0.2f);  // no fade now: at once
    EXPECT_FLOAT_EQ(Src(0).Volume(), 0.2f);
}

// A channel that plays nothing keeps its target of 1 and its source volume.
TEST_F(MusicBGMPlayerTest, shouldIgnoreVolumeChangesOfASilentChannel) {
    Unit(0).ChangeVolume(0.9f);
    EXPECT_FLOAT_EQ(Unit(0).fDstVolume, 1.0f);
    EXPECT_NE(Src(0).Volume(), 0.9f);
}

class MusicBeforeTheSaveIsLoaded : public MusicBGMPlayerTest {
protected:
    // Asked by the fixture's SetUp, so the save layer exists but has loaded no record.
    bool LoadSaveAtStart() const override { return false; }
};

// A start before the save is loaded is dropped quietly, by direct call and by event alike, and
// reserves no channel.
TEST_F(MusicBeforeTheSaveIsLoaded, shouldDoNothingAndLogNothing) {
    engine::LogCapture log(false);

    player_->PlayBGM("bgm_lobby", true, -1.0f, 3.5f);
    EventManager::Call(E_StartMusicPlay("bgm_fight", false, -1.0f));
    rt->Step();

    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(player_->CurrentPlayingOrPrePlayingCounts, 0);
    EXPECT_NE(player_->GetAFreeMusicPlayUnit(), nullptr);
    EXPECT_EQ(player_->GetAFreeMusicPlayUnit(), &Unit(0));
}

// The save is loaded here, so the missing app object alone prevents the start.
TEST_F(MusicBGMPlayerTest, shouldDoNothingWithoutTheAppObject) {
    engine::Destroy(app->gameObject());
    rt->Step();
    ASSERT_EQ(ClientApp::kInstance, nullptr);
    player_->PlayBGM("bgm_lobby", false, -1.0f, 0.0f);
    EXPECT_FALSE(Unit(0).SelfUsing);
}

// Two separate checks: the player looks the name up among its clips, while the event handler
// rejects an empty name itself. Neither takes a channel.
TEST_F(MusicBGMPlayerTest, shouldLogAnUnknownPieceAndAnEmptyEventName) {
    engine::LogCapture log(false);
    player_->PlayBGM("bgm_none", false, -1.0f, 0.0f);
    EventManager::Call(E_StartMusicPlay("", false, -1.0f));

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayBGM Play 失败~ 没有CLIP~:bgm_none"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnEventStartPlayMusic 错误 空BGM"));
    EXPECT_EQ(player_->GetSrcAudioClip(""), nullptr);
    EXPECT_FALSE(Unit(0).SelfUsing);
}

TEST_F(MusicBGMPlayerTest, shouldNotAnnounceAStartTheChannelRefused) {
    // A channel made without a source is free but cannot play.
    player_->MyMusicForPlayingUnits.insert(player_->MyMusicForPlayingUnits.begin(),
                                           std::make_unique<cMusicPlayingUnit>(nullptr));
    // Opened after the insert, so the error that the source-less unit logs when it is made is not
    // captured.
    engine::LogCapture log(false);
    player_->PlayBGM("bgm_lobby", false, -1.0f, 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayBGM 失败~%……&*（）——"));
    // The faulty unit stands first and is the one picked. Its refusal ends the start without
    // trying the five working channels behind it, and no start message is logged.
    EXPECT_FALSE(log.Contains("开始播放"));
}

// Pitch follows the game speed at the moment of the start, and volume comes from the save record
// and not from a fixed value.
TEST_F(MusicBGMPlayerTest, shouldStartAtTheGameSpeedAndTheSavedMusicVolume) {
    SetGameSpeed(0.5f);
    Record().fMusicEffectVolume = 0.7f;
    engine::LogCapture log(false);

    player_->PlayBGM("bgm_fever", false, -1.0f, 0.0f);

    EXPECT_FLOAT_EQ(Src(0).Pitch(), 0.5f);
    EXPECT_FLOAT_EQ(Src(0).Volume(), 0.7f);
    EXPECT_TRUE(Src(0).Loop());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "开始播放bgm_fever"));
}

// A waiting channel is reserved but silent, and its fade timer stays at the full 3.5 s until the
// delay is over.
TEST_F(MusicBGMPlayerTest, shouldHoldTheFadeUntilTheDelayHasRun) {
    player_->PlayBGM("bgm_fight", true, 1.0f, 3.5f);
    rt->RunFor(0.9);
    EXPECT_FLOAT_EQ(Src(0).Volume(), 0.0f);
    EXPECT_FLOAT_EQ(Unit(0).fFadeTimeUsingLength, 3.5f);
    EXPECT_TRUE(Unit(0).PlayingOrPrePlaying());

    // 1.1 s in all, past the 1 s delay.
    rt->RunFor(0.2);
    EXPECT_GT(Src(0).Volume(), 0.0f);
    EXPECT_LT(Unit(0).fFadeTimeUsingLength, 3.5f);
}

// At half speed 60 frames use up only about half of the 1 s fade; in real time it would be
// finished or nearly so.
TEST_F(MusicBGMPlayerTest, shouldCountTheFadeTimerInGameTime) {
    SetGameSpeed(0.5f);
    player_->PlayBGM("bgm_lobby", true, -1.0f, 1.0f);
    // Summed frame by frame from the same scaled step the player uses, so the expected timer does
    // not assume an exact 0.5 s.
    float gameTime = 0.0f;
    for (int i = 0; i < 60; ++i) {
        rt->Step();
        gameTime += app->TimeDltByTimeScall();  // the step the frame just ran with
    }
    // Confirms that the slower speed really applied before the timer is compared with it.
    EXPECT_LT(gameTime, 0.75f);  // a second of real time at half speed
    EXPECT_TRUE(Unit(0).bUseFadeInCharge);
    EXPECT_NEAR(Unit(0).fFadeTimeUsingLength, 1.0f - gameTime, 1e-4f);

    app->PauseGame();
    rt->Step(30);
    EXPECT_NEAR(Unit(0).fFadeTimeUsingLength, 1.0f - gameTime, 1e-4f);  // a pause holds the timer
}

using MusicBGMPlayerCreation = audio_test::AudioShellFixture;

TEST_F(MusicBGMPlayerCreation, shouldBuildChannelsAndClipTableFromTheSceneValues) {
    engine::LogCapture log(false);
    auto lobby = Clip("bgm_lobby");
    // Four entries give two usable clips: the null one is skipped, and the second bgm_lobby is
    // dropped in favour of the first. Both are logged as errors.
    MusicBGMPlayer* player = MakePlayer({lobby, nullptr, Clip("bgm_lobby", 3.0f), Clip("bgm_fight")}, 0);

    EXPECT_EQ(MusicBGMPlayer::kInstance, player);
    // A channel count of 0 falls back to 5.
    EXPECT_EQ(player->MyMusicForPlayingUnits.size(), 5u);
    EXPECT_EQ(player->kDicSrcMusicClip.size(), 2u);
    EXPECT_EQ(player->GetSrcAudioClip("bgm_lobby"), lobby);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnInitDicSrcMusicClip $%^&"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnInitDicSrcMusicClip 重复:bgm_lobby"));

    engine::Transform* section = player->kMyUsingObjectTransSectionTrans.Get();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->Parent(), player->transform());
    // Tests the prefix only, since the rest of the name is not fixed here.
    EXPECT_EQ(section->gameObject()->Name().rfind("MusicSection_", 0), 0u);
    EXPECT_EQ(section->gameObject()->GetComponents<engine::AudioSource>().size(), 5u);
    for (const auto& unit : player->MyMusicForPlayingUnits) {
        EXPECT_TRUE(unit->Source()->Loop());
        EXPECT_FALSE(unit->Source()->PlayOnAwake());
    }

    engine::Destroy(player->gameObject());
    rt->Step();
    // The static pointer is cleared with the player, so no later user finds a destroyed one.
    EXPECT_EQ(MusicBGMPlayer::kInstance, nullptr);
}

// A count of 7 is only warned about, not cut down to 5.
TEST_F(MusicBGMPlayerCreation, shouldKeepALargeChannelCountWithAWarning) {
    engine::LogCapture log(false);
    MusicBGMPlayer* player = MakePlayer({Clip("bgm_lobby")}, 7);
    EXPECT_EQ(player->MyMusicForPlayingUnits.size(), 7u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "OnInitAudioComponents 数量好多~~￥%……&"));
}

// Needs no runtime: every call must get by without a source, the start has to fail, and an update
// must leave the delay at -1.
TEST(MusicPlayingUnit, shouldLogAndStayInertWithoutASource) {
    engine::LogCapture log(false);
    cMusicPlayingUnit unit(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cMusicPlayingUnit 构造错误~！"));
    EXPECT_FALSE(unit.PlayMusic(Clip("bgm_lobby"), 1.0f, 1.0f, false, 0.0f, -1.0f, 0.0f));
    EXPECT_EQ(unit.MyClipName(), "");
    EXPECT_FALSE(unit.IsPlaying());
    unit.OnUpdateThisUnit(0.1f);
    EXPECT_FLOAT_EQ(unit.fDelayTimeUse, -1.0f);
}

}  // namespace
