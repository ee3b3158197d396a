// The block and protection-shell settings of the main character's melee strikes: the block arc that
// clears bullets, and the shell a strike raises around the character with its sizes and sounds.
#pragma once

#include "engine/reflect/Fields.h"

#include <string>

class cSlashBlockParemeters {
public:
    float fEureAngle = 0.0f;                                // half angle of the block arc, degrees
    float fOutsideR = 0.0f;                                 // outer radius of the arc
    float fInsideR = 0.0f;                                  // inner radius
    std::string kBulletBombEffect;                          // effect where a blocked bullet goes
    std::string ShellAudioEffect = "etfx_shoot_lightning";  // a strike renewing a protecting shell
    float fPShellR = 2.0f;                                  // shell radius
    float fShellLifeTime = 0.5f;                            // seconds the shell shows
    float fProtectiveCapabilityTime = 0.5f;                 // seconds it stops bullets
    float ShellGetHitSize = 0.5f;                           // radius of a hit's ripple
    std::string ShellGetHitSound = "etfx_explosion_frost";  // a bullet meeting the shell
    float fDestroyBulletLastTimeLen = 0.5f;                 // the block window, seconds
    float fDestroyBulletCheckPause = 0.06f;                 // seconds between bullet scans

    SB_RECORD(cSlashBlockParemeters, fEureAngle, fOutsideR, fInsideR, kBulletBombEffect, ShellAudioEffect,
              fPShellR, fShellLifeTime, fProtectiveCapabilityTime, ShellGetHitSize, ShellGetHitSound,
              fDestroyBulletLastTimeLen, fDestroyBulletCheckPause)
};
