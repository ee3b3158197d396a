/*
 * Plays short sounds by name on pooled clones of one inactive template object. Start builds the
 * clip map and the template, then registers the bus handlers and lets the pool base start. A play
 * request passes the save check, the repeat interval and the clip lookup before it takes a clone,
 * which is then set up, placed and activated for a limited time. With bIfSpeedDownWhenBulletTime
 * set, a clone also carries a follower component that is given the app's time scale. Before a
 * scene load the units in use are sent back to the pool.
 */
#include "core/foundation/audio/SoundEffectsManager.h"

#include "core/app/ClientApp.h"
#include "core/app/SoundEffectUnitSpeedAnnouncer.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefineApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace EventDefine;

void SoundEffectsManager::Awake() {
    SimpleGameObjPoolDstDynamicalT::Awake();
    kInstance = this;
}

void SoundEffectsManager::OnDestroy() {
    SimpleGameObjPoolDstDynamicalT::OnDestroy();
    // Leaves the slot alone when another manager has taken it since.
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void SoundEffectsManager::Start() {
    UseDynamicalTypeT = true;
    ObjPoolName = cstrMyPoolName;
    OnInitDicSrcAudioClip();
    // Without the template there is nothing to clone, so no handlers are registered; the pool base
    // is started either way.
    if (CreateSrcHoster()) {
        AddRegeistID<E_PlaySingleSoundEffect>([this](E_PlaySingleSoundEffect e) {
            PlaySingleSoundEffect(e.kName, e.kWorldDstPostion, e.fPointedVolume, e.fLength2Delete);
        });
        // Unlike the music, this ignores the target scene: effects are cut off on the way to a
        // lobby too.
        AddRegeistID<E_BeforeCallLoadGameLevel>(
            [this](E_BeforeCallLoadGameLevel) { OnBeforeCallLoadScene(); });
    }
    SimpleGameObjPoolDstDynamicalT::Start();
}

void SoundEffectsManager::OnInitDicSrcAudioClip() {
    kDicSrcAudioClip.clear();
    for (const auto& clip : kSrcAudioClip) {
        if (!clip) {
            continue;
        }
        // The first clip of a name is kept and later ones are skipped with a warning.
        if (kDicSrcAudioClip.count(clip->name) > 0) {
            engine::Log::Warning("Audio clip 重复:" + clip->name);
            continue;
        }
        kDicSrcAudioClip.emplace(clip->name, clip);
    }
}

bool SoundEffectsManager::CreateSrcHoster() {
    engine::GameObject* hoster = engine::GameObject::Create(cstrMySrcHosterName, UsingSection());
    if (!hoster) {
        engine::Log::Error("SoundEffectHoster error 1");
        return false;
    }
    hoster->AddComponent<engine::AudioSource>();
    hoster->AddComponent<ObjectPoolUnitReturnHelper_SoundEffect>();
    // The template stays inactive so that it makes no sound itself; PlaySingleSoundEffect asks the
    // pool for clones by the template's name.
    hoster->SetActive(false);
    kPrefabSrcGB = hoster;
    kSrcEffectGameObjects.push_back(hoster);
    return true;
}

// Makes the node on first need and again whenever the reference has become empty, so a null result
// means that creation failed.
engine::Transform* SoundEffectsManager::UsingSection() {
    if (engine::Transform* t = kMyUsingObjectTransSectionTrans.Get()) {
        return t;
    }
    engine::GameObject* section = engine::GameObject::Create(cstrMyUsingObjectTransSection, transform());
    if (!section) {
        engine::Log::Error("MyUsingObjectTransSectionTrans 创建失败~！");
        return nullptr;
    }
    section->transform()->SetLocalPosition(engine::Vec3(0.0f));
    kMyUsingObjectTransSectionTrans = section->transform();
    return section->transform();
}

std::shared_ptr<const engine::AudioClip> SoundEffectsManager::GetSrcAudioClip(
    const std::string& _kKey) const {
    if (_kKey.empty()) {
        return nullptr;
    }
    auto it = kDicSrcAudioClip.find(_kKey);
    return it == kDicSrcAudioClip.end() ? nullptr : it->second;
}

// Limits how often one name may play, measured in real time. The stamp moves only when a request
// is accepted, so refused ones do not lengthen the wait: with an interval of 0.1 s and a play at
// 10.00, a request at 10.05 is refused and one at 10.12 is accepted.
bool SoundEffectsManager::ChargePlayIntervalSatified(const std::string& _kName) {
    if (_kName.empty()) {
        return false;
    }
    const float now = engine::Time::RealtimeSinceStartup();
    auto it = kDicSoundPlayTimeStamp.find(_kName);
    if (it != kDicSoundPlayTimeStamp.end() && now - it->second < fSameSoundClipPlayInterval) {
        return false;
    }
    // Stamped before the clip is looked up, so an unknown name is held back by the interval as
    // well, and so is its error log.
    kDicSoundPlayTimeStamp[_kName] = now;
    return true;
}

// Returns the audio source of the clone now playing, or null when the request was refused. The
// clone is pooled and used again for other sounds, so the caller should not count on the source
// for longer than this effect lasts.
engine::AudioSource* SoundEffectsManager::PlaySingleSoundEffect(const std::string& _kName,
                                                                const engine::Vec3& _kWorldDstPostion,
                                                                float _fPointedVolume,
                                                                float _fLength2Delete) {
    const SaveLoadData* saveLayer = SaveLoadData::kInstance;
    if (!saveLayer || !saveLayer->LoadFinished() || !saveLayer->MyGameSaveData()) {
        return nullptr;
    }
    // Only logged here; the interval check below refuses the empty name.
    if (_kName.empty()) {
        engine::Log::Error("音效名字为空~！");
    }
    if (!ChargePlayIntervalSatified(_kName)) {
        return nullptr;
    }
    auto clip = GetSrcAudioClip(_kName);
    if (!clip) {
        engine::Log::Error("没有在池内找到~！");
        return nullptr;
    }
    engine::GameObject* clone = PopCacheGameObjByStrKey(cstrMySrcHosterName);
    if (!clone) {
        engine::Log::Error("PlaySingleSoundEffect error 1");
        return nullptr;
    }
    auto* unit = clone->GetComponent<ObjectPoolUnitReturnHelper_SoundEffect>();
    // A clone without the helper cannot be given a clip or a lifetime, so it is destroyed instead
    // of used.
    if (!unit) {
        engine::Destroy(clone);
        engine::Log::Error("PlaySingleSoundEffect error 2");
        return nullptr;
    }
    OnSuccessfullyTriggered(unit);

    // Zero counts as not given: 0.4 is used as it is, while 0 and -1 both take the saved effect
    // volume.
    const float volume =
        _fPointedVolume > 0.0f ? _fPointedVolume : saveLayer->MyGameSaveData()->fSoundEffectVolume;
    unit->SetMyParemeters(clip, volume, 1.0f, false);
    // The parent is set before the position so that the move under the node cannot shift the
    // sound, and both come before activation so that it starts in the right place.
    clone->transform()->SetParent(UsingSection());
    clone->transform()->SetPosition(_kWorldDstPostion);
    // A negative length means the clip's own plus one second: -1 with a 2.5 s clip gives 3.5 s. A
    // length of 0 is passed on as given.
    unit->ActivateSelf(_fLength2Delete >= 0.0f ? _fLength2Delete : clip->length + 1.0f);

    // Decided at each play, because a reused clone may still carry a follower from a time when the
    // flag was set.
    if (bIfSpeedDownWhenBulletTime) {
        HandleAddTimeScaleChangedAnnouncer(unit);
    } else {
        DeleteExistTimeScaleChangedAnnouncer(unit);
    }
    return unit->MyUsingAudioSrc.Get();
}

void SoundEffectsManager::PlaySoundEffect_NamePos(const std::string& _kSoundEffectName,
                                                  const engine::Vec3& _kWorldPostion) {
    if (!_kSoundEffectName.empty() && kInstance) {
        // The two -1 values select the saved volume and the clip's own length.
        kInstance->PlaySingleSoundEffect(_kSoundEffectName, _kWorldPostion, -1.0f, -1.0f);
    }
}

void SoundEffectsManager::OnCloneSingleObj2Do(engine::GameObject* _objIn) {
    // With the flag set, a new clone gets its follower here, and later plays find it in the slot.
    if (!bIfSpeedDownWhenBulletTime || !_objIn) {
        return;
    }
    DoAddSoundEffectUnitSpeedAnnouncer(_objIn->GetComponent<ObjectPoolUnitReturnHelper_SoundEffect>());
}

SoundEffectUnitSpeedAnnouncer* SoundEffectsManager::DoAddSoundEffectUnitSpeedAnnouncer(
    ObjectPoolUnitReturnHelper_SoundEffect* _kScriptSrc) {
    if (!_kScriptSrc) {
        return nullptr;
    }
    auto held = _kScriptSrc->AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer
                    .As<SoundEffectUnitSpeedAnnouncer>();
    // Reusing the held follower keeps a clone at one, however often it is played.
    if (SoundEffectUnitSpeedAnnouncer* follower = held.Get()) {
        return follower;
    }
    auto* follower = _kScriptSrc->gameObject()->AddComponent<SoundEffectUnitSpeedAnnouncer>();
    // The slot is how later calls find the follower, and the hook is set with it so that it is
    // there before the clone goes back to the pool.
    _kScriptSrc->AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer = follower;
    _kScriptSrc->OnReturn2Pool2DoInAdditionalParemeter = &SoundEffectsManager::OnBeforeObjectReturn2Pool2Do;
    return follower;
}

void SoundEffectsManager::HandleAddTimeScaleChangedAnnouncer(
    ObjectPoolUnitReturnHelper_SoundEffect* _kScriptSrc) {
    if (!_kScriptSrc || !_kScriptSrc->gameObject()) {
        return;
    }
    SoundEffectUnitSpeedAnnouncer* follower = DoAddSoundEffectUnitSpeedAnnouncer(_kScriptSrc);
    if (!follower) {
        return;
    }
    // Set again at every play, since a reused clone may hold the speed of its last use. A sound
    // started at time scale 0.5 is given 0.5 from the start.
    follower->SetDirectlyStartSpeedPer(ClientApp::CurrentTimeScall());
    follower->RegeistOrRemoveBulletTimeTriggered(true);
}

void SoundEffectsManager::DeleteExistTimeScaleChangedAnnouncer(
    ObjectPoolUnitReturnHelper_SoundEffect* _kScriptSrc) {
    if (!_kScriptSrc) {
        return;
    }
    if (engine::Component* follower =
            _kScriptSrc->AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer.Get()) {
        engine::Destroy(follower);
        // Emptied so that the next request adds a new follower instead of finding the destroyed
        // one.
        _kScriptSrc->AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer.Reset();
    }
}

// Runs inside the bus call, so the units have been told to return before the sender of the event
// goes on.
void SoundEffectsManager::OnBeforeCallLoadScene() {
    if (MyUsingEffects.empty()) {
        return;
    }
    for (const auto& ref : MyUsingEffects) {
        ObjectPoolUnitReturnHelper_SoundEffect* unit = ref.Get();
        if (!unit) {
            engine::Log::Warning("sound UNIT 不应该存在空的~");
            continue;
        }
        // Units already back in the pool are skipped, so none is returned twice.
        if (!unit->InPool) {
            unit->ForceReturnSelfRightNow();
        }
    }
    MyUsingEffects.clear();
    MyUsingEffectsCache.clear();
}
