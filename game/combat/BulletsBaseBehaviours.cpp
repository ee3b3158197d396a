// The optional behaviours of a bullet: splitting, exploding into bomb units, the parabola, the swing,
// the spin and the gravity body.
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BulletsBase.h"
#include "game/player/WeaponBase.h"

#include <cmath>

// Each split bullet draws its own yaw, so a configured angle of 30 gives CanisterShotNum yaws
// between -30 and 30. The abs keeps the range in order when the angle is negative.
void BulletsBase::StartCanisterShot() {
    const float spread = std::abs(static_cast<float>(CanisterShotNumScatteringAngle));
    for (int i = 0; i < CanisterShotNum; ++i) {
        GenerateSplitBullet(engine::Random::Range(-spread, spread));
    }
}

// Fires one split bullet each time the timer passes the interval, sweeping the yaw in fixed steps.
// The limit is tested before the step is added: with limit 30 and step 15 the yaws after -30 are
// -15, 0, 15, 30 and then -30 again, while with limit 25 and step 20 they run -5, 15, 35, -25.
void BulletsBase::InFlightCanisterShot() {
    if (!bDuringTheCampaignUseCanisterShot || timer <= DuringTheCampaignCanisterShot) {
        return;
    }
    timer = 0.0f;
    const float limit = static_cast<float>(DuringTheCampaignCanisterShotNumScatteringAngle);
    CanisterShotTheCurrentAngle =
        CanisterShotTheCurrentAngle < limit
            ? CanisterShotTheCurrentAngle +
                  static_cast<float>(DuringTheCampaignCanisterShotNumScatteringAngleInterval)
            : -limit;
    GenerateSplitBullet(CanisterShotTheCurrentAngle);
}

void BulletsBase::GenerateSplitBullet(float fYaw) {
    if (!FuncGenerateAnotherBullet) {
        return;
    }
    // Normalized because the homing blend in OnMove can leave kFlyDirValue at a length other than
    // one.
    const engine::Vec3 dir =
        engine::math::Normalized(engine::math::AngleAxis(fYaw, engine::math::kUp) * kFlyDirValue);
    // A copy: the maker may hand this bullet's next use its own.
    const GenerateBulletFunction make = FuncGenerateAnotherBullet;
    make(0.1f, CanisterShotType, transform(), dir, 1.0f);
}

EventDefine::GroupBombUnit BulletsBase::GenerateSingleBombUnit(const engine::Vec3& kCenter, int iID,
                                                               int iIDDlt, std::any kSrc, float fDelay) {
    return {iID + iIDDlt, kCenter, std::move(kSrc), fDelay};
}

// Sends all configured units as one event. The list is reused between explosions, so it is emptied
// before it is filled, and null entries in the configuration are passed over.
void BulletsBase::BulletBombSelf() {
    if (!bCouldBombSelf || kBombCoreIniUnits.empty()) {
        return;
    }
    if (!kBombUnitsCacheTemp) {
        kBombUnitsCacheTemp = std::make_shared<std::vector<EventDefine::GroupBombUnit>>();
    }
    std::vector<EventDefine::GroupBombUnit>& units = *kBombUnitsCacheTemp;
    units.clear();
    const engine::Vec3 pos = MyLogicPos();
    for (std::size_t i = 0; i < kBombCoreIniUnits.size(); ++i) {
        const cBulletBombIniUnit* unit = kBombCoreIniUnits[i].get();
        if (!unit) {
            continue;
        }
        std::any source;
        if (auto record = WeaponBase::GetRunningTimeBombBulletInfp(this, unit)) {
            source = std::move(record);
        }
        // With base id 120 the units get 120, 121, 122 and so on, or all 120 when the cores are
        // the same. The index also counts the skipped null entries, so id minus base remains the
        // slot in kBombCoreIniUnits.
        units.push_back(GenerateSingleBombUnit(pos + unit->kBombDltPostion, iBombBaseIniID,
                                               bIfBombUnitsCoreSame ? 0 : static_cast<int>(i),
                                               std::move(source), unit->kBombDelay));
    }
    if (units.empty()) {
        engine::Log::Warning("没有生成有效的爆炸单元，没有触发爆炸:" + gameObject()->Name());
        return;
    }
    EventManager::Call(EventDefine::E_CreateGroupBomb(kBombUnitsCacheTemp));
}

// Turns an id made by BulletBombSelf back into its unit. With distinct cores the integer division
// demands the same group of ten: base 120 accepts 120 to 129, and 123 then means slot 3. A foreign
// id or a slot beyond the list gives null.
const cBulletBombIniUnit* BulletsBase::GetMyBombIniUnitByIniID(int iID) const {
    if (kBombCoreIniUnits.empty()) {
        return nullptr;
    }
    if (bIfBombUnitsCoreSame) {
        return iID == iBombBaseIniID ? kBombCoreIniUnits.front().get() : nullptr;
    }
    if (iID / 10 != iBombBaseIniID / 10) {
        return nullptr;
    }
    // Reached only when the base id itself is between -9 and 9. Id 0 then means the first unit
    // whatever the base, where a base of 3 would otherwise give slot -3.
    if (iID == 0) {
        return kBombCoreIniUnits.front().get();
    }
    const int index = iID - iBombBaseIniID;
    return index >= 0 && index < static_cast<int>(kBombCoreIniUnits.size()) ? kBombCoreIniUnits[index].get()
                                                                            : nullptr;
}

float BulletsBase::GetCheckDistanceForParabolic(float fT) const {
    return bUseParabolicPart ? fA * fT * fT + fB * fT + fC : 0.0f;
}

