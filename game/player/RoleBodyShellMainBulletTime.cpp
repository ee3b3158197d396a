// The character's bullet time: the swipe that rolls aside and, near a marked enemy bullet, opens bullet
// time; its timeout and early end, the look and sounds of entering and leaving, and the escape box.
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/TuningValues.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/combat/BulletsManager.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/looks/RoleEffectPlayerMain.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"

namespace {
constexpr const char* kNoEscapeCheckerText = "主角缺少子弹时间判定框:BulletEscapeRangeChecker";
constexpr float kEscapeBoxBelowFeet = 0.1f;
constexpr float kSlashGunHold = 0.3f;  // seconds the gun in hand holds its fire for a roll

using SpeedUnit = RoleSpeedControlerBase::SpeedUpSubUnit;

// The unit is returned even when there is no controller, so the caller's handle is then set
// without any slowdown in force. Its start is taken from the fixed-step clock, whereas the timeout
// of bullet time is measured in real time.
SpeedUnit AddSlowdown(RoleSpeedControlerBase* _kControler, float _fPer, float _fDuration) {
    SpeedUnit unit = RoleSpeedControlerBase::cSpeedUpSubUnit::Generate_cSpeedUpSubUnit(
        _fPer, _fDuration, engine::Time::FixedTime());
    if (_kControler) {
        _kControler->AddSingleUnitOfSpeedUpSub(unit);
    }
    return unit;
}

// The handle is emptied in every case, so a second call with the same one does nothing.
void TakeSlowdownOff(RoleSpeedControlerBase* _kControler, SpeedUnit& _kUnit) {
    if (_kUnit && _kControler) {
        _kControler->DelSingleUnitOfSpeedUpSub(_kUnit->GetMySID());
    }
    _kUnit.reset();
}
}  // namespace

// ---- Creation --------------------------------------------------------------------------------------

void RoleBodyShellMain::AwakeBulletTime() {
    // The box is switched on before its parts are fetched. If the child is missing, an error is
    // logged and swipes still roll, but no bullet can be found near the character.
    if (engine::Transform* box = transform()->Find(kBulletEscapeCheckerChild)) {
        box->gameObject()->SetActive(true);
        MyBulletEscapeChecker_ = box->gameObject()->GetComponent<engine::Collider>();
        MyBulletEscapeCheckerRenderer_ = box->gameObject()->GetComponent<engine::Renderer>();
    } else {
        engine::Log::Error(kNoEscapeCheckerText);
    }
    using namespace EventDefine;
    // The handlers capture this object, so they must be unregistered before it is destroyed.
    AddRegeistID<E_JoySlashScreen>([this](E_JoySlashScreen e) { OnCheckBulletTimeForSlash(e.kDltPostion); });
    AddRegeistID<E_MainRoleBulletTimeColliderAdjustEvent>([this](E_MainRoleBulletTimeColliderAdjustEvent e) {
        MainRoleBulletTimeColliderAdjust(e.colliderX, e.colliderY, e.colliderZ);
    });
    AddRegeistID<E_ForceTriggerBulletTime>([this](E_ForceTriggerBulletTime) { ForceEnter2BulletTime(); });
}

// Until this has run, MyEffectPlayer gives null and the steps that use it skip their visual part.
void RoleBodyShellMain::StartBulletTime() {
    MyEffectPlayer_ = GetComponent<RoleEffectPlayerMain>();
}

engine::Collider* RoleBodyShellMain::MyBulletEscapeChecker() const {
    return MyBulletEscapeChecker_.Get();
}

engine::Renderer* RoleBodyShellMain::MyBulletEscapeCheckerRenderer() const {
    return MyBulletEscapeCheckerRenderer_.Get();
}

RoleEffectPlayerMain* RoleBodyShellMain::MyEffectPlayer() const {
    return MyEffectPlayer_.Get();
}

// Read from the tuning values on each call. Both the slowdown units and the timeout take their
// length from here, so a change to the value reaches both.
float RoleBodyShellMain::fBulletTimeLen() {
    return TuningValues().cfBulletTimeLen;
}

// ---- The swipe -------------------------------------------------------------------------------------

