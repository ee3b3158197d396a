// The lobby's bottom tab bar: work, training, play and equipment, in child order. It enables the tabs
// whose system is unlocked, grows the selected tab and slides its highlight under it, runs the
// full-screen switch effect between the tabs' screens, and places the tabs' red-point badges.
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <vector>

class UIUnder : public EventIDDestroierAndRecorder {
public:
    static constexpr std::int32_t kWorkTab = 0;
    static constexpr std::int32_t kTrainingTab = 1;
    static constexpr std::int32_t kPlayTab = 2;
    static constexpr std::int32_t kEquipTab = 3;
    static constexpr const char* kPicSelectedPartName = "PicSelectedPart";
    static constexpr const char* kButtonSrcName = "ButtonSrc";
    static constexpr const char* kPicSelectedBacName = "PicSelectedBac";
    static constexpr const char* kPlayInterfaceName = "PlayInterface";
    static constexpr const char* kPowerParameter = "_Power";
    static inline const engine::Vec2 kSelectedSize{160.0f, 136.0f};
    static inline const engine::Vec2 kNormalSize{136.0f, 136.0f};

    static inline bool materialKey = false;  // a screen switch is running

    std::vector<engine::Ref<engine::GameObject>> objs;             // the tabs
    std::vector<engine::Ref<engine::Transform>> picSelectedParts;  // each tab's selected picture
    std::vector<engine::Ref<engine::Transform>> buttonSrc;         // each tab's button picture
    std::vector<engine::Ref<engine::Button>> buttons;              // the button on each "ButtonSrc"
    std::vector<engine::Ref<engine::RectTransform>> objsRectTransforms;
    std::vector<engine::Ref<engine::GameObject>> interfaces;  // the tabs' screens, by tab index (scene)
    engine::Ref<engine::Transform> picSelectedBac;            // the highlight under the selected tab
    engine::Ref<engine::GameObject> switchInterfaceobj;       // the full-screen switch effect (scene)
    engine::Ref<engine::Renderer> switchInterface;            // its renderer, whose "_Power" drives it
    float num = 0.0f;                                         // the effect's power
    engine::Ref<engine::GameObject> openInterface;            // the screen shown at the end of a switch

    SB_COMPONENT(UIUnder, interfaces, switchInterfaceobj)

    ~UIUnder() override;

    void SetButtonSizeDelta(engine::RectTransform* _kRect);
    void SetScale(engine::Transform* _kObj);
    void materialKeyOpen(engine::GameObject* _kObj);
    // A tab's button: selects the tab and switches to its screen.
    void OnTabClicked(std::int32_t _iTab);
    // The tab whose rectangle has the selected size; -1 with none.
    std::int32_t SelectedTab() const;
    // Enables the tabs whose system is unlocked (the play tab always).
    void RefreshTabAvailability();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unlock(const std::vector<PublicConstTypes::SYSTEM_FUN_TYPE>& _kTypes);
    void OnAnnounceActivatedButNotAchievedRedPoint(const std::vector<std::int32_t>& _kIds);
    void OnSystemFunRedPiontActive(PublicConstTypes::SYSTEM_FUN_TYPE _eType);
    void OnSysTemFunRedPiontClearUp(PublicConstTypes::SYSTEM_FUN_TYPE _eType);
    void RequestBadge(std::int32_t _iTab);
    void SetTabInteractable(std::int32_t _iTab, bool _bOn);
    static bool TrainingUnlocked();
    static bool WorkUnlocked();
    // The lobby's badge id of a tab; -1 (logged) when the list has none there.
    static std::int32_t BadgeIdOfTab(std::int32_t _iTab);
    void EaseButtons(float _fStep);
    void EaseHighlight(float _fStep);
    void RunSwitch(float _fStep);
    void WritePower();
    bool ValidTab(std::int32_t _iTab, const char* _strWhat) const;

    engine::Sequence retry_;   // the pending availability check while the level tables are missing
    bool ownsSwitch_ = false;  // this bar started the running switch
};
