/*
 * Answers targeting questions from its arguments alone and keeps nothing between calls. The two
 * pickers scan candidates for bullets, while InSector is the shared angle test behind both
 * FirstInSector and LockHolds. ColdVote and MayFire deal with the gun's timing and use no geometry
 * beyond a comparison of z values.
 */
#include "game/player/AimTargetPick.h"

#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Log.h"

#include <cmath>
#include <string>

engine::Transform* AimTargetPick::PickFarthest(const engine::Vec3& _vOrigin,
                                               std::span<const engine::Ref<engine::Transform>> _kCandidates) {
    if (_kCandidates.size() < 2) {
        return nullptr;
    }
    engine::Transform* best = nullptr;
    // Starts below zero so that a candidate exactly at the origin, at distance 0, can still be
    // chosen.
    float bestDistance = -1.0f;
    for (const engine::Ref<engine::Transform>& ref : _kCandidates) {
        engine::Transform* node = ref.Get();
        if (!UT_Helper::IsLiveInScene(node)) {
            continue;
        }
        const float d = engine::math::Distance(_vOrigin, node->Position());
        if (d > bestDistance) {
            bestDistance = d;
            best = node;
        }
    }
    return best;
}

engine::Transform* AimTargetPick::PickNearest(const engine::Vec3& _vOrigin, const engine::Vec3& _vForward,
                                              std::span<const engine::Ref<engine::Transform>> _kCandidates,
                                              float _fAngleLimit) {
    engine::Transform* best = nullptr;
    float bestDistance = 999999.0f;
    for (const engine::Ref<engine::Transform>& ref : _kCandidates) {
        engine::Transform* node = ref.Get();
        if (!UT_Helper::IsLiveInScene(node)) {
            continue;
        }
        const engine::Vec3 to = node->Position() - _vOrigin;
        // The limit itself is outside: with a limit of 30, a candidate at exactly 30 degrees is
        // passed over.
        if (UT_Helper::GetVector3ARotate2Vector3BEureAngles(_vForward, to) >= _fAngleLimit) {
            continue;
        }
        if (const float d = engine::math::Magnitude(to); d < bestDistance) {
            bestDistance = d;
            best = node;
        }
    }
    return best;
}

bool AimTargetPick::InSector(const AimSector& _kSector, const engine::Vec3& _vTarget, bool _bDebugInfo) {
    const engine::Vec3& a = _kSector.apex;
    // Height is dropped here, so it cannot affect the horizontal angle. With the apex at the
    // origin and forward along +z, a target at (5, 9, 4) lies about 51 degrees off and fails a
    // half angle of 45.
    const engine::Vec3 v{_vTarget.x - a.x, 0.0f, _vTarget.z - a.z};
    const float xz = engine::math::SignedAngle(_kSector.forward, v, engine::math::kUp);
    if (_bDebugInfo) {
        engine::Log::Warning("XZ:" + std::to_string(xz));
    }
    if (std::abs(xz) > _kSector.fHalfXZ) {
        return false;
    }
    // Here the sideways offset is dropped instead, leaving height against depth. The sign of
    // either angle does not matter, only its size.
    const engine::Vec3 w{0.0f, _vTarget.y - a.y, _vTarget.z - a.z};
    const float yz = engine::math::SignedAngle(_kSector.forward, w, engine::math::kRight);
    if (_bDebugInfo) {
        engine::Log::Warning("YZ:" + std::to_string(yz));
    }
    return std::abs(yz) <= _kSector.fHalfYZ;
}

int AimTargetPick::FirstInSector(const AimSector& _kSector, std::span<const engine::Vec3> _kPoints) {
    for (std::size_t i = 0; i < _kPoints.size(); ++i) {
        if (InSector(_kSector, _kPoints[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool AimTargetPick::LockHolds(bool _bCouldBeAimed, const engine::Vec3& _vLockCenter,
                              const engine::Vec3& _vLockPos, const engine::Vec3& _vMyCenter,
                              const AimSector& _kSector, float _fRShort, float _fRLong) {
    // With the character's centre at z 10 and an outer radius of 20, the lock's centre must lie
    // from 10 up to but not including 30.
    if (!_bCouldBeAimed || _vLockCenter.z >= _vMyCenter.z + _fRLong || _vLockCenter.z < _vMyCenter.z) {
        return false;
    }
    if (!InSector(_kSector, _vLockPos)) {
        return false;
    }
    // Measured to the lock's position, not to its centre as in the z test above; both radii are
    // inclusive.
    const float d = engine::math::Distance(_vLockPos, _vMyCenter);
    return d <= _fRLong && d >= _fRShort;
}

bool AimTargetPick::ColdVote(int _iState) {
    // The state numbers as bits: 2 to 7 and 9 to 11.
    constexpr unsigned kColdStates = 0xefcu;
    // The range test comes first because shifting by a negative number or by the full width is
    // undefined. State 8 shifts 0xefc to 0xe, whose low bit is 0, so it does not vote; state 9
    // gives 0x7 and does.
    return _iState >= 0 && _iState < 32 && ((kColdStates >> _iState) & 1u) != 0;
}

bool AimTargetPick::MayFire(const FireGate& _kGate) {
    if (_kGate.current != STATE::MAIN_ROLE_ANI_STATE_RUN && _kGate.last != STATE::MAIN_ROLE_ANI_STATE_RUN) {
        return false;
    }
    // The gate has to be strictly past, so the gun still waits when now equals fShootNotBefore.
    if (_kGate.fIdleCold > 0.0f || !(_kGate.now > _kGate.fShootNotBefore)) {
        return false;
    }
    // With a lock only its position decides and bContinuous is ignored.
    return _kGate.fLockCenterZ ? *_kGate.fLockCenterZ >= _kGate.fMyCenterZ : _kGate.bContinuous;
}
