/*
 * Runs the sound effects manager inside the app shell, from its start step to its removal. A sound
 * is requested by name, by event or through the static callback form; the manager checks the name
 * and the repeat interval, takes an object from its pool and lists it in MyUsingEffects until its
 * life ends or a scene is about to load. The fixture fills the manager's fields before it starts,
 * and derived fixtures override small virtual hooks to start without a loaded save or with sounds
 * that follow bullet time.
 */
#include "core/app/SoundEffectUnitSpeedAnnouncer.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/core/foundation/audio/AudioShellFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;

std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float length) {
    return std::make_shared<const engine::AudioClip>(engine::AudioClip{name, length, ""});
}

class SoundEffectsFixture : public audio_test::AudioShellFixture {
protected:
    // The manager is added to an inactive object so that its clips and bullet time setting are in
    // place before it starts. Log capture begins just before activation, so startLog holds the
    // messages of the start step. The hook is read here and not in a constructor, where a derived
    // override would not yet apply.
    void SetUp() override {
        AudioShellFixture::SetUp();
        app->gameObject()->SetTag("AppSection");
        engine::GameObject* go = engine::GameObject::Create("SoundEffectsManager");
        go->SetActive(false);
        mgr = go->AddComponent<SoundEffectsManager>();
        // The list holds a null entry and a repeated name on purpose; the start test checks how
        // both are handled.
        mgr->kSrcAudioClip = {Clip("ui_click", 0.06f), Clip("sfx_bomb", 1.2f), nullptr,
                              Clip("ui_click", 0.5f)};
        mgr->bIfSpeedDownWhenBulletTime = SpeedDownWhenBulletTime();
        startLog = std::make_unique<engine::LogCapture>(false);
        go->SetActive(true);
        rt->Step();
    }
    virtual bool SpeedDownWhenBulletTime() const { return false; }

    // Source and helper sit on the same pooled object. A null source passes through as null, so a
    // refused play shows up in the caller's ASSERT_NE instead of crashing here.
    static ObjectPoolUnitReturnHelper_SoundEffect* UnitOf(engine::AudioSource* src) {
        return src ? src->GetComponent<ObjectPoolUnitReturnHelper_SoundEffect>() : nullptr;
    }
    // A volume of -1 selects the saved volume, and a life of -1 selects the clip length plus one
    // second.
    engine::AudioSource* Play(const std::string& name, float volume = -1.0f, float life = -1.0f) {
        return mgr->PlaySingleSoundEffect(name, engine::Vec3(1.0f, 2.0f, 3.0f), volume, life);
    }

    SoundEffectsManager* mgr = nullptr;
    std::unique_ptr<engine::LogCapture> startLog;  // what the start step logged
};

TEST_F(SoundEffectsFixture, shouldBuildTheTemplateAndPoolAtStart) {
    EXPECT_EQ(SoundEffectsManager::kInstance, mgr);
    EXPECT_EQ(mgr->ObjPoolName, "SoundEffectsObjectPool");
    ASSERT_TRUE(mgr->kPrefabSrcGB);
    EXPECT_EQ(mgr->kPrefabSrcGB->Name(), "SoundEffectHoster");
    EXPECT_FALSE(mgr->kPrefabSrcGB->ActiveSelf());
    EXPECT_EQ(mgr->kPrefabSrcGB->transform()->Parent(), mgr->kMyUsingObjectTransSectionTrans.Get());
    EXPECT_EQ(mgr->kMyUsingObjectTransSectionTrans->gameObject()->Name(), "SoundUsingSection");
    EXPECT_TRUE(mgr->InitedPool);
    // Four entries leave two names: the null is skipped and the second ui_click is dropped with a
    // warning.
    EXPECT_EQ(mgr->kDicSrcAudioClip.size(), 2u);
    EXPECT_FLOAT_EQ(mgr->GetSrcAudioClip("ui_click")->length, 0.06f);  // the first of a name wins
    EXPECT_TRUE(startLog->Contains(engine::LogLevel::Warning, "Audio clip 重复:ui_click"));
    EXPECT_TRUE(
        startLog->Contains(engine::LogLevel::Info, "EffectsManager 创建对象池成功:SoundEffectsObjectPool"));
}

TEST_F(SoundEffectsFixture, shouldClearTheInstanceAndItsHandlersWhenItGoes) {
    engine::Destroy(mgr->gameObject());
    rt->Step();
    // Both the instance pointer and the event handler have to go, because either one would lead a
    // later request to a destroyed object.
    EXPECT_EQ(SoundEffectsManager::kInstance, nullptr);
    EXPECT_EQ(EventManager::ListenerCount<E_PlaySingleSoundEffect>(), 0u);
    SoundEffectsManager::PlaySoundEffect_NamePos("ui_click", engine::Vec3(0.0f));  // no manager: nothing
}

