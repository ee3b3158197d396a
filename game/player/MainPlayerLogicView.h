// The shell's view of the main character (MainPlayerView): its logic position. Stateless, so one serves
// every engine of the process; installed at boot.
#pragma once

#include "core/app/MainPlayerView.h"

class MainPlayerLogicView final : public MainPlayerView {
public:
    std::optional<float> LogicPositionZ(const engine::Ref<RoleBodyShellMain>& _kMainPlayer) const override;
};
