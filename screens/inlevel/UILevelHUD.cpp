/*
 * Turns level events into bar movements, texts and short animations. Awake records the resting
 * places of the banner and the change labels and then subscribes; OnEnable resets the counters and
 * widgets. The animations move away from those resting places and return to them when they
 * complete, so the places must be recorded before anything moves. Bars and labels are driven by
 * tweens that hold Refs and test them at each step, because a widget can be gone before its tween
 * ends. HP labels come from the difference between the new value and the last one kept here, so
 * each HP change has to update that value.
 */
#include "screens/inlevel/UILevelHUD.h"

#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/growth/MainRoleGradeUpInsideManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

using namespace EventDefine;

namespace {
constexpr float kSliderHpExpTime = 0.15f;
constexpr float kSliderLevelTime = 0.01f;
constexpr float kGoldRiseDistance = 1.0f;
constexpr float kGoldRiseTime = 0.3f;

// Drops the fraction instead of rounding: 99.9 becomes 99.
std::int32_t WholePart(float _fValue) {
    return static_cast<std::int32_t>(_fValue);
}

engine::Vec3 AnchoredOf(const engine::RectTransform* _kRect) {
    const engine::Vec2 a = _kRect->AnchoredPosition();
    return {a.x, a.y, 0.0f};
}

// A relative move of the anchored position, bound to the rectangle.
engine::Tween AnchoredMoveBy(engine::RectTransform* _kRect, const engine::Vec3& _kBy, float _fSeconds) {
    // Both callbacks share this Ref. Once the rectangle is gone, reads give zero and writes do
    // nothing.
    const engine::Ref<engine::RectTransform> rect(_kRect);
    return engine::Tweens::To(
               _kRect, [rect] { return rect ? AnchoredOf(rect.Get()) : engine::Vec3{}; },
               [rect](const engine::Vec3& _kAt) {
                   if (rect) {
                       rect->SetAnchoredPosition({_kAt.x, _kAt.y});
                   }
               },
               _kBy, _fSeconds)
        .SetRelative();
}
}  // namespace

std::string UILevelHUD::LevelTextOf(std::int32_t _iLevel, float _fLevelMax) {
    std::string max;
    // A whole count prints as an integer, so level 3 of 10.0 gives "第3/10关". Otherwise
    // std::to_string pads to six decimals and the trailing zeros are cut, so 7.5 goes from
    // "7.500000" to "7.5".
    if (std::floor(_fLevelMax) == _fLevelMax) {
        max = std::to_string(static_cast<long long>(_fLevelMax));
    } else {
        max = std::to_string(_fLevelMax);
        max.erase(max.find_last_not_of('0') + 1);
    }
    return "第" + std::to_string(_iLevel) + "/" + max + "关";
}

void UILevelHUD::SetText(const engine::Ref<engine::Text>& _kText, std::string _kValue) {
    if (engine::Text* text = _kText.Get()) {
        text->SetText(std::move(_kValue));
    }
}

void UILevelHUD::TweenSlider(const engine::Ref<engine::Slider>& _kSlider, float _fTo, float _fSeconds) {
    engine::Slider* slider = _kSlider.Get();
    if (!slider) {
        return;
    }
    const engine::Ref<engine::Slider> ref = _kSlider;
    // The getter supplies the slider's present value as the start, so a bar interrupted halfway
    // continues from where it stands.
    engine::Tweens::To(
        slider, [ref] { return ref ? ref->Value() : 0.0f; },
        [ref](float _fValue) {
            if (ref) {
                ref->SetValue(_fValue);
            }
        },
        _fTo, _fSeconds)
        .SetEase(engine::Ease::InOutSine);
}

