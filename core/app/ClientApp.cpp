/*
 * Merges the pending time-scale requests into one factor, pushes it to the engine and derives game
 * time from it; a pause is just a request with factor 0. Awake publishes the instance, finds the
 * child sections and subscribes to the app events, and Start schedules the save load. Requests sit
 * in two lists, multiplying and additive, and adding, removing and Update recompute the engine
 * scale from both. Bullet time stays apart: it changes what CurrentTimeScall returns, not the
 * engine scale.
 */
#include "core/app/ClientApp.h"

#include "core/data/TuningValues.h"

#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineCombat.h"
#include "core/foundation/util/ConvertHelper.h"
#include "core/foundation/util/TimeSystemHelper.h"
#include "core/foundation/util/UT_Helper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

using namespace EventDefine;

namespace {
// Requests stack freely, so the result needs a ceiling: three multiplying requests of 3 make 27,
// which becomes 10.
constexpr float kMaxTimeScale = 10.0f;

// Looks at immediate children only, not deeper ones. The first match wins; null when there is
// none.
engine::GameObject* DirectChild(engine::GameObject* parent, const std::string& name) {
    for (engine::Transform* c : parent->transform()->Children()) {
        if (c->gameObject()->Name() == name) {
            return c->gameObject();
        }
    }
    return nullptr;
}
}  // namespace

// ---- Time scale ---------------------------------------------------------------------------------

void ClientApp::RemoveTimeScale(std::int32_t _iSID) {
    // The unit is not erased here: DropExpired takes it out in an Update once NeedDelete is true.
    // The refresh lets the engine scale follow without waiting for that Update.
    if (cSystemTimeScaleUnitBase* unit = FindTimeScallPublic(_iSID)) {
        unit->DeleteSelf();
        RefreshSystemTimeScaleRightNow();
    }
}

cSystemTimeScaleUnitBase* ClientApp::FindTimeScallPublic(std::int32_t _iSID) const {
    // 0 stands for "no request": AddTimeScale gives it for an unsupported kind, and
    // iPauseTimeScaleSID holds it while nothing is paused.
    if (_iSID == 0) {
        return nullptr;
    }
    for (const auto& u : kAllBy) {
        if (u && u->GetMySID() == _iSID) {
            return u.get();
        }
    }
    for (const auto& u : kAllAddSub) {
        if (u && u->GetMySID() == _iSID) {
            return u.get();
        }
    }
    return nullptr;
}

void ClientApp::ClearAllTimeScaleAddjust() {
    // The pause request survives: Paused() would otherwise stay true over a running game and a
    // later PauseGame could never pause it again.
    std::erase_if(kAllBy, [this](const auto& u) { return !u || u->GetMySID() != iPauseTimeScaleSID; });
    // The pause is a multiplying request, so nothing in this list needs sparing. The engine scale
    // itself changes at the next refresh, at the latest in Update.
    kAllAddSub.clear();
}

void ClientApp::PauseGame() {
    // Pauses do not nest: a second call while one is held adds nothing, and a single ResumeGame
    // ends it.
    if (iPauseTimeScaleSID == 0) {
        // A factor of 0 wins over whatever else is pending: additive requests giving 1.5 and a
        // multiplier of 2 still end at 1.5 × 2 × 0 = 0.
        iPauseTimeScaleSID = AddTimeScale<cSystemTimeScaleByUnit>(0.0f, kPauseDuration);
    }
}

void ClientApp::ResumeGame() {
    if (iPauseTimeScaleSID != 0) {
        // Must come before the id is cleared, as the id is the handle by which the request is
        // found.
        RemoveTimeScale(iPauseTimeScaleSID);
        iPauseTimeScaleSID = 0;
    }
}

// Example: additive +0.5 and -0.2 with one multiplier of 2 give (1 + 0.3) × 2 = 2.6. Without
// requests the result is 1. Expired units still in a list are skipped.
float ClientApp::CurrentGameTimeScaleForSystemAddjustment() const {
    float a = 1.0f;
    for (const auto& u : kAllAddSub) {
        if (u && !u->NeedDelete()) {
            a += u->Per;
        }
    }
    for (const auto& u : kAllBy) {
        if (u && !u->NeedDelete()) {
            // The sign is dropped, so -0.5 slows just as 0.5 does. Only the additive sum can go
            // below zero, for example 1 - 1.5 = -0.5, and the clamp lifts that to 0.
            a *= std::fabs(u->Per);
        }
    }
    return std::clamp(a, 0.0f, kMaxTimeScale);
}

