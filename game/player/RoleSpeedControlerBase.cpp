/*
 * Turns a direction and a base speed into a position delta for each physics step. A step first
 * drops ended adjusters and expired percentage units and sums the rest, then checks pause,
 * activation and the auto-close time, and only then computes the movement. The result passes
 * through a destination check that may replace it. Opening sets the motion, and the start time is
 * stamped by the first active step that finds none.
 */
#include "game/player/RoleSpeedControlerBase.h"

#include "core/foundation/motion/MotionSourceCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/player/RoleBodyShellBase.h"

#include <algorithm>
#include <cmath>

// ---- cSpeedUpSubUnit --------------------------------------------------------------------------------

RoleSpeedControlerBase::cSpeedUpSubUnit::cSpeedUpSubUnit() : iMySID(motion::NextIdentityHash()) {}

RoleSpeedControlerBase::SpeedUpSubUnit RoleSpeedControlerBase::cSpeedUpSubUnit::Generate_cSpeedUpSubUnit(
    float _fPerAddOrSub, float _fDuration, float _fEnterTime) {
    auto unit = std::make_shared<cSpeedUpSubUnit>();
    unit->fPerAddOrSub = _fPerAddOrSub;
    unit->fDuration = _fDuration;
    unit->fEnterTime = _fEnterTime;
    return unit;
}

// The copy keeps the enter time, so it expires together with the original, but its own id lets
// both sit in one controller and add up.
RoleSpeedControlerBase::SpeedUpSubUnit RoleSpeedControlerBase::cSpeedUpSubUnit::InstanceSelf() const {
    return Generate_cSpeedUpSubUnit(fPerAddOrSub, fDuration, fEnterTime);
}

bool RoleSpeedControlerBase::cSpeedUpSubUnit::IfNeedDel(float _fCurrentTime) const {
    // The end itself still counts: entered at 10 for 2 seconds, a unit is live at 12 and expired
    // just after. The separate test for a negative duration removes a marked unit even if its
    // enter time lies ahead.
    return _fCurrentTime > fEnterTime + fDuration || fDuration < 0.0f;
}

// ---- The controller ---------------------------------------------------------------------------------

void RoleSpeedControlerBase::Awake() {
    kMyShellBody_ = GetComponent<RoleBodyShellBase>();
}

RoleBodyShellBase* RoleSpeedControlerBase::kMyShellBody() const {
    return kMyShellBody_.Get();
}

void RoleSpeedControlerBase::SetkMyShellBody(RoleBodyShellBase* _kBody) {
    kMyShellBody_ = _kBody;
}

engine::Vec3 RoleSpeedControlerBase::CurrentPostion() const {
    // A controller asked without its body (tools, tests) reads its own object, where the body would be.
    const RoleBodyShellBase* body = kMyShellBody_.Get();
    return body ? body->CurrentPos() : transform()->Position();
}

void RoleSpeedControlerBase::OnFixedUpdateMyFunction(float _fDltTime, engine::Vec3& _vOut,
                                                     float _fCurrentTime) {
    // This and the next call run before the pause and activation checks, so boosts and added
    // speeds keep running out while the controller is held or off.
    PreOnFixedUpdateMyFunction(_fDltTime, _fCurrentTime);
    const float per = UpdateSpeedUpSub(_fCurrentTime);
    // Cleared up front so that every early return below means no movement.
    _vOut = engine::math::kZero;
    if (Paused_) {
        // Held time does not count towards the auto-close.
        if (AutoCloseSelfAfterTimeLen_ > 0.0f) {
            AutoCloseSelfAfterTimeLen_ += _fDltTime;
        }
        return;
    }
    if (!ControlerActivated_) {
        return;
    }
    // Real time since startup does not follow the game's time scale, so slow motion does not
    // lengthen the auto-close time.
    const float now = engine::Time::RealtimeSinceStartup();
    if (StartWorkTime_ < 0.0f) {
        StartWorkTime_ = now;
    }
    // With a limit of 2 and a start at 10, the first step after 12 switches off and moves nothing.
    // Both timers are reset so that a later opening begins a new count.
    if (AutoCloseSelfAfterTimeLen_ > 0.0f && now - StartWorkTime_ > AutoCloseSelfAfterTimeLen_) {
        ControlerActivated_ = false;
        AutoCloseSelfAfterTimeLen_ = -1.0f;
        StartWorkTime_ = -1.0f;
        return;
    }
    // The direction is not normalised, so its length scales the movement. A base of 4, an added 2
    // and a percentage of 0.5 give a speed of 9; over 0.02 s with a final factor of 1 and a unit
    // direction that is 0.18.
    _vOut = CurrentDir_ * (GetTehRealCurrentSpeedValue(per) * _fDltTime * SpeedAddjustByFinnal_);
    const engine::Vec3 position = CurrentPostion();
    engine::Vec3 adjusted = position + _vOut;
    // On a refusal the delta becomes whatever leads from the current position to the adjusted
    // point, so the caller still only adds a delta.
    if (!CheckAndAddjustDstPostion(position + _vOut, adjusted)) {
        _vOut = adjusted - position;
    }
}

