/*
 * Runs one timed cycle for each Open: the box is placed at the pointer, its texts are set, and a
 * chain of two tweens drives the canvas group's alpha until CloseSelf.
 */
#include "core/foundation/ui/UIPromptWindow.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

void UIPromptWindow::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = CanvasGroup.Get()) {
        group->SetAlpha(alpha);
    }
}

float UIPromptWindow::Alpha() const {
    engine::CanvasGroup* group = CanvasGroup.Get();
    return group ? group->Alpha() : 0.0f;
}

void UIPromptWindow::Open(const std::string& _kTitle, const std::string& _kBody) {
    if (engine::RectTransform* box = Image.Get()) {
        box->SetAnchoredPosition(engine::UiSystem::Get().PointerPosition());
    }
    if (engine::Text* t = topText.Get()) {
        t->SetText(_kTitle);
    }
    if (engine::Text* t = text.Get()) {
        t->SetText(_kBody);
    }
    OpenSelf();
    // Starting from 0 makes a reopened window fade in afresh. The old tweens have to be killed
    // before the new one is created, since both are bound to this window.
    SetAlpha(0);
    // Only this window's own fades start over; other tweens and delayed actions of the game run on.
    engine::DOKill(this);
    auto get = [this] { return Alpha(); };
    auto set = [this](float a) { SetAlpha(a); };
    // The fade in takes 0.5 s, the wait 1 s and the fade out 0.5 s, so the window closes about 2 s
    // after opening.
    engine::Tweens::To(this, get, set, 1.0f, kFadeTime).OnComplete([this, get, set] {
        engine::Tweens::To(this, get, set, 0.0f, kFadeTime).SetDelay(kStayTime).OnComplete([this] {
            CloseSelf();
        });
    });
}
