// The panel that announces newly unlocked lobby systems, one page per system (picture, name,
// description, a ribbon animation and a sound), then the training items that have just become available.
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "core/foundation/ui/UISystemBase.h"
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/tween/Tween.h"
#include "screens/firstpass/LobbyShowGate.h"
#include "screens/firstpass/UISystemFunUnLockUnit.h"
#include "screens/firstpass/UITrainingUnlockItem.h"

#include <string>
#include <vector>

class UISystemFunUnLockPanel : public UISystemBase<UISystemFunUnLockPanel> {
public:
    using SYSTEM_FUN_TYPE = PublicConstTypes::SYSTEM_FUN_TYPE;
    static constexpr const char* kSystemPanelPath = "BlackBG/SystemPanel";
    static constexpr const char* kItemPanelPath = "BlackBG/ItemPanel";

    std::vector<UISystemFunUnLockUnit> uISystemFunUnLockUnits;  // the configured pages
    std::vector<SYSTEM_FUN_TYPE> systemTypeList;                // systems still to announce
    bool UnLockFun = false;                                     // a system page was shown in this run
    engine::Ref<engine::GameObject> SystemPanel;
    engine::Ref<engine::GameObject> ItemPanel;
    engine::Ref<engine::SkeletalAnimation2D> UnLockFunSkeleton;
    engine::Ref<engine::SkeletalAnimation2D> TrainingItemSkeleton;
    std::string SkeletonAnimName = "Piaodai";
    std::string kSoundEffect;  // played when a page opens
    engine::Ref<engine::Image> UnLockFunImage;
    engine::Ref<engine::Text> UnLockFunNameText;
    engine::Ref<engine::Text> UnLockFunDestribeText;
    float UnLockFundelayTime = 1.0f;
    engine::Ref<engine::Transform> ItemBg;
    std::vector<engine::Ref<UITrainingUnlockItem>> uITrainingUnlockItems;
    float TrainingItemdelayTime = 0.5f;

    SB_COMPONENT_DERIVED(UISystemFunUnLockPanel, UISystemBase<UISystemFunUnLockPanel>, uISystemFunUnLockUnits,
                         UnLockFunSkeleton, TrainingItemSkeleton, SkeletonAnimName, kSoundEffect,
                         UnLockFunImage, UnLockFunNameText, UnLockFunDestribeText, UnLockFundelayTime, ItemBg,
                         TrainingItemdelayTime)

    std::string TypeName() const override { return "UISystemFunUnLockPanel"; }

    void OnNewSystemFunUnLock(const std::vector<SYSTEM_FUN_TYPE>& types);
    void OnNewTrainingItemUnLock();
    // Takes the next system to announce and opens its page after the delay; false when it has no page
    // (the systems after it are dropped).
    bool NewSystemFunUnLockShow();
    void SetFunUnLockPanel(const UISystemFunUnLockUnit& unit);
    // Fills the training-item page with the newly unlocked items and opens it after the delay.
    void SetTrainingItemUnLockList();
    void OnClickDefine();
    void OnClickTraingItemDefine();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Shows a page after `delay`: the page, the panel, the page's animation and the sound.
    void OpenPageLater(const engine::Ref<engine::GameObject>& page,
                       const engine::Ref<engine::SkeletalAnimation2D>& skeleton, float delay);
    void HideTrainingTiles();
    // Leaving for a chapter: the page due or open waits for the next lobby.
    void PutOffPage();

    engine::Sequence pendingPage_;
    // The page due or open, its animation and delay: what the next lobby shows when it was put off.
    engine::Ref<engine::GameObject> duePage_;
    engine::Ref<engine::SkeletalAnimation2D> dueSkeleton_;
    float dueDelay_ = 0;
    LobbyShowGate gate_;
};