void UILevelHUD::Awake() {
    SetInstance(this);
    UISystemBase::Awake();
    // Has to come before the subscriptions and the first animation, since it stores the positions
    // that the animations later restore.
    InitUIPos();
    // The pause button reaches the handler through this message name, so the string must match the
    // one bound in the scene.
    engine::Messages::Register(this, "OnClickOnPause", [this](const engine::Message&) { OnClickOnPause(); });
    AddRegeistID<E_MainPlayerHPChanged>([this](E_MainPlayerHPChanged e) {
        PlayerHPChanged(e.fCurrentPer, WholePart(e.fCurrntHp), WholePart(e.fHpMax), e.fReplay);
    });
    AddRegeistID<E_UIHUDMainEmeyOnDeath>([this](E_UIHUDMainEmeyOnDeath) {
        // One event counts as one kill. The counter is a float because RefreshLevelProgress
        // divides it by the level's total.
        iCounterEnemyKilled += 1.0f;
        RefreshLevelProgress();
    });
    AddRegeistID<E_UIHUDNoticeExpEvent>([this](E_UIHUDNoticeExpEvent e) { PlayerExpChanged(e.lExpPer); });
    AddRegeistID<E_EnemyDropItemGold>([this](E_EnemyDropItemGold e) { GoldCoinsChange(e.goldNum); });
    AddRegeistID<E_LevelStartEvent>([this](E_LevelStartEvent) { LevelStartFun(); });
    AddRegeistID<E_EnemyClearComplteEvent>([this](E_EnemyClearComplteEvent) { ShowClearComplte(); });
    AddRegeistID<E_MainPlayerEnterSceneLoaded>([this](E_MainPlayerEnterSceneLoaded) { InitMainRoleData(); });
    AddRegeistID<E_ChoiceStartCheckLevel>([this](E_ChoiceStartCheckLevel e) {
        // The event carries a zero-based index: index 4 makes this 5, and the next banner then
        // announces level 5.
        currentLevel = e.currentLevelIndex + 1;
        SetLevelText();
        SetText(LvText, "Lv." + std::to_string(e.currentMainRoleLV));
    });
    AddRegeistID<E_ChangeDialogShowByIniID>([this](E_ChangeDialogShowByIniID) { OnChangeDialog(true); });
    AddRegeistID<E_ChangeDialogShowFinish>([this](E_ChangeDialogShowFinish) { OnChangeDialog(false); });
}

void UILevelHUD::OnEnable() {
    UISystemBase::OnEnable();
    InitThisUIData();
}

// The banner rests just off the right edge, centred on the screen's middle; the change labels rest where
// the scene put them.
void UILevelHUD::InitUIPos() {
    engine::Text* start = LevelStartText.Get();
    engine::Transform* parent = start ? start->transform()->Parent() : nullptr;
    engine::RectTransform* banner =
        parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!banner) {
        engine::Log::Error("UILevelHUD: 关卡横幅缺少 LevelStartText 或其父节点");
    } else {
        levelstartGame = engine::Ref<engine::GameObject>(parent->gameObject());
        levelstartGameRectTran = engine::Ref<engine::RectTransform>(banner);
        const float width = banner->Size().x;
        const ClientApp* app = ClientApp::kInstance;
        const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()),
                                  static_cast<float>(engine::Screen::Height())};
        // The resting place is worked out from the app's initial screen size when that is known,
        // and from the present screen size otherwise.
        const engine::Vec2 initScreen = app && app->InitScreenSize.x > 0 ? app->InitScreenSize : screen;
        // Half the banner plus half the canvas puts the banner's left edge on the canvas's right
        // edge. With a banner 800 wide on a canvas 1200 wide, x is 400 + 600 = 1000 and the left
        // edge lies at 600.
        banner->SetAnchoredPosition(
            {width * 0.5f + CanvasWidthOf(initScreen) * 0.5f, banner->AnchoredPosition().y});
        // The distance from the centre to fully off the left side, for the present screen. With
        // the same 800 and 1200 it is 1000, which leaves the banner's right edge at -600, the
        // canvas's left edge.
        levelStartPanelWith = (width + CanvasWidthOf(screen)) * 0.5f;
        stratTipsInitPos = AnchoredOf(banner);
    }
    if (engine::Text* add = HPAddText.Get()) {
        hpAddInitPos = add->transform()->LocalPosition();
    }
    if (engine::Text* cut = HPCutText.Get()) {
        hpCutInitPos = cut->transform()->LocalPosition();
    }
    if (engine::Text* gold = goldAddText.Get()) {
        goldAddinitPos = gold->transform()->LocalPosition();
    }
}