void RoleSpeedControlerBase::PreOnFixedUpdateMyFunction(float, float _fCurrentTime) {
    fPreCurrentSpeedCaculated_ = 0.0f;
    // Clearing comes first so that an ended adjuster adds nothing to this step's sum.
    PreClearEndedCaculater(_fCurrentTime);
    for (const cSpeedAddjusterUnitCaculater_AT_V0& k : kAllSpeedCaculater) {
        fPreCurrentSpeedCaculated_ += k.CurrentSpeed(_fCurrentTime);
    }
}

void RoleSpeedControlerBase::PreClearEndedCaculater(float _fCurrentTime) {
    if (kAllSpeedCaculater.empty()) {
        return;
    }
    // Into the spare list and swap: both keep their memory for the next step.
    kAllSpeedCaculaterTempCache.clear();
    for (const cSpeedAddjusterUnitCaculater_AT_V0& k : kAllSpeedCaculater) {
        if (!k.Ended(_fCurrentTime)) {
            kAllSpeedCaculaterTempCache.push_back(k);
        }
    }
    kAllSpeedCaculater.swap(kAllSpeedCaculaterTempCache);
}

bool RoleSpeedControlerBase::CheckAndAddjustDstPostion(const engine::Vec3& _vDst, engine::Vec3& _vAdjusted) {
    // The base class accepts every destination; a derived controller overrides this to limit the
    // movement.
    _vAdjusted = _vDst;
    return true;
}

float RoleSpeedControlerBase::UpdateSpeedUpSub(float _fCurrentTime) {
    if (kExistSpeedUpSubUnits.Count() == 0) {
        return 0.0f;
    }
    float sum = 0.0f;
    kListIntFOrSpeedUpSubUnitsTemp.clear();
    for (const SpeedUpSubUnit& unit : *kExistSpeedUpSubUnits.GetListContents(false)) {
        if (!unit) {
            engine::Log::Error("!!kExistSpeedUpSubUnits");
            continue;
        }
        if (unit->IfNeedDel(_fCurrentTime)) {
            // Only the id is noted here and the removal waits until the loop is over, because
            // taking entries out would disturb the list being walked.
            kListIntFOrSpeedUpSubUnitsTemp.push_back(unit->GetMySID());
            continue;
        }
        // Fractions are added, not multiplied: +0.333 and -0.9 give -0.567, which leaves 43.3 % of
        // the speed.
        sum += unit->fPerAddOrSub;
    }
    for (std::int32_t id : kListIntFOrSpeedUpSubUnitsTemp) {
        kExistSpeedUpSubUnits.RemoveContent(id);
    }
    return sum;
}

void RoleSpeedControlerBase::OpenCloseSpeedControler(RoleSpeedControlerBase* _kControler, bool _bOpen,
                                                     const engine::Vec3& _vDir, float _fSpeed,
                                                     float _fAutoCloseTimeLen) {
    if (!_kControler) {
        return;
    }
    _kControler->ControlerActivated_ = _bOpen;
    if (_bOpen) {
        _kControler->CurrentDir_ = _vDir;
        // The speed is kept without its sign, so moving the other way takes an opposite direction,
        // not a negative speed.
        _kControler->CurrentSpeedValue_ = std::fabs(_fSpeed);
        _kControler->AutoCloseSelfAfterTimeLen_ = _fAutoCloseTimeLen;
    }
}

// Clears the timers as well as the switch, so the next opening is timed from its own first step.
// Direction and speed stay.
void RoleSpeedControlerBase::OnShutSpeeder() {
    ControlerActivated_ = false;
    AutoCloseSelfAfterTimeLen_ = -1.0f;
    StartWorkTime_ = -1.0f;
}

float RoleSpeedControlerBase::GetTehRealCurrentSpeedValue(float _fPer) const {
    // The floor stops the body instead of driving it backwards: a speed of 4 with a percentage of
    // -1.2 would give -0.8 and yields 0.
    return std::max(0.0f, (CurrentSpeedValue_ + fPreCurrentSpeedCaculated_) * (1.0f + _fPer));
}

void RoleSpeedControlerBase::SetCurrentSpeedValue(float _fSpeed) {
    CurrentSpeedValue_ = std::fabs(_fSpeed);
}

std::int32_t RoleSpeedControlerBase::AddSinglePosAddjustment(float _fDuration, float _fA, float _fV0,
                                                             float _fStartTime) {
    kAllSpeedCaculater.emplace_back(_fDuration, _fA, _fV0, _fStartTime);
    return kAllSpeedCaculater.back().MyID();
}

void RoleSpeedControlerBase::AddSingleUnitOfSpeedUpSub(const SpeedUpSubUnit& _kUnit) {
    // The id is read from the unit itself, so an absent one must be turned away first.
    if (_kUnit) {
        kExistSpeedUpSubUnits.AddContent(_kUnit->GetMySID(), _kUnit);
    }
}

void RoleSpeedControlerBase::DelSingleUnitOfSpeedUpSub(std::int32_t _iSID) {
    kExistSpeedUpSubUnits.RemoveContent(_iSID);
}

void RoleSpeedControlerBase::ClearAllSpeedUpSub() {
    kExistSpeedUpSubUnits.clear();
}

RoleSpeedControlerBase::SpeedUpSubUnit RoleSpeedControlerBase::FindSIngleUnitOfSpeedUpSub(
    std::int32_t _iSID) const {
    return kExistSpeedUpSubUnits.GetContent(_iSID);
}
