// The melee block and the protection shell: the forward arc and radii inside which a block destroys
// enemy bullets, how long a block lasts and how often it scans, and the shell's size, life and sounds.
#pragma once

#include "engine/reflect/Fields.h"

#include <string>

class cSlashBlockParemeters {
public:
    float fEureAngle = 0.0f;        // half angle of the block arc, degrees (its absolute value is used)
    float fOutsideR = 0.0f;         // outer radius of the arc
    float fInsideR = 0.0f;          // inner radius
    std::string kBulletBombEffect;  // shown where a bullet is destroyed; none when empty
    std::string ShellAudioEffect = "etfx_shoot_lightning";
    float fPShellR = 2.0f;
    float fShellLifeTime = 0.5f;
    float fProtectiveCapabilityTime = 0.5f;
    float ShellGetHitSize = 0.5f;
    std::string ShellGetHitSound = "etfx_explosion_frost";
    float fDestroyBulletLastTimeLen = 0.5f;  // how long one block lasts, seconds of game time
    float fDestroyBulletCheckPause = 0.06f;  // game time between two bullet scans of a block

    SB_RECORD(cSlashBlockParemeters, fEureAngle, fOutsideR, fInsideR, kBulletBombEffect, ShellAudioEffect,
              fPShellR, fShellLifeTime, fProtectiveCapabilityTime, ShellGetHitSize, ShellGetHitSound,
              fDestroyBulletLastTimeLen, fDestroyBulletCheckPause)
};
