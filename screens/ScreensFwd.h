// Panels named by other code before they are built.
#pragma once

class UILoading;
class UIUpdating;
class UILobby;
class UIJoyPart;
class UIJoystickParamAdjust;
class UICameraParamAdjustment;
class UIClickHoldParaterAdjust;
class UIGameInsideManager;
class UIWeaponsSelectPanel;
class UISkillSelectPanel;
class UIPairWeaponSelectPanel;
class UICheckStartLevelPanel;
class UILevelHUD;
class UILockTarget;
class UIMainRoleSpBarManager;
class UIAimingFocus;
class UIOnPausePanel;
