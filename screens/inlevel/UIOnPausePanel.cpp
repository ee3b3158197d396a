/*
 * Fills the pause panel each time it is enabled and handles its buttons. Awake registers the click
 * handlers by message name and looks up the two icons under each toggle; OnEnable then writes the
 * character's values and has the skill cells built from haveSkill into skillTypeDic. Clicking a
 * toggle only swaps its icons, and ClearDataWhenLevelend passes the same template and cells on for
 * clearing.
 */
#include "screens/inlevel/UIOnPausePanel.h"

#include "core/app/ClientApp.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"
#include "game/player/RoleBodyShellMain.h"

#include <fmt/format.h>

#include <cmath>

namespace {

// A missing toggle or child is logged and gives an empty Ref, which ShowSwitch later skips, so the
// rest of the panel keeps working.
engine::Ref<engine::GameObject> ChildOf(const engine::Ref<engine::Toggle>& _kToggle, const char* _kName) {
    engine::Transform* child = _kToggle ? _kToggle->transform()->Find(_kName) : nullptr;
    if (!child) {
        engine::Log::Error("暂停界面的开关缺少图标：{}", _kName);
    }
    return engine::Ref<engine::GameObject>(child ? child->gameObject() : nullptr);
}

void SetText(const engine::Ref<engine::Text>& _kLabel, const std::string& _kText) {
    if (engine::Text* label = _kLabel.Get()) {
        label->SetText(_kText);
    }
}

}  // namespace

void UIOnPausePanel::Awake() {
    SetInstance(this);
    UISystemBase::Awake();
    // The handlers are reached by these strings, so a name changed here must also change wherever
    // the message is sent.
    engine::Messages::Register(this, "OnClickContineGame",
                               [this](const engine::Message&) { OnClickContineGame(); });
    engine::Messages::Register(this, "OnClickReturnMain",
                               [this](const engine::Message&) { OnClickReturnMain(); });
    engine::Messages::Register(this, "OnClickMusicToggle",
                               [this](const engine::Message&) { OnClickMusicToggle(); });
    engine::Messages::Register(this, "OnClickSouEffToggle",
                               [this](const engine::Message&) { OnClickSouEffToggle(); });
    engine::Messages::Register(this, "OnClickSkakeToggle",
                               [this](const engine::Message&) { OnClickSkakeToggle(); });
    musciOpen = ChildOf(musicToggle, "MusicOpen");
    musicClose = ChildOf(musicToggle, "MusicClose");
    solEffOpen = ChildOf(solEffToggle, "SolEffOpen");
    solEffClose = ChildOf(solEffToggle, "SolEffClose");
    shakeOpen = ChildOf(shakeToggle, "ShakeOpen");
    shakeClose = ChildOf(shakeToggle, "ShakeClose");
    skillTypeDic.clear();
}

void UIOnPausePanel::OnEnable() {
    UISystemBase::OnEnable();
    WriteNature();
    owned_skill_cells::GetSkillUnits(haveSkill, skillTypeDic);
}

void UIOnPausePanel::OnDisable() {
    UISystemBase::OnDisable();
    // Done on disable, so the open state is cleared however the panel comes to be disabled.
    SetOpeningOrOpen(false);
}

std::string UIOnPausePanel::HPText(float _fHP) {
    // Truncation alone would show 0 for a character with 0.4 HP left; this shows 1 instead.
    // Exactly 0 still reads "0", and 57.9 reads "57".
    if (_fHP > 0.0f && _fHP < 1.0f) {
        return "1";
    }
    return fmt::format("{}", static_cast<long long>(std::trunc(_fHP)));
}

std::string UIOnPausePanel::CritText(float _fRate) {
    // Rounded to hundredths of a percent, so a float's tail (0.2f is 20.0000003%) never shows.
    const double percent = std::round(static_cast<double>(_fRate) * 10000.0) / 100.0;
    return fmt::format("{}%", percent);
}

void UIOnPausePanel::WriteNature() {
    const RoleBodyShellMain* hero =
        ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr;
    // Without a character the labels keep the text they had.
    if (!hero) {
        engine::Log::Error(kNoCharacterText);
        return;
    }
    SetText(AttackValue, fmt::format("{}", static_cast<long long>(std::trunc(hero->MCATK()))));
    SetText(defineValue, fmt::format("{}", static_cast<long long>(std::trunc(hero->MCDEF()))));
    SetText(HPValue, HPText(hero->fCurrentHP));
    SetText(CritValue, CritText(hero->CRITRate()));
}

// Without a ClientApp the panel still closes, but nothing is resumed.
void UIOnPausePanel::OnClickContineGame() {
    CloseSelf();
    if (ClientApp* app = ClientApp::kInstance) {
        app->ResumeGame();
    }
}

void UIOnPausePanel::OnClickReturnMain() {
    // The panel is closed and the game resumed before the finish event goes out, so its listeners
    // run with the pause already lifted.
    OnClickContineGame();
    EventManager::Call(EventDefine::E_GameFinishDisplayEvent(false));
}

void UIOnPausePanel::ShowSwitch(const engine::Ref<engine::Toggle>& _kToggle,
                                const engine::Ref<engine::GameObject>& _kOpen,
                                const engine::Ref<engine::GameObject>& _kClose) {
    // A missing toggle counts as off. An on toggle shows the _kClose object and hides the _kOpen
    // one; off does the reverse.
    const bool on = _kToggle && _kToggle->IsOn();
    if (_kOpen) {
        _kOpen->SetActive(!on);
    }
    if (_kClose) {
        _kClose->SetActive(on);
    }
}

void UIOnPausePanel::OnClickMusicToggle() {
    ShowSwitch(musicToggle, musciOpen, musicClose);
}

void UIOnPausePanel::OnClickSouEffToggle() {
    ShowSwitch(solEffToggle, solEffOpen, solEffClose);
}

void UIOnPausePanel::OnClickSkakeToggle() {
    ShowSwitch(shakeToggle, shakeOpen, shakeClose);
}

void UIOnPausePanel::ClearDataWhenLevelend() {
    owned_skill_cells::ClearDataWhenLevelend(haveSkill, skillTypeDic, *gameObject());
}
