// The world HP bar of a scene obstacle: the base's rules, the slider shown once the obstacle's HP differs
// from the full bar.
#pragma once

#include "game/hpbars/UIHPBarBase.h"

class SceneStuffObjBase;

class UIStuffBaseHPBar : public UIHPBarBase<SceneStuffObjBase> {
public:
    SB_COMPONENT(UIStuffBaseHPBar, HPSlider, loopTime)
    std::string TypeName() const override { return "UIStuffBaseHPBar"; }

    static constexpr std::string_view kTemplatePath = "Prefabs/UI/UIHPbar/StuffHpCanvas";

    void InitObjHPBar(SceneStuffObjBase* _kStuff, const engine::Vec3& _kOffset) override;
    void HPBarChange() override;
    void SetEnemyHpBarActive() override;

    // One bar object from the obstacle bar template; null when it cannot be loaded.
    static engine::GameObject* StuffHpBarResoulseLoud();
};