float UILevelHUD::CanvasWidthOf(const engine::Vec2& _kScreenPixels) const {
    // Pixels divided by the scale factor give canvas units: 1920 pixels at a scale of 1.5 are 1280
    // units. Without a scaler, or with a scale of zero or less, the pixel width is returned
    // unchanged, which also avoids a division by zero.
    const engine::CanvasScaler* scaler = GetComponentInParent<engine::CanvasScaler>(true);
    const float scale = scaler ? scaler->ScaleFactorFor(_kScreenPixels.x, _kScreenPixels.y) : 1.0f;
    return scale > 0.0f ? _kScreenPixels.x / scale : _kScreenPixels.x;
}

void UILevelHUD::InitThisUIData() {
    iCounterEnemyKilled = 0.0f;
    currentLevelEnemyNum = 0.0f;
    currentLevel = 1;
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    // One more than the table's count: 9 gives "第1/10关" at the start. Without tables the total is
    // 1.
    levelMax = static_cast<float>((tables ? tables->GetCurrentChapterLevelMaxCount() : 0) + 1);
    SetLevelText();
    SetText(levelPerText, "");
    if (engine::Slider* level = levelSlider.Get()) {
        level->SetValue(0.0f);
    }
    if (engine::Slider* hp = hpSlider.Get()) {
        hp->SetValue(1.0f);
    }
    if (engine::Slider* exp = expSlider.Get()) {
        exp->SetValue(0.0f);
    }
    goldCoinNum = 0;
    SetText(goldCoinNumText, "0");
    SetText(goldAddText, "");
    SetLvText();
}

void UILevelHUD::InitMainRoleData() {
    const ClientApp* app = ClientApp::kInstance;
    const RoleBodyShellMain* character = app ? app->kCurrentMainPlayer.Get() : nullptr;
    if (!character) {
        engine::Log::Error("UILevelHUD: 没有主角，无法显示血量");
        return;
    }
    // The character is taken to enter at full health, so the maximum serves as both numbers. It
    // also becomes the base from which PlayerHPChanged works out its first difference.
    fCurrentHp = WholePart(character->fMaxHP);
    SetText(hpText, std::to_string(fCurrentHp) + "/" + std::to_string(fCurrentHp));
}

void UILevelHUD::SetLevelText() {
    SetText(levelText, LevelTextOf(currentLevel, levelMax));
}

void UILevelHUD::SetLvText() {
    const MainRoleGradeUpInsideManager* growth = MainRoleGradeUpInsideManager::KInstance;
    SetText(LvText, "Lv." + std::to_string(growth ? growth->McLv : 1));
}

