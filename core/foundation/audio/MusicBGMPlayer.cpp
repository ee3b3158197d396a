/*
 * Plays named music clips on a list of channels built once in Awake. A request from the bus or a
 * direct call looks its clip up in the name map, takes the first free channel and hands it the
 * delay, fade and volume. Update then steps the channels each frame, while stop and speed requests
 * only tell a channel what to change and over how long. Requests need the app object and a
 * finished save load.
 */
#include "core/foundation/audio/MusicBGMPlayer.h"

#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefineApp.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

using namespace EventDefine;

void MusicBGMPlayer::Awake() {
    kInstance = this;
    // The order matters: the channels put their audio sources on the node made here, and the
    // handlers come last because they use the clip map and the channels.
    CreateUsingSection();
    OnInitDicSrcMusicClip();
    OnInitAudioComponents();

    AddRegeistID<E_StartMusicPlay>([this](E_StartMusicPlay e) {
        // The old music gets a 2.5 s fade-out and the new one a 3.5 s fade-in, so with a delay of
        // 0 the two overlap on different channels.
        if (e.bStopAllFirst) {
            StopBGM("");
        }
        // Only logged here; PlayBGM itself turns an empty name away. A stop asked for above has
        // already been given by then.
        if (e.kBGM.empty()) {
            engine::Log::Error("OnEventStartPlayMusic 错误 空BGM");
        }
        PlayBGM(e.kBGM, true, e.fDelay, cfEventFadeInTimeLen);
    });
    AddRegeistID<E_StopMusicPlay>([this](E_StopMusicPlay e) { StopBGM(e.kBGM); });
    AddRegeistID<E_BeforeCallLoadGameLevel>([this](E_BeforeCallLoadGameLevel e) {
        // Going from lobby 1 to lobby 2 keeps the music; another target, such as index 3, fades
        // out every channel.
        if (!GameSceneManager::IfIndexLobby(e.iTargetSceneIndex)) {
            StopBGM("");
        }
    });
    AddRegeistID<E_ChangeMusicSpeed>([this](E_ChangeMusicSpeed e) {
        // Negative speeds become 0, so -0.5 is passed on as 0.
        ChangeMusicSpeed(std::max(e.fNewSpeed, 0.0f), e.bOnlyChangePlaying);
    });
}

void MusicBGMPlayer::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    // A newer player may have taken the slot in its own Awake; its entry must stay.
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void MusicBGMPlayer::CreateUsingSection() {
    engine::GameObject* section = engine::GameObject::Create(cstrMyUsingObjectTransSection, transform());
    if (!section) {
        engine::Log::Error("MyUsingObjectTransSectionTrans 创建失败~！");
        return;
    }
    section->transform()->SetLocalPosition(engine::Vec3(0.0f));
    // A per-run suffix keeps the node apart from one left by an earlier player.
    const std::int64_t suffix = engine::WallClock::Current().UtcNow().Ticks() % 10000;
    // Ticks ending in 1234 give the suffix _1234, and ticks ending in 0042 give _42.
    section->SetName(section->Name() + "_" + std::to_string(suffix));
    kMyUsingObjectTransSectionTrans = section->transform();
}

void MusicBGMPlayer::OnInitDicSrcMusicClip() {
    kDicSrcMusicClip.clear();
    for (const auto& clip : kSrcMusicClip) {
        if (!clip) {
            engine::Log::Error("OnInitDicSrcMusicClip $%^&");
            continue;
        }
        // The first clip of a name wins; later ones are logged and cannot be reached by name.
        if (kDicSrcMusicClip.count(clip->name) > 0) {
            engine::Log::Error("OnInitDicSrcMusicClip 重复:" + clip->name);
            continue;
        }
        kDicSrcMusicClip.emplace(clip->name, clip);
    }
}

void MusicBGMPlayer::OnInitAudioComponents() {
    // Zero or a negative count becomes 5. A larger one, such as 8, is only warned about and still
    // used.
    if (iMusicAudioComponentsNum <= 0) {
        iMusicAudioComponentsNum = ciDefaultMusicAudioComponentsNum;
    } else if (iMusicAudioComponentsNum > ciDefaultMusicAudioComponentsNum) {
        engine::Log::Warning("OnInitAudioComponents 数量好多~~￥%……&");
    }
    // The sources have to go before the units are cleared, since the units are the way to find
    // them; otherwise they would stay on the node.
    for (const auto& unit : MyMusicForPlayingUnits) {
        if (unit && unit->Source()) {
            engine::Destroy(unit->Source());
        }
    }
    MyMusicForPlayingUnits.clear();
    engine::Transform* section = kMyUsingObjectTransSectionTrans.Get();
    for (std::int32_t i = 0; i < iMusicAudioComponentsNum; ++i) {
        // Without the node the channels are still made, each with a null source.
        engine::AudioSource* src =
            section ? section->gameObject()->AddComponent<engine::AudioSource>() : nullptr;
        MyMusicForPlayingUnits.push_back(std::make_unique<cMusicPlayingUnit>(src));
    }
}

