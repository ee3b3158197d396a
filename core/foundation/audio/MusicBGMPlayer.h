// The background music: named clips on a few looping channels that start after a delay, fade in and
// out and change speed gradually. Started and stopped by bus events or direct calls; every channel
// fades out when a game scene is about to load.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "core/foundation/audio/cMusicPlayingUnit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipField.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class MusicBGMPlayer : public EventIDDestroierAndRecorder {
public:
    static constexpr const char* cstrMyUsingObjectTransSection = "MusicSection";
    static constexpr std::int32_t ciDefaultMusicAudioComponentsNum = 5;
    static constexpr float cfStopFadeOutTimeLen = 2.5f;
    static constexpr float cfChangeSpeedTimeLen = 1.5f;
    static constexpr float cfChangeSpeedLerpSpeed = 0.075f;
    static constexpr float cfEventFadeInTimeLen = 3.5f;

    static inline MusicBGMPlayer* kInstance = nullptr;  // cleared when the player goes

    std::string TypeName() const override { return "MusicBGMPlayer"; }

    void PlayBGM(const std::string& _kBGM, bool _bFadeIn, float _fDelay, float _fFadeInTimeLen);
    void StopBGM(const std::string& _kBGM);
    void ChangeMusicSpeed(float _fDstSpeed, bool _bOnlyChangePlaying);
    std::shared_ptr<const engine::AudioClip> GetSrcAudioClip(const std::string& _kKey) const;
    cMusicPlayingUnit* GetAFreeMusicPlayUnit() const;

    engine::Ref<engine::Transform> kMyUsingObjectTransSectionTrans;       // carries the channels' sources
    std::vector<std::shared_ptr<const engine::AudioClip>> kSrcMusicClip;  // set in the scene
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> kDicSrcMusicClip;
    std::int32_t iMusicAudioComponentsNum = ciDefaultMusicAudioComponentsNum;
    std::vector<std::unique_ptr<cMusicPlayingUnit>> MyMusicForPlayingUnits;  // in creation order
    std::int32_t CurrentPlayingOrPrePlayingCounts = 0;                       // counted every frame
    std::string cStrDefaultLobbyBGMName;
    std::string cStrDefaultLevelFightingBGMName;
    std::string cStrDefaultFeverTimeBGMName;

    SB_COMPONENT(MusicBGMPlayer, kSrcMusicClip, iMusicAudioComponentsNum, cStrDefaultLobbyBGMName,
                 cStrDefaultLevelFightingBGMName, cStrDefaultFeverTimeBGMName)

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateUsingSection();
    void OnInitDicSrcMusicClip();
    void OnInitAudioComponents();
};
