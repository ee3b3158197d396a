// The main character: one per game scene. It publishes itself as the app's current main character when
// it starts, binds its attribute providers and fills its HP, waits kinematic until the level map is
// ready, starts and stops the run, takes HP changes and enters death once, and reacts to the level flow
// (a section or the chapter finished, a power-up chosen, stop and resume). Actions that need the ground
// under its feet wait in a queue until it lands.
#pragma once

#include "core/events/EventDefine.h"
#include "game/player/RoleBodyShellBase.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class AnimatorHelperMainPlayer;
class InputControlerMain;
class PostionDltControlerAXXBXC;
class MainRoleSpeedControlerX;
class MainRoleSpeedControlerZ;
class ValueLogicObjectBase;
namespace engine {
class BoxCollider;
}  // namespace engine

class RoleBodyShellMain : public RoleBodyShellBase {
public:
    // ---- Authored -------------------------------------------------------------------------------
    float fDelayCloseLoadingUITimeLen = 1.0f;  // the loading panel closes this long after the map is ready

    // ---- Run and life -----------------------------------------------------------------------------
    bool XSpeederValidLeft = true;  // the joystick may move the body left / right (walls clear them)
    bool XSpeederValidRight = true;
    bool RunStarted = false;  // the run has been started by input
    float fMaxHP = 1000.0f;   // both replaced by MCHP at start
    float fCurrentHP = 1000.0f;
    bool bHPLocked = false;                    // HP changes are ignored
    bool MainPlayerReallyStarted = false;      // placed in a ready map
    bool bCallDeathAlready = false;            // death has been entered
    bool bEnteredFinsiedLevelSoPause = false;  // a finished level section is being handled
    bool bEnteredFinsiedChapter = false;       // the chapter end has been handled

    // ---- Aim tuning, kept for the aiming ---------------------------------------------------------
    bool bRenderAimRange = false;
    float fRLongForAutoAim_2 = 70.0f;
    float fRShortForAutoAim_2 = 55.0f;
    float fEureAngleHalfOfXZ = 45.0f;
    float fEureAngleHalfOfYZ = 45.0f;
    float fZDltForAimCheckAdd2PlayerPostion = -4.0f;

    static constexpr float kNeedStopCheckInterval = 1.234f;  // real seconds between choice-panel checks
    static constexpr const char* kValueLogicMissingText = "主角色数值系统获取失败";

    // ---- Companions -----------------------------------------------------------------------------
    // The animator helper when it is the character's kind; none otherwise.
    AnimatorHelperMainPlayer* MyAnimatorHelperMain() const;
    MainRoleSpeedControlerX* MySpeedControlerX() const;
    MainRoleSpeedControlerZ* MySpeedControlerZ() const;
    InputControlerMain* MyJoyStickControler() const;
    ValueLogicObjectBase* kValueLogicObjectBase() const;
    // The hit box of the child "BulletTarget".
    engine::BoxCollider* MyBulletTarget() const;

    // ---- Position and hit box ---------------------------------------------------------------------
    // The body's world position, which the rest of the game takes as the character's.
    engine::Vec3 MyLogicPostion() const { return CurrentPos(); }
    // The centre of the hit box's world bounds; the body's position without a hit box.
    engine::Vec3 MyWorldCenterPos() const override;
    engine::Transform* MyWorldCenterTrans() const;
    // The mean of the hit box's own (unscaled) size; 0 without a hit box.
    float BulletTargetR() const;
    float BulletTargetDistanceFromMyFootPostion() const;
    bool IfPointInMyBulletTarget(const engine::Vec3& _vPoint, float _fRadius) const;
    // A "CheckerGround" collider on layer "Checker" lies within 0.1 below the feet.
    bool IfOnGround() const;