float ClientApp::CurrentGameTimeScale() {
    return kInstance ? kInstance->CurrentGameTimeScaleForSystemAddjustment() : 1.0f;
}

void ClientApp::RefreshSystemTimeScaleRightNow() const {
    engine::Time::SetTimeScale(CurrentGameTimeScaleForSystemAddjustment());
}

bool ClientApp::InBulletTime() const {
    if (!bBulletTimeAnnounced) {
        return false;
    }
    // Only a character announces bullet time in play; one announced without a character (tools,
    // tests) lasts until it is withdrawn.
    return iBulletTimeMainPlayer == 0 ||
           (kCurrentMainPlayer.Id() == iBulletTimeMainPlayer && kCurrentMainPlayer);
}

void ClientApp::OnBulletTimeTriggered(bool bEnter) {
    bBulletTimeAnnounced = bEnter;
    // A snapshot of the id: once another character is current the ids differ, and InBulletTime
    // turns false without an "off" event.
    iBulletTimeMainPlayer = bEnter && kCurrentMainPlayer ? kCurrentMainPlayer.Id() : 0;
}

// Empty when no MainPlayerView is linked or the view has no position to give, so callers must test
// before use.
std::optional<float> ClientApp::MainPlayerLogicPostionZ() const {
    const MainPlayerView* view = UpwardLink<MainPlayerView>::Get();
    return view ? view->LogicPositionZ(kCurrentMainPlayer) : std::nullopt;
}

float ClientApp::BulletTimeBaseDltBy() {
    return TuningValues().cfBulletTimeBaseDltBy;
}

float ClientApp::CurrentTimeScall() {
    if (!kInstance) {
        return 1.0f;
    }
    // Bullet time replaces the combined factor instead of multiplying it: with a base of 0.2 and a
    // combined 0.5 this gives 0.2, not 0.1.
    return kInstance->InBulletTime() ? BulletTimeBaseDltBy()
                                     : kInstance->CurrentGameTimeScaleForSystemAddjustment();
}

float ClientApp::TimeDltByTimeScall() {
    // The frame step was taken at the start of the frame: a pause asked for during it stops game time
    // at once all the same.
    if (kInstance && kInstance->Paused()) {
        return 0.0f;
    }
    // DeltaTime is already scaled by the engine. An unscaled step of 16 ms at a combined 0.5
    // arrives as 8 ms and leaves as 4 ms.
    return engine::Time::DeltaTime() * CurrentTimeScall();
}

// Moves the survivors, in order, into spare and swaps the vectors, so both buffers are reused from
// frame to frame. Surviving units keep their addresses; expired ones are destroyed by the last
// clear.
template <class T>
void ClientApp::DropExpired(std::vector<std::unique_ptr<T>>& live, std::vector<std::unique_ptr<T>>& spare) {
    if (live.empty()) {
        return;
    }
    spare.clear();
    for (auto& u : live) {
        if (u && !u->NeedDelete()) {
            spare.push_back(std::move(u));
        }
    }
    live.swap(spare);
    spare.clear();
}

// ---- Life cycle ---------------------------------------------------------------------------------

void ClientApp::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    engine::Log::Warning("初始化游戏状态机内容");
    MyAnimator = GetComponent<engine::Animator>();
    if (!MyAnimator) {
        engine::Log::Error("CLIENT APP ANOMATOR ERROR~~");
    }
    engine::Time::SetTargetFrameRate(60);
    kInstance = this;
    kEffectSection = DirectChild(gameObject(), "EffectionSection");
    kEnemiesSection = DirectChild(gameObject(), "EnemiesSection");
    kFlyingBulletsSection = DirectChild(gameObject(), "FlyingBulletsSection");
    kDeathSection = DirectChild(gameObject(), "DeathZone");

    AddRegeistID<E_GamePauseResume>([this](E_GamePauseResume e) { OnSystemPauseEvent(e.bPause); });
    AddRegeistID<E_LoadDataFinished>([this](E_LoadDataFinished) { OnGameDataLoadFinished(); });
    AddRegeistID<E_LoadedGameLevelSuccessful>([](E_LoadedGameLevelSuccessful) {});
    AddRegeistID<E_UnLoadedGameLevelSuccessful>(
        [this](E_UnLoadedGameLevelSuccessful e) { OnSceneUnLoaded(e.iSceneIndex); });
    AddRegeistID<E_PhoneShake>([this](E_PhoneShake e) { PhoneShakeOpen(e.type); });
    // Registered at start-up, before any other listener of bullet time, so theirs already read the new
    // state (a follower takes CurrentTimeScall as its speed on entry).
    AddRegeistID<E_BulletTimeTriggered>([this](E_BulletTimeTriggered e) { OnBulletTimeTriggered(e.bEnter); });

    // Recorded before the adaptation below, which multiplies this size by the tier's factor; read
    // afterwards, it could already be the reduced size.
    InitScreenSize = {static_cast<float>(engine::Engine::Current().ScreenData().width),
                      static_cast<float>(engine::Engine::Current().ScreenData().height)};
    OnInitUserPhoneLevelAndSetAdaptation();
}

