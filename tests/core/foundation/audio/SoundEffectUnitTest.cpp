/*
 * Exercises one pooled sound object through a real pool, without the sound manager. The fixture
 * builds a template with an audio source and the return helper and fills the pool from it; Pop
 * takes one object out. The tests then follow the order the helper expects: SetMyParemeters hands
 * over clip, volume, speed and looping, and ActivateSelf starts the sound with a life in seconds.
 * The last tests cover the two special lives, a looping sound and one with no clip.
 */
#include "core/foundation/pools/ObjectPoolUnitReturnHelper_SoundEffect.h"
#include "core/foundation/pools/PoolTestScene.h"
#include "core/foundation/pools/SimpleGameObjPool.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<const engine::AudioClip> Clip(const char* name, float length) {
    return std::make_shared<const engine::AudioClip>(engine::AudioClip{name, length, ""});
}

// A pool of sound objects built as the sound manager builds its template.
class SoundUnitFixture : public pooltest::PoolScene {
protected:
    // The template must carry both components before the pool is initialised, since the pool makes
    // its objects from it. Its name, SoundEffectHoster, is also the key under which Pop asks for
    // an object.
    void SetUp() override {
        engine::Ref<engine::Transform> father;
        ASSERT_TRUE(SimpleGameObjPool::CreatePoolTransform("SoundEffectsObjectPool", father, node_));
        pool_ = engine::GameObject::Create("Sounds")->AddComponent<SimpleGameObjPool>();
        engine::GameObject* hoster = engine::GameObject::Create("SoundEffectHoster", holder_->transform());
        hoster->AddComponent<engine::AudioSource>();
        hoster->AddComponent<ObjectPoolUnitReturnHelper_SoundEffect>();
        list_ = {hoster};
        ASSERT_TRUE(pool_->InitSimpleGameObjPool(&list_, 3, node_.Get(), "[Sound_Pool]", 2));
    }
    // Gives nullptr when the pool hands out nothing. Tests that use the result unchecked rely on
    // the pool set up above having an object ready.
    ObjectPoolUnitReturnHelper_SoundEffect* Pop() {
        engine::GameObject* clone = pool_->PopCacheGameObjByStrKey("SoundEffectHoster");
        return clone ? clone->GetComponent<ObjectPoolUnitReturnHelper_SoundEffect>() : nullptr;
    }

    engine::Ref<engine::Transform> node_;
    SimpleGameObjPool* pool_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> list_;
};

TEST_F(SoundUnitFixture, shouldFindItsOwnSourceWhenThePoolMakesIt) {
    auto* unit = Pop();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->MyUsingAudioSrc.Get(), unit->GetComponent<engine::AudioSource>());
    // The life is -1 until ActivateSelf sets one.
    EXPECT_FLOAT_EQ(unit->LifeLen, -1.0f);
}

struct PitchCase {
    float fPlaySpeed;
    float fPitch;
};

class SoundUnitPitch : public SoundUnitFixture, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(SoundUnitPitch, shouldTakeAPositiveSpeedAsPitchAndOneOtherwise) {
    auto* unit = Pop();
    auto clip = Clip("ui_click", 0.06f);
    unit->SetMyParemeters(clip, 0.8f, GetParam().fPlaySpeed, false);
    engine::AudioSource& src = *unit->MyUsingAudioSrc;
    EXPECT_FLOAT_EQ(src.Pitch(), GetParam().fPitch);
    EXPECT_FLOAT_EQ(src.Volume(), 0.8f);
    EXPECT_EQ(src.Clip(), clip);
    EXPECT_FALSE(src.Loop());
}

// Zero sits on the fallback side: 0 and -0.5 both give a pitch of 1, while 0.5 passes through
// unchanged.
INSTANTIATE_TEST_SUITE_P(Speeds, SoundUnitPitch,
                         ::testing::Values(PitchCase{0.5f, 0.5f}, PitchCase{2.0f, 2.0f},
                                           PitchCase{0.0f, 1.0f}, PitchCase{-0.5f, 1.0f}));

TEST_F(SoundUnitFixture, shouldShowItselfAndPlayForItsLife) {
    auto* unit = Pop();
    unit->SetMyParemeters(Clip("sfx_bomb", 0.5f), 0.5f, 1.0f, false);
    unit->ActivateSelf(1.5f);
    EXPECT_TRUE(unit->gameObject()->ActiveSelf());
    EXPECT_TRUE(unit->MyUsingAudioSrc->IsPlaying());
    // The life is the value passed in, not the clip length: the clip lasts 0.5 s but the object
    // lives 1.5 s.
    EXPECT_FLOAT_EQ(unit->LifeLen, 1.5f);
    EXPECT_TRUE(unit->SelfActived());
}

TEST_F(SoundUnitFixture, shouldLiveUntilSentBackWhenLooping) {
    auto* unit = Pop();
    unit->SetMyParemeters(Clip("bgm_fight", 4.0f), 0.5f, 1.0f, true);
    unit->ActivateSelf(2.0f);
    // Looping overrides the requested 2 s. At the largest float, taking away 1000 s is lost in
    // rounding, so a countdown cannot bring the life to an end.
    EXPECT_EQ(unit->LifeLen, std::numeric_limits<float>::max());
    EXPECT_TRUE(unit->OnUpdate(1000.0f));
}

TEST_F(SoundUnitFixture, shouldGoBackAtOnceWithoutAClip) {
    auto* unit = Pop();
    // The pool may already have counted returns while it was set up, so the test compares against
    // the earlier total rather than against 1.
    const int returnsBefore = pool_->ReturnTotal;
    engine::LogCapture log(false);
    unit->SetMyParemeters(nullptr, 0.5f, 1.0f, false);
    unit->ActivateSelf(1.0f);
    // No update runs between the two calls and these checks, so the warning and the return to the
    // pool have to happen inside the calls themselves.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "企图播放空的音效~！"));
    EXPECT_TRUE(unit->InPool);
    EXPECT_FALSE(unit->gameObject()->ActiveSelf());
    EXPECT_EQ(pool_->ReturnTotal, returnsBefore + 1);
    EXPECT_FALSE(unit->SelfActived());
}

}  // namespace
