// A bubble that floats up with a hint when a screen fires E_TipsBubbleShow (not enough gold, VIP cards,
// stamina or equipment chips; a locked chapter; or a text of the caller's), then closes by itself.
#pragma once

#include "core/events/EventDefineProgress.h"
#include "core/foundation/ui/UISystemBase.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TIPS_BUBBLE_TYPE : std::int32_t {
    TIPS_TYPE_DEFFULTE = -1,
    TIPS_TYPE_CUSTOMIZE = 0,
    TIPS_TYPE_GOLD_SHORT = 1,
    TIPS_TYPE_VIP_SHORT = 2,
    TIPS_TYPE_CHAPTER_LOCK = 3,
    TIPE_TYPE_EQUIPCHIP_SHORT = 4,
    TIPE_TYPE_PHY_POWER_SHORT = 5,
};

// The hint text of one kind of bubble.
struct TipsBubbleUnit {
    TIPS_BUBBLE_TYPE tipsType = TIPS_BUBBLE_TYPE::TIPS_TYPE_DEFFULTE;
    std::string Explanation;
    SB_RECORD(TipsBubbleUnit, tipsType, Explanation)
};

class UITipsBubblePanel : public UISystemBase<UITipsBubblePanel> {
public:
    engine::Ref<engine::GameObject> closed;
    engine::Ref<engine::GameObject> TipsBg;
    engine::Ref<engine::Text> ExplanationText;
    engine::Tween tweener;
    engine::Vec3 initPos{0, 0, 0};
    float runTimeLen = 1;
    std::vector<TipsBubbleUnit> tipsBubbleUnits;
    SB_COMPONENT_DERIVED(UITipsBubblePanel, UISystemBase<UITipsBubblePanel>, closed, TipsBg, ExplanationText,
                         runTimeLen, tipsBubbleUnits)

    std::string TypeName() const override { return "UITipsBubblePanel"; }

    static constexpr float kRiseHeight = 100.0f;

    void OnTipsBubbleShow(EventDefine::E_TipsBubbleShow _kEvent);
    std::string GetCurrentTipsExplanation(TIPS_BUBBLE_TYPE _kType) const;
    void OnClockClose();

protected:
    void Awake() override;
    void Start() override;

private:
    void PutBubbleBack();
    void SetExplanation(const std::string& _kText);
};
