// Where the developer panels' buttons and labels sit, for the tests that press them by path, and the
// text of a label found by its path.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace dev_tools_test {

inline constexpr const char* kRootPath = "UIDevTools";
inline constexpr const char* kGMButtonPath = "UIDevTools/GMButton";
inline constexpr const char* kGMPanelPath = "UIDevTools/GMPanel";
inline constexpr const char* kCheatEntryPath = "UIDevTools/GMPanel/CheatEntry";
inline constexpr const char* kMessageEntryPath = "UIDevTools/GMPanel/MessageEntry";
inline constexpr const char* kOptionGroupPath = "UIDevTools/OptionGroup";
inline constexpr const char* kSettingPath = "UIDevTools/OptionGroup/UIGameSetting";
inline constexpr const char* kPausePath = "UIDevTools/OptionGroup/UIGameSetting/PauseButton";
inline constexpr const char* kPauseLabelPath = "UIDevTools/OptionGroup/UIGameSetting/PauseButton/Label";
inline constexpr const char* kLockHPPath = "UIDevTools/OptionGroup/UIGameSetting/LockHPButton";
inline constexpr const char* kLockHPLabelPath = "UIDevTools/OptionGroup/UIGameSetting/LockHPButton/Label";
inline constexpr const char* kResetHPPath = "UIDevTools/OptionGroup/UIGameSetting/ResetHPButton";
inline constexpr const char* kKillPath = "UIDevTools/OptionGroup/UIGameSetting/KillButton";
inline constexpr const char* kWealthPath = "UIDevTools/OptionGroup/UIGameSetting/WealthButton";
inline constexpr const char* kStaminaPath = "UIDevTools/OptionGroup/UIGameSetting/StaminaButton";
inline constexpr const char* kSettingClosePath = "UIDevTools/OptionGroup/UIGameSetting/CloseButton";
inline constexpr const char* kMessageBarPath = "UIDevTools/MessageBar";
inline constexpr const char* kLogTextPath = "UIDevTools/MessageBar/LogView/Content/Text";
inline constexpr const char* kLogViewPath = "UIDevTools/MessageBar/LogView";
inline constexpr const char* kLockTogglePath = "UIDevTools/MessageBar/LockToggle";

// Every button of the panels: a normal run must have none of them.
inline constexpr const char* kEveryButtonPath[] = {
    kGMButtonPath, kCheatEntryPath, kMessageEntryPath, kPausePath,   kLockHPPath,
    kResetHPPath,  kKillPath,       kWealthPath,       kStaminaPath, kSettingClosePath,
};

// The label's text at that path, or "<none>".
inline std::string LabelAt(const char* _kPath) {
    engine::GameObject* obj = engine::GameObject::Find(_kPath);
    engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
}

}  // namespace dev_tools_test
