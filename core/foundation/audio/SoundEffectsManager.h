// One-shot sound effects at world positions: each sound is a pooled object with an audio source and a
// life timer that goes back to the pool when its clip has played. The same clip cannot start twice
// within a short interval, and sounds can follow bullet time with their pitch.
#pragma once

#include "core/foundation/pools/ObjectPoolUnitReturnHelper_SoundEffect.h"
#include "core/foundation/pools/SimpleGameObjPoolDstDynamicalT.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipField.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class SoundEffectUnitSpeedAnnouncer;

class SoundEffectsManager : public SimpleGameObjPoolDstDynamicalT<ObjectPoolUnitReturnHelper_SoundEffect> {
public:
    static constexpr const char* cstrMyUsingObjectTransSection = "SoundUsingSection";
    static constexpr const char* cstrMySrcHosterName = "SoundEffectHoster";
    static constexpr const char* cstrMyPoolName = "SoundEffectsObjectPool";

    static inline SoundEffectsManager* kInstance = nullptr;  // cleared when the manager goes

    std::string TypeName() const override { return "SoundEffectsManager"; }

    // The source that plays it, or none.
    engine::AudioSource* PlaySingleSoundEffect(const std::string& _kName,
                                               const engine::Vec3& _kWorldDstPostion, float _fPointedVolume,
                                               float _fLength2Delete);
    // The callback form other parts are handed: a name and a position, saved volume, the clip's own life.
    static void PlaySoundEffect_NamePos(const std::string& _kSoundEffectName,
                                        const engine::Vec3& _kWorldPostion);
    std::shared_ptr<const engine::AudioClip> GetSrcAudioClip(const std::string& _kKey) const;
    // False while the same clip started less than fSameSoundClipPlayInterval ago (real time).
    bool ChargePlayIntervalSatified(const std::string& _kName);

    SoundEffectUnitSpeedAnnouncer* DoAddSoundEffectUnitSpeedAnnouncer(
        ObjectPoolUnitReturnHelper_SoundEffect* _kScriptSrc);
    void HandleAddTimeScaleChangedAnnouncer(ObjectPoolUnitReturnHelper_SoundEffect* _kScriptSrc);
    void DeleteExistTimeScaleChangedAnnouncer(ObjectPoolUnitReturnHelper_SoundEffect* _kScriptSrc);

    engine::Ref<engine::Transform> kMyUsingObjectTransSectionTrans;       // where sounds play
    std::vector<std::shared_ptr<const engine::AudioClip>> kSrcAudioClip;  // set in the scene
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> kDicSrcAudioClip;
    engine::Ref<engine::GameObject> kPrefabSrcGB;         // the sound object template, built at start
    bool bIfSpeedDownWhenBulletTime = false;              // set in the scene
    float fSameSoundClipPlayInterval = 0.075f;            // seconds
    std::map<std::string, float> kDicSoundPlayTimeStamp;  // real time of the last start of each clip

    SB_COMPONENT(SoundEffectsManager, kSrcAudioClip, bIfSpeedDownWhenBulletTime, fSameSoundClipPlayInterval)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloneSingleObj2Do(engine::GameObject* _objIn) override;

private:
    void OnInitDicSrcAudioClip();
    // The sound object template, parked inactive under the sound node; false when it cannot be made.
    bool CreateSrcHoster();
    engine::Transform* UsingSection();
    void OnBeforeCallLoadScene();
};