// Starts a level on the display: runs the banner, writes the level texts, then clears the kill bar
// and fetches the new enemy total. A missing banner skips just the animation; the counters are
// still prepared.
void UILevelHUD::LevelStartFun() {
    engine::GameObject* banner = levelstartGame.Get();
    engine::RectTransform* rect = levelstartGameRectTran.Get();
    if (banner && rect) {
        banner->SetActive(true);
        SetText(LevelStartText, "第" + std::to_string(currentLevel) + "关");
        // A banner still running from an earlier start is stopped first, otherwise two sequences
        // would move the same rectangle.
        levelTipMoveSequence.Kill();
        const engine::Transform* center = LevelStartCenter.Get();
        // This is a world position, while the later steps work on the anchored position. Without a
        // centre marker the banner's own x is used, so the first step leaves it where it is.
        const float centerX = center ? center->Position().x : banner->transform()->Position().x;
        const engine::Ref<engine::GameObject> bannerRef = levelstartGame;
        const engine::Ref<engine::RectTransform> rectRef = levelstartGameRectTran;
        const engine::Vec3 rest = stratTipsInitPos;
        // Slide in, hold, slide out: 1.0 + 0.5 + 1.0 = 2.5 seconds with the default timings. The
        // hold is a relative move by zero, there purely to fill the time.
        levelTipMoveSequence =
            engine::Tweens::NewSequence()
                .Append(engine::DOMoveX(banner->transform(), centerX, levelStartTipsMoveTime)
                            .SetEase(engine::Ease::InOutSine))
                .Append(AnchoredMoveBy(rect, {0.0f, 0.0f, 0.0f}, levelStartTipsPauseTime))
                .Append(AnchoredMoveBy(rect, {-levelStartPanelWith, 0.0f, 0.0f}, levelStartTipsMoveTime)
                            .SetEase(engine::Ease::InOutSine))
                .SetTarget(this)
                .OnComplete([bannerRef, rectRef, rest] {
                    if (rectRef) {
                        // Back to the resting place on the right, so that the next level's banner
                        // slides in from there again.
                        rectRef->SetAnchoredPosition({rest.x, rest.y});
                    }
                    if (bannerRef) {
                        bannerRef->SetActive(false);
                    }
                });
    } else {
        engine::Log::Error("UILevelHUD: 关卡横幅缺失，跳过开场横幅");
    }
    SetLevelText();
    // Advanced only after the banner and the counter have used it. On the first level both show 1
    // and the field is left at 2 for the next start.
    ++currentLevel;
    if (engine::Slider* level = levelSlider.Get()) {
        level->SetValue(0.0f);
    }
    iCounterEnemyKilled = 0.0f;
    const SceneGenEnemyStateRunningBase* running = SceneGenEnemyStateRunningBase::Instance();
    // Read at level start as the divisor for the kill percentage. It is 0 when no level state is
    // running, a case RefreshLevelProgress handles apart.
    currentLevelEnemyNum = static_cast<float>(running ? running->GetCurrentLevelGrenteTotalNum() : 0);
    SetText(levelPerText, "");
    // A dialog is already on screen, so the new banner waits at its start until
    // OnChangeDialog(false) plays it.
    if (levelGuiding) {
        levelTipMoveSequence.Pause();
    }
}

void UILevelHUD::RefreshLevelProgress() {
    // No counted units: the level is as good as cleared at the first kill.
    const float p = currentLevelEnemyNum > 0.0f
                        ? std::clamp(iCounterEnemyKilled / currentLevelEnemyNum, 0.0f, 1.0f)
                        : 1.0f;
    // 3 kills out of 8 give 0.375, shown as "37%" because the fraction is dropped, while the
    // slider goes to 0.375 itself. The clamp keeps extra kills from showing more than 100%.
    SetText(levelPerText, std::to_string(WholePart(p * 100.0f)) + "%");
    TweenSlider(levelSlider, p, kSliderLevelTime);
}

void UILevelHUD::ShowClearComplte() {
    if (engine::GameObject* sign = clearComplte.Get()) {
        sign->SetActive(true);
        if (UIFunctionManager* ui = UIFunctionManager::kInstance()) {
            ui->PlayPointedSoundEffect(claerCompleSoundEffect);
        }
        const engine::Ref<engine::GameObject> signRef = clearComplte;
        // Hides the sign again after clearCompltePauseTime seconds. The callback holds a Ref to
        // the sign, which may be destroyed during the wait.
        UT_Helper::SequenceSingleOP(
            [signRef] {
                if (signRef) {
                    signRef->SetActive(false);
                }
            },
            clearCompltePauseTime, this);
    }
    // Set to full whatever the kill counter says, since the clear event itself decides that the
    // level is done.
    SetText(levelPerText, "100%");
    TweenSlider(levelSlider, 1.0f, kSliderLevelTime);
}

void UILevelHUD::PlayerHPChanged(float _fDstPer, std::int32_t _iCurrent, std::int32_t _iMax, bool _replay) {
    if (!hpSlider) {
        // Without the HP bar the whole update is dropped, including the numbers, the change label
        // and the stored HP.
        return;
    }
    TweenSlider(hpSlider, std::max(_fDstPer, 0.0f), kSliderHpExpTime);
    // The difference must be taken before HPTextShow moves fCurrentHp on. Going from 100 to 70
    // passes -30, and afterwards fCurrentHp is 70.
    HPTextShow(_iCurrent - fCurrentHp, _replay);
    SetText(hpText, std::to_string(_iCurrent) + "/" + std::to_string(_iMax));
}