// Returns the change of the curve since the last call, so that OnMove can add it to a step. With
// fA -1, fB 4 and fC 0, times 0.5 and 1.0 give the values 1.75 and 3, hence offsets of 1.75 and
// then 1.25.
float BulletsBase::OnRefreshCurrentParabolicCaculatedDlt() {
    if (!bUseParabolicPart || !Started()) {
        fCaculatedValueForParabolicLastFrame = 0.0f;
        return 0.0f;
    }
    if (!CouldStartMoveCauseOfDelayMove()) {
        return 0.0f;
    }
    const float value = GetCheckDistanceForParabolic(TimeUseTotal);
    const float dlt = value - fCaculatedValueForParabolicLastFrame;
    fCaculatedValueForParabolicLastFrame = value;
    return dlt;
}

// Returns the change of the wave over this step, not its value, so the offsets add up to the
// swing. A sine with speed 90 and radius 2 gives 2 over the first second and -2 over the next.
engine::Vec3 BulletsBase::OnDoPeriodicVibration(float fDlt) {
    if (!bUseBulletPeriodicVibration || bRotateAroundSelfAix) {
        return engine::math::kZero;
    }
    // A negative clock means the swing has not begun; it is set to 0 once the bullet has started.
    if (fPeriodicVibrationStartT < 0.0f && Started()) {
        fPeriodicVibrationStartT = 0.0f;
    }
    const engine::Transform* self = transform();
    const engine::Vec3 dir = engine::math::kRight * static_cast<float>(kPeriodicVibrationDir.x) +
                             self->Up() * static_cast<float>(kPeriodicVibrationDir.y) +
                             self->Forward() * static_cast<float>(kPeriodicVibrationDir.z);
    const engine::Vec3 unit = engine::math::Normalized(dir);
    if (unit == engine::math::kZero) {
        return engine::math::kZero;
    }
    const float before = fPeriodicVibrationStartT;
    float after = before + fDlt;
    // The speed is in degrees per second, so for a whole-number speed taking off 360 seconds
    // removes whole turns and the wave does not jump.
    if (after > 360.0f) {
        after -= 360.0f;
    }
    fPeriodicVibrationStartT = after;
    const auto wave = [this](float seconds) {
        const float radians = fSpeedBulletPeriodicVibration * seconds * engine::math::kDeg2Rad;
        return bUseSin ? std::sin(radians) : std::cos(radians);
    };
    // A cosine starts at its peak, but since only the change is used, the bullet does not leap by
    // the full radius on its first step.
    return unit * (fBulletPeriodicVibrationR * (wave(after) - wave(before)));
}

// The components of kRotateAroundSelfAixDir act as switches: whatever is not 0 adds that axis of
// the bullet, without regard to size or sign.
void BulletsBase::OnDoSelfDirRotation(float fDlt) {
    if (!bRotateAroundSelfAix || kRotateAroundSelfAixDir == PublicLib::Vector3Int32::zero()) {
        return;
    }
    engine::Transform* self = transform();
    engine::Vec3 axis{0.0f, 0.0f, 0.0f};
    if (kRotateAroundSelfAixDir.x != 0) {
        axis += self->Right();
    }
    if (kRotateAroundSelfAixDir.y != 0) {
        axis += self->Up();
    }
    if (kRotateAroundSelfAixDir.z != 0) {
        axis += self->Forward();
    }
    axis = engine::math::Normalized(axis);
    if (axis == engine::math::kZero) {
        return;
    }
    // The axis is in world space, so the turn goes on the left of the current rotation; on the
    // right it would be read in the bullet's own frame.
    self->SetRotation(engine::math::AngleAxis(fDirRotateAroundAixSpeed * fDlt, axis) * self->Rotation());
}

void BulletsBase::OnAwake2AddGravitySupport() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (bUseGravityPart && !body) {
        body = gameObject()->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(true);
        body->SetMass(fMass);
        // Physics may change only the height; the sideways path stays with OnMove.
        body->SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                             engine::RigidbodyConstraints::FreezePositionZ |
                             engine::RigidbodyConstraints::FreezeRotation);
        // Held until OnUpdate2StartGravitySupport lets it go, so the bullet does not fall before
        // its first step.
        body->SetIsKinematic(true);
    } else if (!bUseGravityPart && body) {
        body->SetIsKinematic(true);
    }
    kMyRigbody = body;
}

void BulletsBase::OnUpdate2StartGravitySupport() {
    engine::Rigidbody* body = kMyRigbody.Get();
    if (bUseGravityPart && body && !bHandledGravitySupport) {
        bHandledGravitySupport = true;
        body->SetIsKinematic(false);
        body->SetVelocity(engine::math::kUp * fYSpeedForGravityPart);
    }
    // OnUpdate calls this method before its delay test, so a bullet still waiting is frozen here
    // right after its release. The launch speed just given is then saved and comes back when the
    // delay ends.
    DisableBulletRigbody(!CouldStartMoveCauseOfDelayMove());
}

// The kinematic state tells whether the body is already frozen, which makes repeated calls
// harmless. Without that test a second freeze would overwrite the saved speed, say -3, with the 0
// of a body at rest.
void BulletsBase::DisableBulletRigbody(bool bFreeze) {
    engine::Rigidbody* body = kMyRigbody.Get();
    if (!bUseGravityPart || !body) {
        return;
    }
    if (bFreeze && !body->IsKinematic()) {
        fGravitySpeedWhenPaused = body->Velocity().y;
        body->SetIsKinematic(true);
        body->SetVelocity(engine::math::kZero);
    } else if (!bFreeze && body->IsKinematic()) {
        body->SetIsKinematic(false);
        body->SetVelocity(engine::math::kUp * fGravitySpeedWhenPaused);
        fGravitySpeedWhenPaused = 0.0f;
    }
}