TEST_F(SoundEffectsFixture, shouldRefuseTheSameClipWithinTheIntervalAndAllowItAfter) {
    ASSERT_NE(Play("ui_click"), nullptr);
    rt->Step(3);  // 0.05 s
    engine::LogCapture log(false);
    // The refusal is silent, unlike a bad name, which logs an error.
    EXPECT_EQ(Play("ui_click"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_NE(Play("sfx_bomb"), nullptr);  // another clip has its own stamp
    rt->Step(3);                           // 0.1 s after the first
    // Six steps make 0.1 s since the first play but only 0.05 s since the refused one. The play
    // succeeds, so a refused request does not renew the stamp.
    EXPECT_NE(Play("ui_click"), nullptr);
}

struct VolumeCase {
    float fPointedVolume;
    float fVolume;
};

class SoundEffectsVolume : public SoundEffectsFixture, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SoundEffectsVolume, shouldPlayAtTheGivenVolumeOrTheSavedOne) {
    engine::AudioSource* src = Play("sfx_bomb", GetParam().fPointedVolume);
    ASSERT_NE(src, nullptr);
    EXPECT_FLOAT_EQ(src->Volume(), GetParam().fVolume);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FALSE(src->Loop());
    EXPECT_FLOAT_EQ(src->Pitch(), 1.0f);
}

// Zero counts as not given, just like -1: both fall back to the saved 0.5, so a caller cannot ask
// for silence this way.
INSTANTIATE_TEST_SUITE_P(Volumes, SoundEffectsVolume,
                         ::testing::Values(VolumeCase{-1.0f, 0.5f}, VolumeCase{0.0f, 0.5f},
                                           VolumeCase{0.8f, 0.8f}));

TEST_F(SoundEffectsFixture, shouldPlaceTheSoundUnderItsSectionAtThePosition) {
    // Goes through the event rather than the method, which also proves that the manager subscribed
    // at its start.
    EventManager::Call(E_PlaySingleSoundEffect("ui_click", engine::Vec3(4.0f, 5.0f, 6.0f), -1.0f, -1.0f));
    ASSERT_EQ(mgr->MyUsingEffects.size(), 1u);
    ObjectPoolUnitReturnHelper_SoundEffect* unit = mgr->MyUsingEffects.front().Get();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->transform()->Parent(), mgr->kMyUsingObjectTransSectionTrans.Get());
    EXPECT_EQ(unit->transform()->Position(), engine::Vec3(4.0f, 5.0f, 6.0f));
    EXPECT_TRUE(unit->gameObject()->ActiveSelf());
}

TEST_F(SoundEffectsFixture, shouldReturnTheObjectAClipLengthAndASecondAfterTheStart) {
    ObjectPoolUnitReturnHelper_SoundEffect* unit = UnitOf(Play("sfx_bomb"));
    ASSERT_NE(unit, nullptr);
    // The clip lasts 1.2 s and the default life adds 1 s, giving 2.2 s. The checks stand on either
    // side of that, at 2.1 s and at 2.25 s.
    EXPECT_FLOAT_EQ(unit->LifeLen, 2.2f);
    rt->RunFor(2.1);
    EXPECT_TRUE(unit->SelfActived());
    rt->RunFor(0.15);
    EXPECT_TRUE(unit->InPool);
    EXPECT_FALSE(unit->gameObject()->ActiveSelf());
    EXPECT_TRUE(mgr->MyUsingEffects.empty());
}

TEST_F(SoundEffectsFixture, shouldReturnALifeOfZeroOnTheNextCountdown) {
    // Unlike a volume of 0, a life of 0 is taken literally. The sound still starts and is active
    // until the next step counts it down.
    ObjectPoolUnitReturnHelper_SoundEffect* unit = UnitOf(Play("ui_click", -1.0f, 0.0f));
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->SelfActived());
    rt->Step();
    EXPECT_TRUE(unit->InPool);
}

