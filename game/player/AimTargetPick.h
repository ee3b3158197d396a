// The character's target choices as pure functions over candidate lists, so they hold whatever finds
// the candidates: the bullets' search (farthest for a chain, nearest within an angle for a new bullet),
// the aiming sector ahead of the character, whether a lock survives, and whether the gun may fire.
#pragma once

#include "core/data/PublicConst.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <optional>
#include <span>
#include <vector>

class AimTargetPick {
public:
    using STATE = PublicConst::MAIN_ROLE_ANI_STATE;

    // The sector ahead of the character: its apex, the character's forward direction and the two half
    // opening angles in degrees (horizontal about world up, vertical about world right).
    struct AimSector {
        engine::Vec3 apex;
        engine::Vec3 forward;
        float fHalfXZ = 45.0f;
        float fHalfYZ = 45.0f;
    };

    // Farthest mode: none with fewer than 2 candidates; else the one farthest from the origin, a later
    // one replacing the best only when strictly farther. Gone candidates are passed over.
    static engine::Transform* PickFarthest(const engine::Vec3& _vOrigin,
                                           std::span<const engine::Ref<engine::Transform>> _kCandidates);
    // Nearest mode: among the candidates whose direction from the origin lies less than the limit
    // (degrees) off the forward direction, the nearest (strictly nearer replaces).
    static engine::Transform* PickNearest(const engine::Vec3& _vOrigin, const engine::Vec3& _vForward,
                                          std::span<const engine::Ref<engine::Transform>> _kCandidates,
                                          float _fAngleLimit);

    // The horizontal angle to the point from the apex within the half angle, and then the vertical one.
    static bool InSector(const AimSector& _kSector, const engine::Vec3& _vTarget, bool _bDebugInfo = false);
    // The index of the first point inside the sector, in the order given; -1 for none.
    static int FirstInSector(const AimSector& _kSector, std::span<const engine::Vec3> _kPoints);
    // A lock holds while it may be aimed at, its centre lies ahead of the character's centre and less
    // than the outer radius beyond it, its position passes the sector and its distance from the
    // character's centre stays within the ring.
    static bool LockHolds(bool _bCouldBeAimed, const engine::Vec3& _vLockCenter,
                          const engine::Vec3& _vLockPos, const engine::Vec3& _vMyCenter,
                          const AimSector& _kSector, float _fRShort, float _fRLong);

    // The states after which the gun waits before firing again: FALL, CLIMB, RUNINWALL, BELOWSLIDE,
    // JUMP, RUNATTNEAR, UPSLIDE, SLASHROLL and DEATH.
    static bool ColdVote(int _iState);
    // The gun may fire: the current or last state is the run, the idle cool-down is over, the cold gate
    // has passed, and a lock lies not behind the character's centre or, without one, the gun fires on.
    struct FireGate {
        STATE current = STATE::MAIN_ROLE_ANI_STATE_INVALID;
        STATE last = STATE::MAIN_ROLE_ANI_STATE_INVALID;
        float fIdleCold = -1.0f;
        float now = 0.0f;
        float fShootNotBefore = -1.0f;
        std::optional<float> fLockCenterZ;  // none without a lock
        float fMyCenterZ = 0.0f;
        bool bContinuous = true;
    };
    static bool MayFire(const FireGate& _kGate);
};
