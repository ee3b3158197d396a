// The level flow: wave spawner states, level tables and map patterns, named before they are built.
#pragma once

class SceneGenEnemyStateRunningBase;
class SceneGenEnemyStateWaitting;
class LevelSettingManager;
class LevelFightFinishCheckManager;
class GameLevelGuideManager;
class EnemyBornManager;
class MapPatternBase;
class MapPatternUnitBase;