TEST_F(SoundEffectsFixture, shouldSendEveryPlayingSoundBackBeforeAnySceneLoads) {
    ObjectPoolUnitReturnHelper_SoundEffect* a = UnitOf(Play("ui_click"));
    ObjectPoolUnitReturnHelper_SoundEffect* b = UnitOf(Play("sfx_bomb"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    // No step follows the event, so the handler must have returned each sound and emptied both
    // lists by the time Call comes back.
    EventManager::Call(E_BeforeCallLoadGameLevel(1));  // a lobby target too

    EXPECT_TRUE(a->InPool);
    EXPECT_TRUE(b->InPool);
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_TRUE(mgr->MyUsingEffects.empty());
    EXPECT_TRUE(mgr->MyUsingEffectsCache.empty());
}

TEST_F(SoundEffectsFixture, shouldLogMissingAndEmptyNames) {
    engine::LogCapture log(false);
    EXPECT_EQ(Play("sfx_none"), nullptr);
    EXPECT_EQ(Play(""), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有在池内找到~！"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "音效名字为空~！"));
    // A failed request must leave nothing behind in the list of playing sounds.
    EXPECT_TRUE(mgr->MyUsingEffects.empty());
}

TEST_F(SoundEffectsFixture, shouldPlayThroughTheCallbackFormAtTheSavedVolume) {
    SoundEffectsManager::PlaySoundEffect_NamePos("sfx_bomb", engine::Vec3(0.0f));
    SoundEffectsManager::PlaySoundEffect_NamePos("", engine::Vec3(0.0f));
    // Only the first call adds a sound. The callback form has no volume argument, hence the saved
    // 0.5 below.
    ASSERT_EQ(mgr->MyUsingEffects.size(), 1u);
    EXPECT_FLOAT_EQ(mgr->MyUsingEffects.front()->MyUsingAudioSrc->Volume(), 0.5f);
}

class SoundEffectsBeforeLoad : public SoundEffectsFixture {
protected:
    bool LoadSaveAtStart() const override { return false; }
};

// With no save loaded, a request ends before the name is looked at, so even an empty name logs no
// error. It also ends before a play time is stamped, so early requests cannot block a later one
// through the interval.
TEST_F(SoundEffectsBeforeLoad, shouldAnswerNoneAndLogNothing) {
    engine::LogCapture log(false);
    EXPECT_EQ(Play("ui_click"), nullptr);
    EXPECT_EQ(Play(""), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(mgr->kDicSoundPlayTimeStamp.empty());
}

class SoundEffectsInBulletTime : public SoundEffectsFixture {
protected:
    bool SpeedDownWhenBulletTime() const override { return true; }
};

TEST_F(SoundEffectsInBulletTime, shouldStartAtTheBulletTimePitchAndFollowItsEnd) {
    // Bullet time is on before the sound starts, so the pitch of 0.15 must come from the current
    // state and not from a change event. Switching it off afterwards tests the other path, where
    // the subscribed follower resets the pitch to 1.
    SetBulletTime(true);
    engine::AudioSource* src = Play("sfx_bomb");
    ASSERT_NE(src, nullptr);
    EXPECT_FLOAT_EQ(src->Pitch(), 0.15f);
    auto* follower = src->GetComponent<SoundEffectUnitSpeedAnnouncer>();
    ASSERT_NE(follower, nullptr);
    EXPECT_TRUE(follower->Regeisted());

    SetBulletTime(false);
    EXPECT_FLOAT_EQ(src->Pitch(), 1.0f);
}

TEST_F(SoundEffectsInBulletTime, shouldResetAndUnsubscribeTheFollowerWhenTheSoundGoesBack) {
    SetBulletTime(true);
    ObjectPoolUnitReturnHelper_SoundEffect* unit = UnitOf(Play("ui_click"));
    ASSERT_NE(unit, nullptr);
    // Fetched while the sound is still out; the follower stays on the object after its return and
    // can be checked then.
    auto* follower = unit->GetComponent<SoundEffectUnitSpeedAnnouncer>();
    rt->RunFor(1.2);  // 1.06 s of life, bullet time slows the countdown
    // The sound has to be still playing here, or the event below would not be what sends it back.
    // At normal speed its life would be over after 1.06 s.
    ASSERT_FALSE(unit->InPool);
    EventManager::Call(E_BeforeCallLoadGameLevel(3));
    EXPECT_TRUE(unit->InPool);
    EXPECT_FALSE(follower->Regeisted());
    EXPECT_FLOAT_EQ(unit->MyUsingAudioSrc->Pitch(), 1.0f);
}

TEST_F(SoundEffectsInBulletTime, shouldRemoveALeftFollowerOnceSoundsNoLongerFollow) {
    // Every clone got its follower when the pool made it.
    ASSERT_TRUE(mgr->kDstPool);
    // Counts the parked objects that carry a follower and compares that with all of them. The
    // check for more than zero keeps an empty pool from passing as a match.
    int withFollower = 0;
    for (engine::Transform* parked : mgr->kDstPool->Children()) {
        withFollower += parked->gameObject()->GetComponent<SoundEffectUnitSpeedAnnouncer>() ? 1 : 0;
    }
    EXPECT_EQ(withFollower, static_cast<int>(mgr->kDstPool->Children().size()));
    EXPECT_GT(withFollower, 0);

    // Changes the setting on a running manager whose pooled objects already carry followers. The
    // next play has to clean up the object it takes, and the follower's absence is checked only
    // after a step.
    mgr->bIfSpeedDownWhenBulletTime = false;
    ObjectPoolUnitReturnHelper_SoundEffect* unit = UnitOf(Play("ui_click"));
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(unit->AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer);
    rt->Step();
    EXPECT_EQ(unit->GetComponent<SoundEffectUnitSpeedAnnouncer>(), nullptr);
}

}  // namespace
