// The character's creation, start, physics and frame steps, the run switches and the hit-box queries.
#include "game/player/RoleBodyShellMain.h"

#include "core/app/ClientApp.h"
#include "core/data/PublicConst.h"
#include "core/events/EventManager.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "core/foundation/util/UT_Helper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/anim/AimController.h"
#include "engine/anim/AimSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/BulletTarget.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/player/InLevelChoicePanels.h"
#include "game/player/InputControlerMain.h"
#include "game/player/MainRoleSpeedControlerX.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/RolePhyHelper.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"

namespace {
// Turns a freshly created body into the game's current character and then drives it each step.
// Awake gathers companions and registers event handlers, Start publishes the character and fills
// its attributes, HP, guns and melee, and after that FixedUpdate handles terrain before movement
// while Update runs a fixed list of frame steps. The run switches act on the forward controller
// and the animator together, so the body and its clip start and stop as one. Companions may be
// absent, and the code here checks them before use, falling back to the body's own position or to
// zero for hit-box queries.
constexpr const char* kBulletTargetChild = "BulletTarget";
constexpr const char* kClimbMoveEvent = "AE_OnClimbWallMove";
}  // namespace

// ---- Companions -------------------------------------------------------------------------------------

RoleBodyShellMain* RoleBodyShellMain::Current() {
    // Start fills this reference, not Awake, so code that runs during creation cannot count on
    // getting the new character here. Without an app instance the result is null.
    return ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr;
}

AnimatorHelperMainPlayer* RoleBodyShellMain::MyAnimatorHelperMain() const {
    return MyAnimatorHelperMain_.Get();
}

MainRoleSpeedControlerX* RoleBodyShellMain::MySpeedControlerX() const {
    return MySpeedControlerX_.Get();
}

MainRoleSpeedControlerZ* RoleBodyShellMain::MySpeedControlerZ() const {
    return MySpeedControlerZ_.Get();
}

InputControlerMain* RoleBodyShellMain::MyJoyStickControler() const {
    return MyJoyStickControler_.Get();
}

ValueLogicObjectBase* RoleBodyShellMain::kValueLogicObjectBase() const {
    return kValueLogicObjectBase_.Get();
}

BulletTarget* RoleBodyShellMain::MyBulletTargetScript() const {
    return MyBulletTargetScript_.Get();
}

engine::BoxCollider* RoleBodyShellMain::MyBulletTarget() const {
    return MyBulletTarget_.Get();
}

// ---- Creation and start -----------------------------------------------------------------------------

void RoleBodyShellMain::Awake() {
    // Must come first: the animator helper, the controller list and the physics helper read below
    // are gathered by the base class.
    RoleBodyShellBase::Awake();
    if (AnimatorHelper* helper = MyAnimatorHelperBase()) {
        // The typed reference stays empty when the helper is of another kind, so it can be null
        // while MyAnimatorHelperBase() is not. StopPlayer and StartPlayer therefore test the two
        // separately.
        MyAnimatorHelperMain_ = engine::Ref<AnimatorHelper>(helper).As<AnimatorHelperMainPlayer>();
    }
    // Creation only: the axis kinds are told apart once, a later one of a kind replacing an earlier one.
    for (const engine::Ref<RoleSpeedControlerBase>& ref : MySpeedControler()) {
        // An absent entry gives null here; dynamic_cast of null is null again, so such an entry
        // falls through both branches without a check of its own.
        RoleSpeedControlerBase* controler = ref.Get();
        if (auto* x = dynamic_cast<MainRoleSpeedControlerX*>(controler)) {
            MySpeedControlerX_ = x;
        } else if (auto* z = dynamic_cast<MainRoleSpeedControlerZ*>(controler)) {
            MySpeedControlerZ_ = z;
        }
    }
    MyJoyStickControler_ = GetComponent<InputControlerMain>();
    if (const engine::Transform* target = transform()->Find(kBulletTargetChild)) {
        // The box collider counts as the hit box only when the child also carries the BulletTarget
        // component. Otherwise MyBulletTarget() stays null and the position and radius queries use
        // their fallbacks.
        MyBulletTargetScript_ = target->gameObject()->GetComponent<BulletTarget>();
        if (MyBulletTargetScript_) {
            MyBulletTarget_ = target->gameObject()->GetComponent<engine::BoxCollider>();
        }
    }
    RegisterCreationHandlers();
    engine::Messages::Register(this, "AE_SLMOVE",
                               [this](const engine::Message& m) { AE_SLMOVE(m.intParameter); });
    // The body does not fall before the map is ready.
    if (RolePhyHelper* phy = MyPhyHelperBase()) {
        phy->SetRigbodyIsK(true);
        phy->SetGravityEnable(false);
    }
    AddRegeistID<EventDefine::E_InitedLevelMapLogicManagementInfo>(
        [this](EventDefine::E_InitedLevelMapLogicManagementInfo) { OnMapResLoadFinished(); });
    AddRegeistID<EventDefine::E_MainPlayerStopOrResume>(
        [this](EventDefine::E_MainPlayerStopOrResume e) { OnEventAnnounceStopStartPlayer(e.bStop); });
    engine::Messages::Register(this, kClimbMoveEvent,
                               [this](const engine::Message& m) { AE_OnClimbWallMove(m.intParameter); });
    AwakeBulletTime();
    RegisterSkillHandlers();
    OnCreateNearAttackPart();
    MyAimIK_ = GetComponent<engine::AimSolver>();
    MyAimControler_ = GetComponent<engine::AimController>();
    OnAwakeHurtPart();
}

