/*
 * Shows a short tip in a bubble that rises and then closes the panel. An E_TipsBubbleShow event
 * opens the panel, or restarts the rise if it is already showing, and sets the text from the event
 * or from tipsBubbleUnits. The tween's end and the close control both put the bubble back, empty
 * the text and close the panel.
 */
#include "core/foundation/ui/UITipsBubblePanel.h"

#include "engine/core/Messages.h"
#include "engine/tween/TransformTweens.h"

void UITipsBubblePanel::Awake() {
    UISystemBase::Awake();
    AddRegeistID<EventDefine::E_TipsBubbleShow>(
        [this](EventDefine::E_TipsBubbleShow e) { OnTipsBubbleShow(e); });
    // The close control calls it by name.
    engine::Messages::Register(this, "OnClockClose", [this](const engine::Message&) { OnClockClose(); });
}

void UITipsBubblePanel::Start() {
    UISystemBase::Start();
    if (engine::GameObject* bubble = TipsBg.Get()) {
        // Stored as a world position; PutBubbleBack writes it back the same way, although the rise
        // itself moves the local y.
        initPos = bubble->transform()->Position();
    }
}

std::string UITipsBubblePanel::GetCurrentTipsExplanation(TIPS_BUBBLE_TYPE _kType) const {
    for (const TipsBubbleUnit& unit : tipsBubbleUnits) {
        if (unit.tipsType == _kType) {
            return unit.Explanation;
        }
    }
    // A type without a unit gives an empty text; if a type is listed twice, the first unit counts.
    return {};
}

void UITipsBubblePanel::PutBubbleBack() {
    if (engine::GameObject* bubble = TipsBg.Get()) {
        bubble->transform()->SetPosition(initPos);
    }
}

void UITipsBubblePanel::SetExplanation(const std::string& _kText) {
    if (engine::Text* t = ExplanationText.Get()) {
        t->SetText(_kText);
    }
}

void UITipsBubblePanel::OnTipsBubbleShow(EventDefine::E_TipsBubbleShow _kEvent) {
    if (_kEvent.tipType == TIPS_BUBBLE_TYPE::TIPS_TYPE_DEFFULTE) {
        return;
    }
    if (SelfActived()) {
        // The rise target is worked out from the current local y, so without going back first,
        // repeated tips would climb higher and higher.
        PutBubbleBack();
        tweener.Kill();
    } else {
        OpenSelf();
    }
    if (engine::GameObject* bubble = TipsBg.Get()) {
        engine::Transform* t = bubble->transform();
        tweener = engine::DOLocalMoveY(t, t->LocalPosition().y + kRiseHeight, runTimeLen).OnComplete([this] {
            PutBubbleBack();
            SetExplanation({});
            CloseSelf();
        });
    }
    SetExplanation(_kEvent.tipType == TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE
                       ? _kEvent.tipsDetail
                       : GetCurrentTipsExplanation(_kEvent.tipType));
}

void UITipsBubblePanel::OnClockClose() {
    // Stopped before the bubble is put back, so the tween cannot move it away again.
    tweener.Kill();
    PutBubbleBack();
    SetExplanation({});
    CloseSelf();
}
