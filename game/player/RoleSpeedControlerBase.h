// One axis of a role's speed: while switched on it moves the body along one direction at a base speed,
// raised or lowered for a while by percentage units (jump boosts, the bullet-time slowdown) and by added
// speeds that grow linearly with time, all times a final factor (fever time). The body asks every
// controller for its delta on each physics step and adds them up.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "core/foundation/motion/cSpeedAddjusterUnitCaculater_AT_V0.h"
#include "core/foundation/util/DictionaryList.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class RoleBodyShellBase;

class RoleSpeedControlerBase : public EventIDDestroierAndRecorder {
public:
    // A percentage change of the speed for a while. Holders keep the unit to end it early (a negative
    // duration) or to take it out by its id.
    class cSpeedUpSubUnit {
    public:
        float fPerAddOrSub = 0.0f;  // fraction: +0.333 is 33.3 % faster, -0.9 is 90 % slower
        float fDuration = 0.0f;     // seconds; negative marks the unit for removal
        float fEnterTime = -1.0f;   // fixed-step time it began; -1 until set

        cSpeedUpSubUnit();
        static std::shared_ptr<cSpeedUpSubUnit> Generate_cSpeedUpSubUnit(float _fPerAddOrSub,
                                                                         float _fDuration, float _fEnterTime);
        // Its identity; a copy is another unit with an id of its own.
        std::int32_t GetMySID() const { return iMySID; }
        std::shared_ptr<cSpeedUpSubUnit> InstanceSelf() const;
        // Past its time, or marked for removal.
        bool IfNeedDel(float _fCurrentTime) const;

    private:
        std::int32_t iMySID;
    };
    using SpeedUpSubUnit = std::shared_ptr<cSpeedUpSubUnit>;

    // ---- The step --------------------------------------------------------------------------------
    // Fills _vOut with this step's position delta; called once per physics step by the body.
    virtual void OnFixedUpdateMyFunction(float _fDltTime, engine::Vec3& _vOut, float _fCurrentTime);
    // Drops the ended adjusters and sums the live ones into fPreCurrentSpeedCaculated.
    virtual void PreOnFixedUpdateMyFunction(float _fDltTime, float _fCurrentTime);
    // Whether the body may go to _vDst; when not, _vAdjusted is where it goes instead.
    virtual bool CheckAndAddjustDstPostion(const engine::Vec3& _vDst, engine::Vec3& _vAdjusted);
    // The summed fraction of the live percentage units; expired ones are removed.
    virtual float UpdateSpeedUpSub(float _fCurrentTime);

    // Keeps only the adjusters that have not ended, in their order.
    void PreClearEndedCaculater(float _fCurrentTime);

    // ---- Switching -------------------------------------------------------------------------------
    // Absent controller: nothing. Opening sets direction, |speed| and the auto-close time; closing keeps
    // direction and speed.
    static void OpenCloseSpeedControler(RoleSpeedControlerBase* _kControler, bool _bOpen,
                                        const engine::Vec3& _vDir, float _fSpeed, float _fAutoCloseTimeLen);
    void OnShutSpeeder();
    // max(0, (base speed + added speeds) × (1 + percentage)).
    float GetTehRealCurrentSpeedValue(float _fPer) const;

    // ---- Added speeds and percentage units ---------------------------------------------------------
    // Appends an adjuster of V0 + A × (t − start) over (start, start + duration]; returns its id.
    std::int32_t AddSinglePosAddjustment(float _fDuration, float _fA, float _fV0, float _fStartTime);
    // Absent unit, or an id already here (the old unit keeps its timing): nothing.
    void AddSingleUnitOfSpeedUpSub(const SpeedUpSubUnit& _kUnit);
    void DelSingleUnitOfSpeedUpSub(std::int32_t _iSID);
    void ClearAllSpeedUpSub();
    SpeedUpSubUnit FindSIngleUnitOfSpeedUpSub(std::int32_t _iSID) const;

    // ---- Plain state -------------------------------------------------------------------------------
    RoleBodyShellBase* kMyShellBody() const;
    void SetkMyShellBody(RoleBodyShellBase* _kBody);
    const engine::Vec3& CurrentDir() const { return CurrentDir_; }
    void SetCurrentDir(const engine::Vec3& _vDir) { CurrentDir_ = _vDir; }
    float CurrentSpeedValue() const { return CurrentSpeedValue_; }
    // Kept as an absolute value, as opening keeps it.
    void SetCurrentSpeedValue(float _fSpeed);
    bool ControlerActivated() const { return ControlerActivated_; }
    void SetControlerActivated(bool _bActivated) { ControlerActivated_ = _bActivated; }
    float AutoCloseSelfAfterTimeLen() const { return AutoCloseSelfAfterTimeLen_; }
    void SetAutoCloseSelfAfterTimeLen(float _fTimeLen) { AutoCloseSelfAfterTimeLen_ = _fTimeLen; }
    float StartWorkTime() const { return StartWorkTime_; }
    void SetStartWorkTime(float _fTime) { StartWorkTime_ = _fTime; }
    bool Paused() const { return Paused_; }
    void SetPaused(bool _bPaused) { Paused_ = _bPaused; }
    float SpeedAddjustByFinnal() const { return SpeedAddjustByFinnal_; }
    void SetSpeedAddjustByFinnal(float _fBy) { SpeedAddjustByFinnal_ = _fBy; }
    float fPreCurrentSpeedCaculated() const { return fPreCurrentSpeedCaculated_; }

    // The added-speed adjusters, in the order added.
    std::vector<cSpeedAddjusterUnitCaculater_AT_V0> kAllSpeedCaculater;
    // The percentage units by id, in the order added.
    PublicLib::DictionaryList<std::int32_t, SpeedUpSubUnit> kExistSpeedUpSubUnits;

    SB_COMPONENT_EMPTY(RoleSpeedControlerBase)

protected:
    // Fetches the body on the same object.
    void Awake() override;
    // The axis kinds enter themselves into the body here.
    void Start() override {}

private:
    engine::Vec3 CurrentPostion() const;

    engine::Ref<RoleBodyShellBase> kMyShellBody_;  // the body on the same object
    engine::Vec3 CurrentDir_{0.0f};                // direction of movement
    float CurrentSpeedValue_ = 0.0f;               // base speed, units per second, never negative
    bool ControlerActivated_ = false;              // moves the body
    float AutoCloseSelfAfterTimeLen_ = -1.0f;      // switch off after this long at work; -1 = never
    float StartWorkTime_ = -1.0f;                  // real time the current work began; -1 = not yet
    bool Paused_ = false;                          // held: no movement, auto-close stretched
    float fPreCurrentSpeedCaculated_ = 0.0f;       // this step's sum of the adjusters
    float SpeedAddjustByFinnal_ = 1.0f;            // final factor
    std::vector<cSpeedAddjusterUnitCaculater_AT_V0> kAllSpeedCaculaterTempCache;  // reused by each step
    std::vector<std::int32_t> kListIntFOrSpeedUpSubUnitsTemp;                     // expired ids, reused
};