void MusicBGMPlayer::Update() {
    CurrentPlayingOrPrePlayingCounts = 0;
    if (MyMusicForPlayingUnits.empty()) {
        return;
    }
    const float dt = ClientApp::TimeDltByTimeScall();
    for (const auto& unit : MyMusicForPlayingUnits) {
        if (!unit) {
            engine::Log::Error("MusicBGMPlayer 存在空~~");
            continue;
        }
        unit->OnUpdateThisUnit(dt);
        // Asked after the channel's own step, so the count shows the state at the end of this
        // update.
        if (unit->PlayingOrPrePlaying()) {
            ++CurrentPlayingOrPrePlayingCounts;
        }
    }
}

void MusicBGMPlayer::PlayBGM(const std::string& _kBGM, bool _bFadeIn, float _fDelay, float _fFadeInTimeLen) {
    const SaveLoadData* saveLayer = SaveLoadData::kInstance;
    // Requests made too early are dropped without a log and not queued; the caller has to ask
    // again once the save is loaded.
    if (!ClientApp::kInstance || !saveLayer || !saveLayer->LoadFinished() || !saveLayer->MyGameSaveData() ||
        _kBGM.empty()) {
        return;
    }
    const cGameSaveData& save = *saveLayer->MyGameSaveData();
    auto clip = GetSrcAudioClip(_kBGM);
    if (!clip) {
        engine::Log::Error("PlayBGM Play 失败~ 没有CLIP~:" + _kBGM);
        return;
    }
    cMusicPlayingUnit* unit = GetAFreeMusicPlayUnit();
    if (!unit) {
        engine::Log::Error("PlayBGM Play 失败~ 没有可用单元~");
        return;
    }
    if (!unit->PlayMusic(clip, save.fMusicEffectVolume, ClientApp::CurrentTimeScall(), _bFadeIn,
                         _fFadeInTimeLen, _fDelay, 0.0f)) {
        // A refused start is not announced as started.
        engine::Log::Error("PlayBGM 失败~%……&*（）——");
        return;
    }
    engine::Log::Info("开始播放" + _kBGM);
}

void MusicBGMPlayer::StopBGM(const std::string& _kBGM) {
    for (const auto& unit : MyMusicForPlayingUnits) {
        if (!unit) {
            continue;
        }
        if (_kBGM.empty()) {
            unit->StopMusic(true, cfStopFadeOutTimeLen);
        } else if (unit->MyClipName() == _kBGM) {
            // A named stop ends at the first channel with that clip, in creation order. An unknown
            // name changes nothing.
            unit->StopMusic(true, cfStopFadeOutTimeLen);
            return;
        }
    }
}

void MusicBGMPlayer::ChangeMusicSpeed(float _fDstSpeed, bool _bOnlyChangePlaying) {
    for (const auto& unit : MyMusicForPlayingUnits) {
        if (!unit || (_bOnlyChangePlaying && !unit->IsPlaying())) {
            continue;
        }
        unit->ChangeSpeed(_fDstSpeed, true, cfChangeSpeedTimeLen, cfChangeSpeedLerpSpeed);
    }
}

std::shared_ptr<const engine::AudioClip> MusicBGMPlayer::GetSrcAudioClip(const std::string& _kKey) const {
    if (_kKey.empty()) {
        return nullptr;
    }
    auto it = kDicSrcMusicClip.find(_kKey);
    return it == kDicSrcMusicClip.end() ? nullptr : it->second;
}

cMusicPlayingUnit* MusicBGMPlayer::GetAFreeMusicPlayUnit() const {
    for (const auto& unit : MyMusicForPlayingUnits) {
        if (unit && unit->CouldUseAsNew()) {
            return unit.get();
        }
    }
    // Null when every channel is taken; PlayBGM then refuses the new clip rather than cutting off
    // a running one.
    return nullptr;
}