void RoleBodyShellMain::RegisterCreationHandlers() {
    using namespace EventDefine;
    AddRegeistID<E_MainRoleAimScallAdjustEvent>(
        [this](E_MainRoleAimScallAdjustEvent e) { MainRoleAimingRangeDisplayAdjust(e); });
    AddRegeistID<E_MainRoleMoveSpeedAdjustEvent>(
        [this](E_MainRoleMoveSpeedAdjustEvent e) { MainRoleMoveSpeedAdjust(e); });
    // The bullet tuning panel's values are the guns' own; the character takes none of them.
    AddRegeistID<E_MainRoleBulletParameterAdjustEvent>([](E_MainRoleBulletParameterAdjustEvent) {});
    AddRegeistID<E_GM_MainPlayerHPEvent>([this](E_GM_MainPlayerHPEvent e) { OnHPGMAnnounced(e); });
    AddRegeistID<E_FinishSingleLevel>(
        [this](E_FinishSingleLevel e) { OnEnteredFinishedLevelSoPause(e.CurrentLevelInex); });
    AddRegeistID<E_ChapterFinish>([this](E_ChapterFinish) { OnChapterFinish(); });
    AddRegeistID<E_GameFinishDisplayEvent>(
        [this](E_GameFinishDisplayEvent e) { OnEnteredChapterFinished(e.isSucorFail); });
    AddRegeistID<E_SelectPowerUp>([this](E_SelectPowerUp e) { OnSelectPowerUp(e.iChoice); });
}

void RoleBodyShellMain::Start() {
    if (ClientApp::kInstance) {
        // Published before the rest of the set-up, so a handler of E_MainPlayerEnterSceneLoaded,
        // called further down, already finds this character through Current().
        ClientApp::kInstance->kCurrentMainPlayer = engine::Ref<RoleBodyShellMain>(this);
    }
    OnInitValueLogicObjectBase();
    // The providers behind the derived values are bound just before, so this order matters. Both
    // fields take the same value and replace their 1000 defaults, so the character starts at full
    // HP; a result of 0 would make Dead() true from the first frame.
    fMaxHP = fCurrentHP = MCHP();
    SetMyAimIKTarget(nullptr);
    OnInitAimRangeRenderer();
    OnInitShootPartLogic();
    // Asks for the current gun's transform, so it has to follow the set-up of the guns in
    // OnInitShootPartLogic.
    RefreshIKAimBindStartPos(CurrentGunBindIKTransform());
    EventManager::Call(EventDefine::E_MainPlayerEnterSceneLoaded());
    StartBulletTime();
    RegisterPickReplyItemHandler();
    OnInitSP();
    InitNearAttackPart();
    ShowNearWeapons(false);
    OnInitMyAssistantWeaponGroup();
    OnStartHurtPart();
}

