/*
 * Builds an inactive scene object from JSON and checks that the music and sound managers get their
 * clip lists resolved by name from the game's own audio content. Both component types are
 * registered first, so that the reader can create them from their type names. The components are
 * then inspected directly, without a frame being run.
 */
#include "core/foundation/audio/MusicBGMPlayer.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "engine/content/DocumentReader.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioManagersContentTest, shouldReadClipListsByNameFromTheShippedClips) {
    engine::ComponentRegistry::Register<MusicBGMPlayer>();
    engine::ComponentRegistry::Register<SoundEffectsManager>();
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    engine::DocumentReader reader("audio.json");
    auto roots = reader.BuildScene(nlohmann::json::parse(R"({"objects": [{"name": "Audio", "active": false,
        "components": [
          {"type": "MusicBGMPlayer", "kSrcMusicClip": ["bgm_lobby", "bgm_fight"], "cStrDefaultLobbyBGMName": "bgm_lobby"},
          {"type": "SoundEffectsManager", "kSrcAudioClip": ["ui_click", "nope"]}]}]})"));
    ASSERT_EQ(roots.size(), 1u);
    auto* music = roots[0]->GetComponent<MusicBGMPlayer>();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->kSrcMusicClip.size(), 2u);
    ASSERT_TRUE(music->kSrcMusicClip[1]);
    EXPECT_EQ(music->kSrcMusicClip[1]->name, "bgm_fight");
    EXPECT_EQ(music->cStrDefaultLobbyBGMName, "bgm_lobby");
    auto* sfx = roots[0]->GetComponent<SoundEffectsManager>();
    ASSERT_EQ(sfx->kSrcAudioClip.size(), 2u);
    EXPECT_TRUE(sfx->kSrcAudioClip[0]);
    // The slot itself is kept, so the list still has two entries and later indices do not shift.
    EXPECT_FALSE(sfx->kSrcAudioClip[1]) << "an unknown clip name stays empty";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no clip named 'nope'"));
}

}  // namespace
