// A start panel with one button: closing it asks for the lobby.
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"

class UIStartGame : public UISystemBase<UIStartGame> {
public:
    void OnClickStartGame();

    SB_NAMED_FIELDS(UIStartGame, SB_BASE_FIELDS(UISystemBase<UIStartGame>))
    std::string TypeName() const override { return "UIStartGame"; }

protected:
    void Awake() override;
};