void RoleBodyShellMain::OnCheckBulletTimeForSlash(const engine::Vec2& _vDlt) {
    const AnimatorHelperMainPlayer* states = MyAnimatorHelperMain();
    // A swipe counts only once its story step has been shown, and only during a plain run. Bullet
    // time and fever time block it altogether, so no roll or gun hold follows either.
    if (!SaveLoadData::IfShowedStoryNumByID(kSlashStoryID) || InBulletTime() || InFeverTime() || !states ||
        states->MyCurrentMRAS != PublicConst::MAIN_ROLE_ANI_STATE::MAIN_ROLE_ANI_STATE_RUN) {
        return;
    }
    // The gun pauses for every accepted roll, whether or not bullet time opens.
    SetMainWeaponTempDelay(kSlashGunHold);
    const BulletsBase* candidate = nullptr;
    if (bActivateBulletTime) {
        const BulletsManager* bullets = BulletsManager::MyInstance();
        const engine::Collider* box = MyBulletEscapeChecker();
        if (!bullets) {
            engine::Log::Error(BulletsManager::kNoManagerText);
        } else if (box) {
            // Only the presence of a bullet inside the box matters; which one it is isn't used
            // further.
            candidate = bullets->GetBulletTimeBulletWhichInBounds(box->GetBounds());
        }
    }
    // A forced entry needs neither a bullet nor the story step. An ordinary one needs a bullet in
    // the box and a story step that has been shown or is waived.
    if (bForceEnter2BulletTimeFlag ||
        (candidate && (bOmitBulletTimeStory || SaveLoadData::IfShowedStoryNumByID(kBulletTimeStoryID)))) {
        EnterBulletTime();
    }
    if (AnimatorHelperMainPlayer* fades = MyAnimatorHelperMain()) {
        // Only the sign of the sideways part matters, not its size. A swipe with x of exactly 0
        // rolls to the right.
        fades->CrossFade2SlashRoll(_vDlt.x >= 0.0f
                                       ? PublicConst::MAIN_ROLE_SLASHROLL_KIND::MAIN_ROLE_SLASHROLL_KIND_RIGHT
                                       : PublicConst::MAIN_ROLE_SLASHROLL_KIND::MAIN_ROLE_SLASHROLL_KIND_LEFT,
                                   0.0f, kSlashRollFadeDuration);
    }
    ChargePlaySlashRollSoundEffect();
}

void RoleBodyShellMain::EnterBulletTime() {
    // Used up at once, so one forced request opens bullet time once and the next swipe must again
    // find a bullet.
    bForceEnter2BulletTimeFlag = false;
    // Speed zones end; a pending pause stays (the app keeps it).
    if (ClientApp::kInstance) {
        ClientApp::kInstance->ClearAllTimeScaleAddjust();
    }
    // OnUpdateEscapeBullet measures the timeout from this moment; leaving puts -1 back.
    fEnterBulletTime = engine::Time::RealtimeSinceStartup();
    EventManager::Call(EventDefine::E_BulletTimeTriggered(true));
    OnSelfEnterBulletTime();
    // Units left from an earlier entry go first. Overwriting their handles would lose the IDs
    // needed to remove them, and the old slowdown could add to the new one.
    TakeSlowdownOff(SpeedControlerX(), kBulletTimeSpeedDownX_);
    TakeSlowdownOff(SpeedControlerZ(), kBulletTimeSpeedDownZ_);
    kBulletTimeSpeedDownX_ = AddSlowdown(SpeedControlerX(), fBulletTimeXSpeedDownPer, fBulletTimeLen());
    kBulletTimeSpeedDownZ_ = AddSlowdown(SpeedControlerZ(), fBulletTimeZSpeedDownPer, fBulletTimeLen());
    // The animation gets its own speed from the tuning values, apart from the movement slowdown;
    // leaving sets it back to 1.
    if (AnimatorHelper* animator = MyAnimatorHelperBase()) {
        animator->SetAnimatorSpeed(TuningValues().cfAnimationChangerDltBy);
    }
}

void RoleBodyShellMain::ForceEnter2BulletTime() {
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    if (!scenes || !scenes->CurrentInGameScene() || fCurrentHP <= 0.0f || InFeverTime() || InBulletTime()) {
        return;
    }
    // The flag stays set until EnterBulletTime clears it. If the character isn't running at this
    // moment, the swipe below is refused and the next accepted one opens bullet time instead.
    bForceEnter2BulletTimeFlag = true;
    // A made-up swipe to the left sends the forced entry along the same path as a real one, so it
    // also rolls, holds the gun and plays the roll sound.
    OnCheckBulletTimeForSlash({-1.0f, 0.0f});
}

// ---- Leaving -----------------------------------------------------------------------------------------

