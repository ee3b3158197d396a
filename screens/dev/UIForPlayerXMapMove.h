// Developer panel: five numbers of the character's sideways map move, stepped by buttons and
// announced together by its confirm button; nothing takes them over yet.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

class UIForPlayerXMapMove : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> kValueTexts;  // the five numbers (indices 0..4)
    float colliderX = 2.5f;
    float colliderY = 50.0f;
    float colliderZ = 5.0f;
    float colliderI = 0.5f;
    float colliderJ = 0.0f;

    SB_COMPONENT(UIForPlayerXMapMove, kValueTexts)
    std::string TypeName() const override { return "UIForPlayerXMapMove"; }

    void ValueAdd(std::int32_t _iIndex);
    void ValueSubtract(std::int32_t _iIndex);
    void OnEnter();
    void WriteValueText();

protected:
    void Awake() override;

private:
    void Step(std::int32_t _iIndex, float _fSign);
};