void ClientApp::Start() {
    engine::Log::Info("Game Start~");
    // The save is requested 1.5 s after Start, so code running in the first frames cannot count on
    // its data.
    UT_Helper::SequenceSingleOP([this] { ChargeLoadGameSaveData(); }, kLoadSaveDelay, this);
}

void ClientApp::ChargeLoadGameSaveData() {
    engine::Log::Warning("Start Load Game Data~!");
    if (SaveLoadData::kInstance) {
        SaveLoadData::kInstance->LoadGameSaveData();
    } else {
        engine::Log::Error("Start Load Game Data: no SaveLoadData");
    }
}

void ClientApp::OnGameDataLoadFinished() {
    SaveLoadData* save = SaveLoadData::kInstance;
    const cGameSaveData* data = save ? save->MyGameSaveData().get() : nullptr;
    if (data) {
        const engine::CivilTime c = engine::DateTime(data->lFirstCreateSaveTimeStamp).Civil();
        engine::Log::Info("Current Save Data Created Time stamp:{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year,
                          c.month, c.day, c.hour, c.minute, c.second);
        // An absent or unparsable time falls back to 0. Zero and negative values report 0 elapsed
        // instead of a span counted from tick 0.
        const std::int64_t lastSave = PublicLib::ConvertHelper::Convert2Int64(data->strLastSaveTime, 0);
        const std::int64_t since = lastSave > 0
                                       ? TimeSystemHelper::Get2DatesSenconds(
                                             lastSave, TimeSystemHelper::GetCurrentNowDateTime().Ticks())
                                       : 0;
        engine::Log::Info("距离上一次离线,时间已经过去了:{}", since);
    }
    engine::Log::Info("Load Finished~!");
}

void ClientApp::OnSceneUnLoaded(std::int32_t iSceneIndex) {
    // Leaving the lobby skips the sweep; after another scene goes, assets no longer in use are
    // released.
    if (GameSceneManager::IfIndexLobby(iSceneIndex)) {
        return;
    }
    engine::Resources::UnloadUnusedAssets();
}

// This object is kept across loads, so its fields outlive the restart, including a held pause and
// pending requests.
void ClientApp::ReStart() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    scenes.LoadSceneAsync(scenes.ActiveScene().Name());
}

void ClientApp::Update() {
    // Dropping comes before the refresh, so the engine scale and the lists agree again once per
    // frame, also after a request has run out.
    DropExpired(kAllBy, kAllByTemp);
    DropExpired(kAllAddSub, kAllAddSubTemp);
    RefreshSystemTimeScaleRightNow();
}

void ClientApp::LateUpdate() {
    // The negative start value makes this run once. GameAppStarted() is therefore still false
    // during the first frame's Update calls, which GameSceneManager uses to tell the start-up
    // scene from later ones.
    if (fGameAppStartTime < 0) {
        fGameAppStartTime = engine::Time::RealtimeSinceStartup();
    }
}

void ClientApp::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    // If a newer instance has taken over the pointer, the old one must not clear it on its way
    // out.
    if (kInstance == this) {
        kInstance = nullptr;
    }
}

void ClientApp::OnSystemPauseEvent(bool bPause) {
    if (bPause) {
        PauseGame();
    } else {
        ResumeGame();
    }
}

void ClientApp::EditorStopPlaying(const std::string& /*message*/) const {}