    // ---- Run --------------------------------------------------------------------------------------
    void StartRun();
    void PauseRun() { RunStarted = false; }
    void StopPlayer();
    void StartPlayer();
    // Opens or closes the sideways controller; a side the walls refuse stays closed.
    void OpenCloseXSpeeder(bool _bOpen, bool _bLeft, float _fSpeed, float _fAutoCloseTimeLen);
    // Opens or closes the forward controller.
    void OpenCloseZSpeeder(bool _bOpen, bool _bForward, float _fSpeed, float _fCloseAfterTimeLen);

    // ---- Slash roll ----------------------------------------------------------------------------------
    // The slash-roll clip's event: a sideways roll move, to the right for a non-zero value; a move
    // still running is replaced.
    void AE_SLMOVE(std::int32_t _iSign);
    // Takes the running roll move, if any, off the body; also when the roll's state is left.
    void DisableSlashMoveIfExist();
    std::shared_ptr<PostionDltControlerAXXBXC> SlashMovePostionCharger;  // the running roll move

    // ---- HP and attributes ------------------------------------------------------------------------
    virtual void ChangeHP(float _fChange, bool _bReplay, bool _bAnnounce);
    void OnMainRoleEnterDeath();
    void OnHPGMAnnounced(const EventDefine::E_GM_MainPlayerHPEvent& _kEvent);
    // Binds the attribute component's derived-value slots to this character's values.
    void OnInitValueLogicObjectBase();
    float MCHP() const;
    float MCATK() const;
    float MCDEF() const;
    float CRITRate() const;
    float CRITDMGRate() const;
    float GENDMG(float _fPowRate) const;
    float MWPDMG() const;

    // ---- Level flow -------------------------------------------------------------------------------
    void OnMapResLoadFinished();
    void OnEnteredFinishedLevelSoPause(std::int32_t _iLevelIndex);
    void OnChapterFinish();
    void OnEnteredChapterFinished(bool _bIsSucorFail);
    void OnSelectPowerUp(std::int32_t _iChoice);
    void OnEventAnnounceStopStartPlayer(bool _bStop);
    void MainRoleAimingRangeDisplayAdjust(const EventDefine::E_MainRoleAimScallAdjustEvent& _kEvent);
    void MainRoleMoveSpeedAdjust(const EventDefine::E_MainRoleMoveSpeedAdjustEvent& _kEvent);

    // ---- Frame steps of this class ------------------------------------------------------------------
    // Runs the put-off actions, oldest first, once the character stands on the ground.
    void OnLoopExistUnprocessedEvent();
    // At most every kNeedStopCheckInterval of real time: stops while a choice panel is open.
    void OnLoopCheckNeedStopForUIStatus();
    // Actions put off until the character stands on the ground.
    std::deque<std::function<void()>> unprocessedEventQueue;
    float fLastCheckOnLoopCheckNeedStop = -1.0f;  // real time of the last choice-panel check

    SB_COMPONENT_DERIVED(RoleBodyShellMain, RoleBodyShellBase, fDelayCloseLoadingUITimeLen, bRenderAimRange,
                         fRLongForAutoAim_2, fRShortForAutoAim_2, fEureAngleHalfOfXZ, fEureAngleHalfOfYZ,
                         fZDltForAimCheckAdd2PlayerPostion)

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void RegisterCreationHandlers();
    // Stops the run and asks for the level-up when the growth has one pending; else the pause ends.
    void CheckLevelUpAfterFinishedLevel();
    void FireDeathAnalytics() const;
    // The value of an attribute slot; 0 while nothing fills it.
    template <class Slot, class... Args>
    static float SlotValue(const Slot& _kSlot, Args... _args) {
        return _kSlot ? _kSlot(_args...) : 0.0f;
    }

    engine::Ref<AnimatorHelperMainPlayer> MyAnimatorHelperMain_;
    engine::Ref<MainRoleSpeedControlerX> MySpeedControlerX_;
    engine::Ref<MainRoleSpeedControlerZ> MySpeedControlerZ_;
    engine::Ref<InputControlerMain> MyJoyStickControler_;
    engine::Ref<engine::BoxCollider> MyBulletTarget_;
    engine::Ref<ValueLogicObjectBase> kValueLogicObjectBase_;
};
