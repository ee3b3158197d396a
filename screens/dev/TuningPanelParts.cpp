/*
 * Small helpers for tuning panels: they turn values into label text, route paired step messages to
 * callbacks and look up the main character.
 */
#include "screens/dev/TuningPanelParts.h"

#include "core/app/ClientApp.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "game/player/RoleBodyShellMain.h"

#include <fmt/format.h>

namespace tuning_panel {

std::string NumberText(float _fValue) {
    return fmt::format("{}", _fValue);
}

std::string NumberText(std::int32_t _iValue) {
    return fmt::format("{}", _iValue);
}

std::string NumberText(bool _bValue) {
    return _bValue ? "1" : "0";
}

void WriteTexts(const std::vector<engine::Ref<engine::Text>>& _kLabels,
                const std::vector<std::string>& _kTexts) {
    // Stops at the shorter list, so five labels with four texts leave the fifth label unchanged.
    for (std::size_t i = 0; i < _kLabels.size() && i < _kTexts.size(); ++i) {
        if (engine::Text* label = _kLabels[i].Get()) {
            label->SetText(_kTexts[i]);
        }
    }
}

void RegisterSteps(engine::Component* _kOwner, const char* _strAdd, const char* _strCut,
                   std::function<void(std::int32_t)> _kOnAdd, std::function<void(std::int32_t)> _kOnCut) {
    const auto bind = [](std::function<void(std::int32_t)> _kStep) {
        // The callback is moved into the handler, which outlives this call, and receives the
        // message's integer as the index of the number to step.
        return [step = std::move(_kStep)](const engine::Message& m) { step(m.intParameter); };
    };
    engine::Messages::Register(_kOwner, _strAdd, bind(std::move(_kOnAdd)));
    engine::Messages::Register(_kOwner, _strCut, bind(std::move(_kOnCut)));
}

// The caller gets a borrowed pointer and must test it, as it is null when there is no app object
// or no current player.
RoleBodyShellMain* MainCharacter() {
    const ClientApp* app = ClientApp::kInstance;
    RoleBodyShellMain* character = app ? app->kCurrentMainPlayer.Get() : nullptr;
    if (!character) {
        engine::Log::Warning("调试面板：当前没有主角");
    }
    return character;
}

}  // namespace tuning_panel
