// What the developer tuning panels share: their numbers as label texts, the step buttons' messages
// and the character they read from.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Component;
}
class RoleBodyShellMain;

namespace tuning_panel {

std::string NumberText(float _fValue);
std::string NumberText(std::int32_t _iValue);
std::string NumberText(bool _bValue);  // "1" or "0"
// Writes the texts into the labels in order; a missing label is skipped.
void WriteTexts(const std::vector<engine::Ref<engine::Text>>& _kLabels,
                const std::vector<std::string>& _kTexts);
// The two messages of a step button pair; each button carries the number's index.
void RegisterSteps(engine::Component* _kOwner, const char* _strAdd, const char* _strCut,
                   std::function<void(std::int32_t)> _kOnAdd, std::function<void(std::int32_t)> _kOnCut);
// The current main character (the one the app object holds), or none.
RoleBodyShellMain* MainCharacter();

}  // namespace tuning_panel