// ---- Steps --------------------------------------------------------------------------------------------

void RoleBodyShellMain::FixedUpdate() {
    // The terrain checkers come first, so what they start moves the body in this same step.
    ChargeMyMoveCoreAction();
    RoleBodyShellBase::FixedUpdate();
}

void RoleBodyShellMain::Update() {
    // The frame's steps, in their fixed order.
    UpdateaSLASHROLLEffect();
    OnLoopChangeCurrentXMovementJoySpeed();
    OnLoopAutoAim();
    OnLoopRangeAttack();
    OnUpdateEscapeBullet();
    OnUpdateRenderAimRange();
    OnLoopCheckNearAttackSearchDebugColorShow();
    // This flag follows the bullet-time event and is separate from InBulletTime(), which looks at
    // the entry time. While it is set, the shell's step is skipped and its timers stand still.
    if (!IsBulletTime) {
        OnLoopProtectionShell();
    }
    OnLoopDestroyBulletByBlockSkill();
    OnLoopPrepareTriggerSlashNearAttack();
    OnLoopExistUnprocessedEvent();
    OnLoopCheckDropTooLowOrTooHigh();
    OnLoopHurtInvincibleLogic();
    OnLoopChargeInvincibleTimeLeft();
    OnLoopRecoverSP();
    OnLoopResumeBlockCold();
    OnLoopSetAssistantGunGroup2MainGunSection();
    OnLoopCheckExitFeverTime();
    OnLoopCheckNeedStopForUIStatus();
    OnLoopAllAdditionalPickUpRangeDlt();
    OnLoopCheckTimeScaleCheckerTrigger();
}

void RoleBodyShellMain::OnLoopExistUnprocessedEvent() {
    // In the air the queue is left untouched and tried again next frame. The ground is tested
    // once, before the loop, so an action that lifts the character off does not hold back the ones
    // behind it.
    if (unprocessedEventQueue.empty() || !OnGround()) {
        return;
    }
    while (!unprocessedEventQueue.empty()) {
        // Each action is moved out and popped before it runs, so it may add to the queue safely.
        // What it adds runs in this same loop, so an action must not queue itself again
        // unconditionally.
        std::function<void()> action = std::move(unprocessedEventQueue.front());
        unprocessedEventQueue.pop_front();
        // Calling an empty std::function throws, so an empty entry is just dropped.
        if (action) {
            action();
        }
    }
}

void RoleBodyShellMain::OnLoopCheckNeedStopForUIStatus() {
    // Real time keeps the interval the same whatever the time scale is. After a check at 10.0 s
    // the next one comes in the first frame at or past 11.234 s.
    const float now = engine::Time::RealtimeSinceStartup();
    if (now - fLastCheckOnLoopCheckNeedStop < kNeedStopCheckInterval) {
        return;
    }
    // Noted before the panels are looked up, so a scene without them also waits the full interval
    // between lookups.
    fLastCheckOnLoopCheckNeedStop = now;
    const InLevelChoicePanels* panels = UpwardLink<InLevelChoicePanels>::Get();
    if (panels && panels->ChoicePanelOpeningOrOpen()) {
        // Repeated at every check while a panel is open, so a run restarted underneath it is
        // stopped again. Closing the panel resumes nothing here; that takes a StartPlayer call.
        StopPlayer();
    }
}

// ---- Run ----------------------------------------------------------------------------------------------

void RoleBodyShellMain::StartRun() {
    // Only the first call has an effect until PauseRun clears the flag. StopPlayer leaves
    // RunStarted set, so a stopped run is resumed with StartPlayer; calling StartRun again would
    // return here.
    if (RunStarted) {
        return;
    }
    RunStarted = true;
    StartPlayer();
}

void RoleBodyShellMain::StopPlayer() {
    // Remembers the stop beyond this call: a climb, rescue or strike that ends later must not
    // reopen the forward controller while this is set.
    bPlayerStopped_ = true;
    OpenCloseZSpeeder(false, true, -1.0f, -1.0f);
    if (AnimatorHelper* animator = MyAnimatorHelperBase()) {
        animator->SetAnimatorStateParemeter_b(PublicConst::cStrParemeterfPauseXMove, true);
    }
    if (AnimatorHelperMainPlayer* states = MyAnimatorHelperMain()) {
        states->CrossFade2IDLE(AnimatorHelperMainPlayer::cfStateFadeOffSet,
                               AnimatorHelperMainPlayer::cfStateFadeDuration);
    }
}