void UILevelHUD::HPTextShow(std::int32_t _iDiff, bool _replay) {
    const engine::Ref<engine::Text>& label = _replay ? HPAddText : HPCutText;
    if (engine::Text* text = label.Get()) {
        if (_replay) {
            text->SetText(fmt::format("+{}", _iDiff));
        } else {
            // The sign format would print zero as "+0", which reads as a gain on the loss label,
            // so zero is written out as "-0". A loss of 30 prints as "-30".
            text->SetText(_iDiff == 0 ? std::string("-0") : fmt::format("{:+}", _iDiff));
        }
        text->gameObject()->SetActive(true);
        const engine::Vec3 rest = _replay ? hpAddInitPos : hpCutInitPos;
        const engine::Ref<engine::Text> ref = label;
        // Gains rise and losses sink by the same distance, relative to where the label is now.
        const float by = _replay ? HPChangeTextMoveDistance : -HPChangeTextMoveDistance;
        engine::DOLocalMoveY(text->transform(), by, HPChangeTextMoveTime)
            .SetRelative()
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([ref, rest] {
                if (ref) {
                    // The move is relative, so without this reset each change would leave the
                    // label further from its place.
                    ref->transform()->SetLocalPosition(rest);
                    ref->gameObject()->SetActive(false);
                }
            });
    }
    // Outside the label check, so the stored HP stays right even when the label is missing.
    fCurrentHp += _iDiff;
}

void UILevelHUD::PlayerExpChanged(float _fPer) {
    TweenSlider(expSlider, std::max(_fPer, 0.0f), kSliderHpExpTime);
    const MainRoleGradeUpInsideManager* growth = MainRoleGradeUpInsideManager::KInstance;
    // The level label is rewritten only when growth reports a level-up; plain experience gains end
    // here.
    if (!growth || !growth->McLevelUp()) {
        return;
    }
    if (growth->LvMax()) {
        TweenSlider(expSlider, 1.0f, kSliderHpExpTime);
        SetText(ExpText, "Max");
    }
    SetLvText();
}

void UILevelHUD::GoldCoinsChange(std::int32_t _iNum) {
    // The total grows at once, even when its text is refreshed later.
    goldCoinNum += _iNum;
    engine::Text* label = goldAddText.Get();
    if (label) {
        label->SetText(fmt::format("+{}", _iNum));
        label->gameObject()->SetActive(true);
    }
    // While the gain label is still rising, a further pickup changes its text but starts no second
    // move, and the total is written immediately. The same happens to the total when there is no
    // label to animate.
    if (goldAddMoving || !label) {
        SetText(goldCoinNumText, std::to_string(goldCoinNum));
        return;
    }
    goldAddMoving = true;
    const engine::Ref<engine::Text> ref = goldAddText;
    const engine::Ref<UILevelHUD> self(this);
    const engine::Vec3 rest = goldAddinitPos;
    engine::DOLocalMoveY(label->transform(), kGoldRiseDistance, kGoldRiseTime)
        .SetRelative()
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, ref, rest] {
            if (ref) {
                ref->gameObject()->SetActive(false);
                ref->transform()->SetLocalPosition(rest);
            }
            if (self) {
                // Reads the total at the end of the move, not at its start. If 5 coins start the
                // move and 3 more arrive during it, the second call shows 8 and this line writes 8
                // again, not 5.
                SetText(self->goldCoinNumText, std::to_string(self->goldCoinNum));
                self->goldAddMoving = false;
            }
        });
}

void UILevelHUD::OnChangeDialog(bool _bShowing) {
    // Kept for LevelStartFun as well, since a level can start while the dialog is showing and its
    // banner must then wait.
    levelGuiding = _bShowing;
    if (levelTipMoveSequence.IsActive()) {
        _bShowing ? levelTipMoveSequence.Pause() : levelTipMoveSequence.Play();
    }
}

void UILevelHUD::OnClickOnPause() {
    EventManager::Call(E_UIOnPauseShowEvent(true));
    // Without a ClientApp the pause panel is still requested, but the game is not paused.
    if (ClientApp* app = ClientApp::kInstance) {
        app->PauseGame();
    }
}
