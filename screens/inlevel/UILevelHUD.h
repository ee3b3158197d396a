// The heads-up display of a level: the level counter with the current level's kill bar, the HP bar and
// numbers with their rising and falling change labels, the experience bar with the character level, the
// gold picked up in this level with its gain label, the banner that slides across when a level starts,
// the short cleared sign, and the pause button. It shows only what the bus tells it and keeps its own
// counters, fresh each time it is shown; the pause button is the one thing that acts on the game.
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <string>

class UILevelHUD : public UISystemBase<UILevelHUD> {
public:
    // Widgets set in the scene.
    engine::Ref<engine::Slider> expSlider;
    engine::Ref<engine::Slider> hpSlider;
    engine::Ref<engine::Slider> levelSlider;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::Text> goldCoinNumText;
    engine::Ref<engine::Text> goldAddText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> levelPerText;
    engine::Ref<engine::Text> LevelStartText;
    engine::Ref<engine::Text> LvText;
    engine::Ref<engine::Text> ExpText;
    engine::Ref<engine::Text> HPAddText;
    engine::Ref<engine::Text> HPCutText;
    engine::Ref<engine::GameObject> clearComplte;
    engine::Ref<engine::Transform> LevelStartCenter;
    engine::Ref<engine::Image> mainRoleHeadImage;

    // Tuning.
    float levelStartTipsMoveTime = 1.0f;
    float levelStartTipsPauseTime = 0.5f;
    float clearCompltePauseTime = 1.0f;
    float HPChangeTextMoveDistance = 50.0f;
    float HPChangeTextMoveTime = 0.5f;
    std::string claerCompleSoundEffect;

    // Run-time state, fresh at each enable.
    std::int32_t currentLevel = 1;  // the level number the next banner shows
    float levelMax = 0.0f;
    float iCounterEnemyKilled = 0.0f;
    float currentLevelEnemyNum = 0.0f;
    std::int32_t goldCoinNum = 0;
    bool goldAddMoving = false;
    std::int32_t fCurrentHp = 0;
    bool levelGuiding = false;
    engine::Sequence levelTipMoveSequence;
    engine::Ref<engine::GameObject> levelstartGame;
    engine::Ref<engine::RectTransform> levelstartGameRectTran;
    float levelStartPanelWith = 0.0f;
    engine::Vec3 stratTipsInitPos{};
    engine::Vec3 hpAddInitPos{};
    engine::Vec3 hpCutInitPos{};
    engine::Vec3 goldAddinitPos{};

    SB_COMPONENT_DERIVED(UILevelHUD, UISystemBase<UILevelHUD>, expSlider, hpSlider, levelSlider, hpText,
                         goldCoinNumText, goldAddText, levelText, levelPerText, LevelStartText, LvText,
                         ExpText, HPAddText, HPCutText, clearComplte, LevelStartCenter, mainRoleHeadImage,
                         levelStartTipsMoveTime, levelStartTipsPauseTime, clearCompltePauseTime,
                         HPChangeTextMoveDistance, HPChangeTextMoveTime, claerCompleSoundEffect)
    std::string TypeName() const override { return "UILevelHUD"; }

    // Bound to the pause button: opens the pause panel and pauses the game.
    void OnClickOnPause();

    // "第" + level + "/" + level count + "关"; the count without decimals when it is whole.
    static std::string LevelTextOf(std::int32_t _iLevel, float _fLevelMax);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void InitUIPos();
    void InitThisUIData();
    // A screen width in pixels as the canvas measures it: the banner's rest and exit are off the edge
    // whatever the screen's size against the canvas's reference.
    float CanvasWidthOf(const engine::Vec2& _kScreenPixels) const;
    void InitMainRoleData();
    void SetLevelText();
    void SetLvText();
    void LevelStartFun();
    void RefreshLevelProgress();
    void ShowClearComplte();
    void PlayerHPChanged(float _fDstPer, std::int32_t _iCurrent, std::int32_t _iMax, bool _replay);
    void HPTextShow(std::int32_t _iDiff, bool _replay);
    void PlayerExpChanged(float _fPer);
    void GoldCoinsChange(std::int32_t _iNum);
    void OnChangeDialog(bool _bShowing);

    static void SetText(const engine::Ref<engine::Text>& _kText, std::string _kValue);
    // The slider moves to the value in the time given, easing in-out sine.
    static void TweenSlider(const engine::Ref<engine::Slider>& _kSlider, float _fTo, float _fSeconds);
};
