// The panel that shows the first-pass rewards just paid: a row of tiles with pictures and counts, a
// sound and a skeletal celebration. Its OK asks the first-pass manager to open the lobby systems that
// have become available.
#pragma once

#include "core/data/RewardRecords.h"
#include "core/foundation/ui/UISystemBase.h"
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/tween/Tween.h"
#include "screens/firstpass/LobbyShowGate.h"
#include "screens/firstpass/UIFristRewardItem.h"

#include <cstdint>
#include <string>
#include <vector>

class UIFristRewardPanel : public UISystemBase<UIFristRewardPanel> {
public:
    static constexpr float kShowDelay = 1.0f;  // seconds from the payment to the panel

    engine::Ref<engine::Transform> itemsBG;                          // the tiles' container
    std::vector<engine::Ref<UIFristRewardItem>> UIFristRewardItems;  // in child order
    std::string kSoundEffect;                                        // played when it opens
    engine::Ref<engine::SkeletalAnimation2D> fristRewardSkeleton;
    std::string SkeletonAnimName = "Idle";

    SB_COMPONENT_DERIVED(UIFristRewardPanel, UISystemBase<UIFristRewardPanel>, itemsBG, kSoundEffect,
                         fristRewardSkeleton, SkeletonAnimName)

    std::string TypeName() const override { return "UIFristRewardPanel"; }

    // Takes the rewards the manager paid for the chapters and shows them a second later.
    void OnPlayerReceiveFristReward(const std::vector<std::int32_t>& chapterIdList);
    // Fills the tiles with the rewards taken and opens; stays hidden when they do not fit.
    void FristRewardShow();
    void OnClickDefine();
    void ClearData();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowLater();

    std::vector<FristRewardUnit> paidUnits_;  // taken at the payment: a later scan rebuilds the manager's
    engine::Sequence pendingShow_;
    LobbyShowGate gate_;
};
