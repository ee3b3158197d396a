// What the in-level screens ask of the scene and the level tables: whether a game scene is current
// (no scene manager counts as none), and whether a checkpoint start is under way.
#pragma once

#include "core/app/GameSceneManager.h"
#include "game/level/LevelSettingManager.h"

namespace in_level_scene {

inline bool InGameScene() {
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    return scenes && scenes->CurrentInGameScene();
}

inline bool CheckpointStartUnderWay() {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    return tables && tables->ChoiseStartCheckLeveling;
}

}  // namespace in_level_scene
