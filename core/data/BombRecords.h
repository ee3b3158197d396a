// Bomb kinds and the explosion settings that bullets, obstacles and enemy bombers carry.
#pragma once

#include "core/data/PublicConst.h"
#include "core/data/types/IniList.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <set>
#include <string>

// The look of an explosion.
class cBombIniInfoForEidt {
public:
    virtual ~cBombIniInfoForEidt() = default;

    float kBombR = 0.0f;
    std::string kBombEffect;
    std::string kBombSoundEffect;
    PublicConst::CAMERA_SHAKE_TYPE emCameraShakeKind =
        PublicConst::CAMERA_SHAKE_TYPE::PLAYER_CLOSE_COMBAT_NONE;
    PublicConst::PHONE_SHAKE_TYPE emPhoneShakeKind = PublicConst::PHONE_SHAKE_TYPE::PHONE_SHAKE_TYPE_NONE;

    SB_RECORD(cBombIniInfoForEidt, kBombR, kBombEffect, kBombSoundEffect, emCameraShakeKind, emPhoneShakeKind)
};

class cBulletBombIniUnit : public cBombIniInfoForEidt {
public:
    engine::Vec3 kBombDltPostion{0.0f, 0.0f, 0.0f};  // offset from the bullet
    float kBombDelay = 0.0f;
    float BLTBLKDMGRate = 1.0f;

    SB_RECORD_DERIVED(cBulletBombIniUnit, cBombIniInfoForEidt, kBombDltPostion, kBombDelay, BLTBLKDMGRate)
};

class cSceneStuffBombIniUnit : public cBombIniInfoForEidt {
public:
    engine::Vec3 kBombDltPostion{0.0f, 0.0f, 0.0f};  // offset from the obstacle
    float kBombDelay = 0.0f;
    float BLKDMG = 0.1f;

    SB_RECORD_DERIVED(cSceneStuffBombIniUnit, cBombIniInfoForEidt, kBombDltPostion, kBombDelay, BLKDMG)
};

class cEnemiesBomberIniUnit : public cBombIniInfoForEidt {
public:
    std::int32_t iBombIniID = -1;
    engine::Vec3 kBombDltPostion{0.0f, 0.0f, 0.0f};  // offset from the enemy
    float fBombHurt2MainRole = 2.0f;
    IniList<std::string> kTargetLayers = EmptyIniList<std::string>();
    IniList<std::string> kTags = EmptyIniList<std::string>();

    SB_RECORD_DERIVED(cEnemiesBomberIniUnit, cBombIniInfoForEidt, iBombIniID, kBombDltPostion,
                      fBombHurt2MainRole, kTargetLayers, kTags)
};

// One bomb kind.
class cBombIniInfo {
public:
    std::int32_t iBombIniID = -1;
    float fBombR = 0.0f;
    IniList<std::string> kBombTargetsLayers = EmptyIniList<std::string>();
    IniList<std::string> kBombTargetsNotTheTags = EmptyIniList<std::string>();
    std::string kBombEffect;
    std::string kBombSoundEffect;
    PublicConst::CAMERA_SHAKE_TYPE emCameraShakeKind =
        PublicConst::CAMERA_SHAKE_TYPE::PLAYER_CLOSE_COMBAT_NONE;
    PublicConst::PHONE_SHAKE_TYPE emPhoneShakeKind = PublicConst::PHONE_SHAKE_TYPE::PHONE_SHAKE_TYPE_NONE;
    // Built from the two lists by ResetMyTargetsLayersAndTags; not authored.
    std::set<std::string> SetTargetsLayers;
    std::set<std::string> SetTargetsNotTheTags;

    // Rebuilds both sets, logging empty and repeated names (which still count once).
    void ResetMyTargetsLayersAndTags();

    SB_RECORD(cBombIniInfo, iBombIniID, fBombR, kBombTargetsLayers, kBombTargetsNotTheTags, kBombEffect,
              kBombSoundEffect, emCameraShakeKind, emPhoneShakeKind)
};