void RoleBodyShellMain::StartPlayer() {
    // Undoes StopPlayer step by step. Neither RunStarted nor the character's HP is looked at, so
    // callers decide whether the run may go on.
    bPlayerStopped_ = false;
    OpenCloseZSpeeder(true, true, -1.0f, -1.0f);
    if (AnimatorHelper* animator = MyAnimatorHelperBase()) {
        animator->SetAnimatorStateParemeter_b(PublicConst::cStrParemeterfPauseXMove, false);
    }
    if (AnimatorHelperMainPlayer* states = MyAnimatorHelperMain()) {
        states->CrossFade2Run(PublicConst::MAIN_ROLE_RUN_KIND::MAIN_ROLE_RUN_KIND_MIDDLE, 0.0f,
                              AnimatorHelperMainPlayer::cfRunFadeDuration);
    }
}

void RoleBodyShellMain::OpenCloseXSpeeder(bool _bOpen, bool _bLeft, float _fSpeed, float _fAutoCloseTimeLen) {
    if (MainRoleSpeedControlerX* x = MySpeedControlerX()) {
        // A refused side turns the request into a close instead of ignoring it: opening to the
        // left with XSpeederValidLeft false calls OpenSelfX(false, true, ...), which also ends a
        // sideways move under way. Close requests pass whatever the walls say.
        x->OpenSelfX(_bOpen && (_bLeft ? XSpeederValidLeft : XSpeederValidRight), _bLeft, _fSpeed,
                     _fAutoCloseTimeLen);
    }
}

void RoleBodyShellMain::OpenCloseZSpeeder(bool _bOpen, bool _bForward, float _fSpeed,
                                          float _fCloseAfterTimeLen) {
    if (MainRoleSpeedControlerZ* z = MySpeedControlerZ()) {
        z->OpenSelfZ(_bOpen, _bForward, _fSpeed, _fCloseAfterTimeLen);
    }
}

// ---- Position and hit box -------------------------------------------------------------------------------

engine::Vec3 RoleBodyShellMain::MyWorldCenterPos() const {
    const engine::BoxCollider* box = MyBulletTarget();
    return box ? box->GetBounds().center : CurrentPos();
}

engine::Transform* RoleBodyShellMain::MyWorldCenterTrans() const {
    const engine::BoxCollider* box = MyBulletTarget();
    // Unlike MyWorldCenterPos there is no fallback to the body, so callers must handle null.
    return box ? box->transform() : nullptr;
}

float RoleBodyShellMain::BulletTargetR() const {
    const engine::BoxCollider* box = MyBulletTarget();
    if (!box) {
        return 0.0f;
    }
    const engine::Vec3& size = box->Size();
    // Averages the full edge lengths, not the half ones: a box of 1 × 2 × 0.6 gives 3.6 / 3 = 1.2.
    // Used as a radius, this reaches well past the box's faces.
    return (size.x + size.y + size.z) / 3.0f;
}

float RoleBodyShellMain::BulletTargetDistanceFromMyFootPostion() const {
    // Signed distance along world z only, positive when the hit box's centre lies ahead of the
    // body's position. Without a hit box both terms are the same position and the result is 0.
    return MyWorldCenterPos().z - CurrentPos().z;
}

bool RoleBodyShellMain::IfPointInMyBulletTarget(const engine::Vec3& _vPoint, float _fRadius) const {
    const engine::BoxCollider* box = MyBulletTarget();
    // Tests a sphere around the box's centre, not the box itself, and the limit is exclusive. With
    // a mean size of 1.2 and _fRadius 0.3, a point 1.4 away is inside and one 1.6 away is not.
    // Without a hit box no point is inside.
    return box && engine::math::Distance(_vPoint, box->GetBounds().center) < BulletTargetR() + _fRadius;
}