void RoleBodyShellMain::OnUpdateEscapeBullet() {
    if (bActivateBulletTime && InBulletTime() &&
        engine::Time::RealtimeSinceStartup() - fEnterBulletTime > fBulletTimeLen()) {
        Force2ExitBulletTime();
    }
}

// Ends bullet time without asking whether it is on. Callers that don't know should use
// ExitBulletTimeIfOn.
void RoleBodyShellMain::Force2ExitBulletTime() {
    fEnterBulletTime = -1.0f;
    EventManager::Call(EventDefine::E_BulletTimeTriggered(false));
    OnSelfExitBulletTime();
    if (AnimatorHelper* animator = MyAnimatorHelperBase()) {
        animator->SetAnimatorSpeed(1.0f);
    }
    // An early end would otherwise leave the character crawling at a tenth of its speed until the
    // units ran out.
    TakeSlowdownOff(SpeedControlerX(), kBulletTimeSpeedDownX_);
    TakeSlowdownOff(SpeedControlerZ(), kBulletTimeSpeedDownZ_);
}

// Without this check, an idle call would announce an end that had no beginning and reset the
// animator speed to 1.
void RoleBodyShellMain::ExitBulletTimeIfOn() {
    if (InBulletTime()) {
        Force2ExitBulletTime();
    }
}

// The visual effect and the near-attack parameter set here are both undone by
// OnSelfExitBulletTime, so anything lasting that is added here needs its counterpart there.
void RoleBodyShellMain::OnSelfEnterBulletTime() {
    if (RoleEffectPlayerMain* looks = MyEffectPlayer()) {
        looks->OpenBulletTimeEffect(true);
    }
    ChargePlayOpenBulletTimeSoundEffect();
    if (AnimatorHelperMainPlayer* states = MyAnimatorHelperMain()) {
        states->ChangeNearAttackUpParemter2(PublicConst::cStrParemeterfUpBlendTreeForNearAttack_BulletTime);
    }
}

void RoleBodyShellMain::OnSelfExitBulletTime() {
    if (RoleEffectPlayerMain* looks = MyEffectPlayer()) {
        looks->OpenBulletTimeEffect(false);
    }
    if (AnimatorHelperMainPlayer* states = MyAnimatorHelperMain()) {
        states->ChangeNearAttackUpParemter2Default();
    }
}

// ---- Sounds, escape box and the roll's trail -----------------------------------------------------------

void RoleBodyShellMain::ChargePlayOpenBulletTimeSoundEffect() const {
    // An empty effect name means silence, and a missing sound manager is tolerated in the same
    // way.
    if (!kBulletTimeOpenSoundEffect.empty() && SoundEffectsManager::kInstance) {
        SoundEffectsManager::kInstance->PlaySingleSoundEffect(kBulletTimeOpenSoundEffect, MyLogicPostion(),
                                                              -1.0f, -1.0f);
    }
}

void RoleBodyShellMain::ChargePlaySlashRollSoundEffect() const {
    if (!kSlashRollSoundEffect.empty() && SoundEffectsManager::kInstance) {
        SoundEffectsManager::kInstance->PlaySingleSoundEffect(kSlashRollSoundEffect, MyLogicPostion(), -1.0f,
                                                              -1.0f);
    }
}

void RoleBodyShellMain::MainRoleBulletTimeColliderAdjust(float _fColliderX, float _fColliderY,
                                                         float _fColliderZ) {
    engine::Collider* box = MyBulletEscapeChecker();
    if (!box) {
        return;
    }
    engine::Transform* t = box->transform();
    t->SetLocalScale({_fColliderX, _fColliderY, _fColliderZ});
    // The centre is set so that the box begins at the character and reaches forward, with its
    // bottom slightly below the feet. For a unit box, height 2 puts the centre at 0.9, spanning
    // -0.1 to 1.9, and depth 4 puts it at 2, spanning 0 to 4.
    t->SetLocalPosition({0.0f, _fColliderY * 0.5f - kEscapeBoxBelowFeet, _fColliderZ * 0.5f});
}

// Sets the trail from the current state on each call, so it has to be called regularly: the same
// line that opens the trail in a roll closes it once the state has moved on.
void RoleBodyShellMain::UpdateaSLASHROLLEffect() {
    RoleEffectPlayerMain* looks = MyEffectPlayer();
    if (looks) {
        looks->OpenSLASHROLLEffect(CurrentMoveState() ==
                                   PublicConst::MAIN_ROLE_ANI_STATE::MAIN_ROLE_ANI_STATE_SLASHROLL);
    }
}
