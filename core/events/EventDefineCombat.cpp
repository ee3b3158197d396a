/*
 * Builds the payloads whose ids arrive as a borrowed span but have to stay readable after the
 * sender's array is gone. The ids are copied into a container behind a shared pointer, so copying
 * a payload copies the pointer and not the ids. The gun list keeps order and repeats, while the
 * melee targets become sets: {7, 7, 9} leaves 7 and 9.
 */
#include "core/events/EventDefineCombat.h"

namespace EventDefine {

E_ActivateAssistantGuns::E_ActivateAssistantGuns(
    std::span<const std::int32_t> _kNeedActivateAssistantGunIniIDs) {
    // An empty span leaves the pointer null, so a handler has to test it before reading the list.
    if (!_kNeedActivateAssistantGunIniIDs.empty()) {
        kNeedActivateAssistantGunIniIDs = std::make_shared<std::vector<std::int32_t>>(
            _kNeedActivateAssistantGunIniIDs.begin(), _kNeedActivateAssistantGunIniIDs.end());
    }
}

// Unlike the gun list, an empty span still allocates a set here, so kTargetSID is not null after
// construction.
E_AttackedByNearWeaponFromPlayer::E_AttackedByNearWeaponFromPlayer(std::span<const std::int32_t> _kTargetSID,
                                                                   engine::Vec3 _kAttackerPosStart,
                                                                   float _fPunchBackSpeed,
                                                                   float _fPunchBackLen,
                                                                   std::int32_t _iSlashAttackIndex)
    : kTargetSID(std::make_shared<std::unordered_set<std::int32_t>>(_kTargetSID.begin(), _kTargetSID.end())),
      kAttackerPosStart(_kAttackerPosStart),
      fPunchBackSpeed(_fPunchBackSpeed),
      fPunchBackLen(_fPunchBackLen),
      iSlashAttackIndex(_iSlashAttackIndex) {}

E_AttackedByNearWeapon::E_AttackedByNearWeapon(std::span<const std::int32_t> _kTargetSID, float _fHurtAbs,
                                               engine::Vec3 _kAttackerPosStart, float _fPunchBackSpeed,
                                               float _fPunchBackLen)
    : kTargetSID(std::make_shared<std::unordered_set<std::int32_t>>(_kTargetSID.begin(), _kTargetSID.end())),
      fHurtAbs(_fHurtAbs),
      kAttackerPosStart(_kAttackerPosStart),
      fPunchBackSpeed(_fPunchBackSpeed),
      fPunchBackLen(_fPunchBackLen) {}

}  // namespace EventDefine
