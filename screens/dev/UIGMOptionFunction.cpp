/*
 * Drives a small menu by switching scene objects on and off in answer to named button messages.
 * The GM button opens the GM panel, ChoiceOption swaps that panel for one child of OptionGroup,
 * and ClossCurrentPanel goes back. Two flags remember whether the menu and the option group are
 * open, and they are flipped rather than set, so the calls have to come in pairs. The message bar
 * is toggled separately.
 */
#include "screens/dev/UIGMOptionFunction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"
#include "screens/dev/UIDebugWindowInfo.h"

namespace {

// An unset reference is skipped, so the menu works with some objects left unassigned.
void Show(const engine::Ref<engine::GameObject>& _kObject, bool _bShown) {
    if (engine::GameObject* obj = _kObject.Get()) {
        obj->SetActive(_bShown);
    }
}

}  // namespace

void UIGMOptionFunction::Awake() {
    engine::Messages::Register(this, "GMOptionOnClick",
                               [this](const engine::Message&) { GMOptionOnClick(); });
    engine::Messages::Register(this, "GMPanelAction",
                               [this](const engine::Message& m) { GMPanelAction(m.boolParameter); });
    engine::Messages::Register(this, "OptionGroupAction",
                               [this](const engine::Message&) { OptionGroupAction(); });
    engine::Messages::Register(this, "ChoiceOption",
                               [this](const engine::Message& m) { ChoiceOption(m.intParameter); });
    engine::Messages::Register(this, "ClossCurrentPanel",
                               [this](const engine::Message&) { ClossCurrentPanel(); });
    // Buttons carry no object argument: the message bar is named by its path under the tools' root.
    engine::Messages::Register(this, "OpenMessageBar", [this](const engine::Message& m) {
        engine::Transform* bar = transform()->Root()->Find(m.stringParameter);
        // A path that finds nothing is logged and the press dropped, since the object is
        // dereferenced below.
        if (!bar) {
            engine::Log::Error("GM面板：找不到消息栏 {}", m.stringParameter);
            return;
        }
        OpenMessageBar(bar->gameObject());
    });
}

void UIGMOptionFunction::GMOptionOnClick() {
    // The button is ignored while an option panel is open.
    if (isOpenOptionGroup) {
        return;
    }
    // The button gets the flag before the flip and the panel gets it after, so they are opposites:
    // opening starts from false, hides the button, then shows the panel.
    Show(GMButton, isOpenGmpanel);
    isOpenGmpanel = !isOpenGmpanel;
    Show(GMPanel, isOpenGmpanel);
}

// Leaves isOpenGmpanel alone, so the menu still counts as open while an option panel covers for
// it.
void UIGMOptionFunction::GMPanelAction(bool isOn) {
    Show(GMPanel, isOn);
}

void UIGMOptionFunction::OptionGroupAction() {
    isOpenOptionGroup = !isOpenOptionGroup;
    Show(OptionGroup, isOpenOptionGroup);
}

// Expects the option group to be closed, because OptionGroupAction toggles it: the flag goes from
// false to true and the group appears as the GM panel hides.
void UIGMOptionFunction::ChoiceOption(std::int32_t num) {
    Show(currentPanel, false);
    OptionGroupAction();
    GMPanelAction(false);
    currentPanel = {};
    engine::GameObject* group = OptionGroup.Get();
    if (!group) {
        return;
    }
    engine::Transform* groupTransform = group->transform();
    // Every child is switched off first, so at most the chosen one is active, whatever the scene
    // had left on.
    for (int i = 0; i < groupTransform->ChildCount(); ++i) {
        groupTransform->GetChild(i)->gameObject()->SetActive(false);
    }
    // With three children, 0 to 2 are valid; another number leaves the group open with no panel
    // and currentPanel empty.
    if (num >= 0 && num < groupTransform->ChildCount()) {
        engine::GameObject* panel = groupTransform->GetChild(num)->gameObject();
        panel->SetActive(true);
        currentPanel = engine::Ref<engine::GameObject>(panel);
    }
}

// The counterpart of ChoiceOption, to be called while the group is open: the same toggle now
// closes it, and the GM panel returns.
void UIGMOptionFunction::ClossCurrentPanel() {
    Show(currentPanel, false);
    OptionGroupAction();
    GMPanelAction(true);
}

void UIGMOptionFunction::OpenMessageBar(engine::GameObject* messageBar) {
    if (!messageBar) {
        return;
    }
    const bool shown = !messageBar->ActiveSelf();
    messageBar->SetActive(shown);
    // The log is refreshed only on opening, and only once a message bar has registered itself in
    // kInstance; otherwise the object is just shown.
    if (shown && UIDebugWindowInfo::kInstance) {
        UIDebugWindowInfo::kInstance->OPenDebugMessage();
    }
}
