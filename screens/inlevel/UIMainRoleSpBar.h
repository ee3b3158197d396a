// One bar of the energy row under the HUD: a filling image while the block charges, and a full look once
// it has filled. The row's manager drives it; the bar never reads the character itself.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <string>

class UIMainRoleSpBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> SP_reply;      // the filling part
    engine::Ref<engine::GameObject> SP_full;  // the full look
    float CoolingFullSp = 10.0f;              // energy that fills this bar
    float CurrentSp = 0.0f;                   // energy shown in this bar
    bool EFull = false;                       // filled since it was last spent

    SB_COMPONENT(UIMainRoleSpBar, SP_reply, SP_full, CoolingFullSp)
    std::string TypeName() const override { return "UIMainRoleSpBar"; }

    // The bar shows `_laveSp` of its `CoolingFullSp`, and turns full once it reaches it.
    void OnUpdate(float _laveSp);
    // Spent: the bar charges again towards `_coolingTimer`.
    void OnEnergyUsed(float _coolingTimer);
    // Takes over the charge and the look of the bar that was charging.
    void ChangeCurrentState(const UIMainRoleSpBar& _lastbar);
    // Empty and charging towards `_coolingFullSp`.
    void SetTheNewInitState(float _coolingFullSp);
    // The full look at rest, nothing charging.
    void InitSpBarState();

    float Fill() const;
    bool FullShown() const;
    bool ReplyShown() const;

private:
    void ShowFull(bool _bShow);
    void ShowReply(bool _bShow);
    void SetFill(float _fFill);
};
