/*
 * Runs three dialogs made from their templates, a prompt window, a tips bubble and a popup of
 * received items, in a headless runtime with simulated time. A common fixture builds the UI root,
 * its camera and the function manager, and each dialog's fixture then instantiates its template on
 * top. Tests open a dialog by a call or an event, advance the clock and read back visibility,
 * text, opacity or position. Two of them also check that opening the prompt window leaves tweens
 * started elsewhere running.
 */
#include "core/RegisterCoreComponents.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "core/foundation/ui/UIGetPopup.h"
#include "core/foundation/ui/UIPromptWindow.h"
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "tests/core/foundation/ui/UiPanelFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// Gives null if the template is missing or the copy has no T on its root object. A missing
// template is recorded with EXPECT, because ASSERT cannot be used in a function that returns a
// value.
template <class T>
T* MakeFromTemplate(const char* path) {
    engine::GameObject* tpl = engine::Resources::LoadTemplate(path);
    EXPECT_NE(tpl, nullptr) << path;
    engine::GameObject* copy = tpl ? engine::Instantiate(tpl) : nullptr;
    return copy ? copy->GetComponent<T>() : nullptr;
}

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreComponents();  // the dialog templates name core UI components
        root_ = engine::GameObject::Create("UIRoot");
        // Created before the manager, which looks for the camera as soon as it wakes.
        engine::GameObject::Create("UICamera", root_->transform())->AddComponent<engine::Camera>();
        manager_ =
            engine::GameObject::Create("UIFunction", root_->transform())->AddComponent<UIFunctionManager>();
    }
    // Advances simulated time, in frames of 0.02 s. The checks keep some distance from the moments
    // a fade or rise ends, so they do not hang on a single frame.
    void Seconds(double s) { rt_.RunFor(s); }

    // Declared before the runtime, so the assets root is set before the runtime starts and
    // outlives it on teardown.
    engine::ScopedAssetsRoot assets_{panel_test::Fixtures()};
    engine::HeadlessRuntime rt_{0.02};
    engine::GameObject* root_ = nullptr;
    UIFunctionManager* manager_ = nullptr;
};

// ---- Prompt window ---------------------------------------------------------------------------------

class PromptWindowTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        prompt_ = MakeFromTemplate<UIPromptWindow>("Prefabs/UI/UIPromptWindow");
        ASSERT_NE(prompt_, nullptr);
        group_ = prompt_->CanvasGroup.Get();
        ASSERT_NE(group_, nullptr);
        // The finger was last at (300, 400).
        engine::UiSystem::Get().QueuePointer(engine::PointerAction::Move, {300, 400});
        // Lets the queued move take effect, so that Open finds the pointer at that place.
        rt_.Step();
    }
    UIPromptWindow* prompt_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
};

// The times add up from Open: at 0.25 s still fading in, at 0.55 s opaque, at 1.45 s still opaque,
// at 1.75 s fading out, at 2.15 s closed.
TEST_F(PromptWindowTest, shouldShowAtTheTouchFadeInStayAndFadeOutByItself) {
    EXPECT_EQ(UIPromptWindow::Instance(), prompt_);
    EXPECT_FALSE(prompt_->SelfActived());
    prompt_->Open("铁剑", "一把普通的剑");
    EXPECT_TRUE(prompt_->SelfActived());
    EXPECT_EQ(prompt_->Image->AnchoredPosition(), engine::Vec2(300, 400));
    EXPECT_EQ(prompt_->topText->GetText(), "铁剑");
    EXPECT_EQ(prompt_->text->GetText(), "一把普通的剑");
    EXPECT_FLOAT_EQ(group_->Alpha(), 0);

    Seconds(0.25);
    EXPECT_GT(group_->Alpha(), 0);
    EXPECT_LT(group_->Alpha(), 1);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group_->Alpha(), 1);
    Seconds(0.9);  // 1.45 s: still staying
    EXPECT_FLOAT_EQ(group_->Alpha(), 1);
    Seconds(0.3);  // 1.75 s: fading out
    EXPECT_LT(group_->Alpha(), 1);
    EXPECT_TRUE(prompt_->SelfActived());
    Seconds(0.4);  // 2.15 s
    EXPECT_FALSE(prompt_->SelfActived());
    EXPECT_TRUE(prompt_->bClosingOrClosed);
}

// The second Open comes at 1.2 s, while the first showing is still up. At 2.2 s the first run
// would already have closed the window, so finding it opaque shows that the old fades were
// dropped. At 2.4 s after the second Open it has closed by itself.
TEST_F(PromptWindowTest, shouldStartItsOwnFadesOverWhenOpenedAgain) {
    prompt_->Open("a", "b");
    Seconds(1.2);
    prompt_->Open("c", "d");
    EXPECT_FLOAT_EQ(group_->Alpha(), 0);
    Seconds(1.0);  // the first opening would have closed it by now
    EXPECT_TRUE(prompt_->SelfActived());
    EXPECT_FLOAT_EQ(group_->Alpha(), 1);
    // Brings the second showing to 2.2 s, past the end of its own fade out.
    Seconds(1.2);
    EXPECT_FALSE(prompt_->SelfActived());
}

// Opening the window has to stop its own earlier fades and nothing else. A move, a delayed call
// and a delayed destroy, none of them tied to the window, stand for the rest of the game.
TEST_F(PromptWindowTest, shouldLeaveTheOtherTweensAndDelayedActionsOfTheGameRunning) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    engine::Tween move = engine::DOMoveX(other->transform(), 10, 1.0f);
    bool delayedRan = false;
    engine::Tweens::DelayedCall(0.5f, [&] { delayedRan = true; });
    engine::GameObject* doomed = engine::GameObject::Create("Doomed");
    engine::Destroy(doomed, 0.5f);
    // Turns false once the object is destroyed, whereas the raw pointer would dangle.
    engine::Ref<engine::GameObject> doomedRef(doomed);

    rt_.Step();
    prompt_->Open("a", "b");
    // Longer than the 1 s move and the two 0.5 s delays, so all three should be finished.
    Seconds(1.1);
    EXPECT_FLOAT_EQ(other->transform()->Position().x, 10);
    EXPECT_TRUE(delayedRan);
    EXPECT_FALSE(doomedRef) << "a delayed destroy still happens";
}

// ---- Tips bubble -----------------------------------------------------------------------------------

class TipsBubbleTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        panel_ = MakeFromTemplate<UITipsBubblePanel>("Prefabs/UI/UITipsBubblePanel");
        ASSERT_NE(panel_, nullptr);
        bubble_ = panel_->TipsBg->transform();
        rt_.Step();
    }
    // The panel reacts inside this call: tests check its state straight afterwards without
    // stepping a frame.
    void Fire(TIPS_BUBBLE_TYPE type, std::string detail = {}) {
        EventManager::Call(EventDefine::E_TipsBubbleShow(type, std::move(detail)));
    }
    std::string Shown() const { return panel_->ExplanationText->GetText(); }

    UITipsBubblePanel* panel_ = nullptr;
    engine::Transform* bubble_ = nullptr;
};

TEST_F(TipsBubbleTest, shouldShowTheHintOfTheKindOrTheCallersText) {
    struct Case {
        TIPS_BUBBLE_TYPE type;
        std::string detail;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE, "自定义", "自定义"},
        {TIPS_BUBBLE_TYPE::TIPS_TYPE_VIP_SHORT, "ignored", "VIP卡不足"},
        {TIPS_BUBBLE_TYPE::TIPE_TYPE_PHY_POWER_SHORT, "", "体力不足"},
        {TIPS_BUBBLE_TYPE::TIPS_TYPE_GOLD_SHORT, "", ""},  // no record of that kind
    };
    // The bubble is not closed between the cases, so each event also has to replace the text left
    // by the one before.
    for (const Case& c : cases) {
        Fire(c.type, c.detail);
        EXPECT_TRUE(panel_->SelfActived());
        // A scoped enum has no stream output of its own, so the failure message prints its number.
        EXPECT_EQ(Shown(), c.shown) << static_cast<int>(c.type);
    }
}

TEST_F(TipsBubbleTest, shouldIgnoreTheDefaultKind) {
    // The text is there to show that the kind alone decides: even with a detail, nothing opens.
    Fire(TIPS_BUBBLE_TYPE::TIPS_TYPE_DEFFULTE, "x");
    EXPECT_FALSE(panel_->SelfActived());
}

TEST_F(TipsBubbleTest, shouldRiseThenGoBackClearAndClose) {
    Fire(TIPS_BUBBLE_TYPE::TIPS_TYPE_VIP_SHORT);
    rt_.Step();
    const engine::Vec3 start = panel_->initPos;
    EXPECT_EQ(start, engine::Vec3(0, 200, 0)) << "where the bubble is authored";
    // Halfway up, between the authored height of 200 and 300. The next wait brings the total to
    // 1.1 s, after the rise has ended.
    Seconds(0.5);
    EXPECT_GT(bubble_->LocalPosition().y, 200);
    EXPECT_LT(bubble_->LocalPosition().y, 300);
    Seconds(0.6);
    EXPECT_FALSE(panel_->SelfActived());
    EXPECT_EQ(bubble_->Position(), start);
    EXPECT_EQ(Shown(), "");
}

TEST_F(TipsBubbleTest, shouldRestartTheRiseFromTheStartOnASecondEvent) {
    Fire(TIPS_BUBBLE_TYPE::TIPS_TYPE_VIP_SHORT);
    rt_.Step();
    const engine::Vec3 start = panel_->initPos;
    Seconds(0.6);
    Fire(TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE, "second");
    // Checked before any frame runs, so the return to the start must happen while the event is
    // handled.
    EXPECT_EQ(bubble_->Position(), start);
    EXPECT_EQ(Shown(), "second");
    Seconds(0.6);  // the first rise would have ended
    EXPECT_TRUE(panel_->SelfActived());
    EXPECT_EQ(Shown(), "second");
    Seconds(0.5);
    EXPECT_FALSE(panel_->SelfActived());
    EXPECT_EQ(bubble_->Position(), start);
}

TEST_F(TipsBubbleTest, shouldCloseAtOnceFromItsCloseControl) {
    Fire(TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE, "hi");
    rt_.Step();
    const engine::Vec3 start = panel_->initPos;
    Seconds(0.3);
    // The path uses the name of the instantiated copy, hence "(Clone)".
    ASSERT_TRUE(engine::UiSystem::Get().Click("UITipsBubblePanel(Clone)/Close"));
    rt_.Step(3);
    EXPECT_FALSE(panel_->SelfActived());
    EXPECT_EQ(bubble_->Position(), start);
    EXPECT_EQ(Shown(), "");
    // A rise left running would go on moving the bubble after it was closed and put back.
    EXPECT_FALSE(panel_->tweener.IsActive());
}

// The rise closes the bubble when it completes. If Open stopped all tweens, that moment would not
// come and the panel would still be open after 1.2 s.
TEST_F(TipsBubbleTest, shouldKeepRisingWhenThePromptWindowOpens) {
    auto* prompt = MakeFromTemplate<UIPromptWindow>("Prefabs/UI/UIPromptWindow");
    Fire(TIPS_BUBBLE_TYPE::TIPS_TYPE_CUSTOMIZE, "hi");
    Seconds(0.3);
    prompt->Open("a", "b");
    Seconds(0.9);
    EXPECT_FALSE(panel_->SelfActived()) << "the rise ended and closed the bubble by itself";
}

// ---- Get popup -------------------------------------------------------------------------------------

class GetPopupTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        popup_ = MakeFromTemplate<UIGetPopup>("Prefabs/UI/UIGetPopup");
        ASSERT_NE(popup_, nullptr);
    }
    // Numbers the names by position, so a test can tell which message reached which row: Make({5,
    // 6}) gives bg0, icon0, item0 with 5, then bg1, icon1, item1 with 6.
    static UIGetPopup::Messages Make(std::vector<int> counts) {
        UIGetPopup::Messages out;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            out.push_back(std::make_shared<UIPopupMassege>(fmt::format("bg{}", i), fmt::format("icon{}", i),
                                                           fmt::format("item{}", i), counts[i]));
        }
        return out;
    }
    // The index is not checked; the template has three rows, so 0 to 2 are valid.
    UIPopupItem* Row(int i) const { return popup_->UIPopupItems[static_cast<std::size_t>(i)].Get(); }
    bool Shown(int i) const { return Row(i)->gameObject()->ActiveSelf(); }

    UIGetPopup* popup_ = nullptr;
};

TEST_F(GetPopupTest, shouldCollectItsRowsHidden) {
    ASSERT_EQ(popup_->UIPopupItems.size(), 3u);
    for (engine::Transform* child : popup_->Gets->Children()) {
        EXPECT_FALSE(child->gameObject()->ActiveSelf()) << child->gameObject()->Name();
    }
    EXPECT_FALSE(popup_->SelfActived());
}

// Four messages meet three rows: the first three are shown, and the list keeps all four. The next
// test shows the other side, a list that fits the rows and is emptied.
TEST_F(GetPopupTest, shouldShowAsManyMessagesAsItHasRowsAndLeaveALongerListAlone) {
    UIGetPopup::Messages list = Make({1, 2, 3, 4});
    popup_->OpenGetPopup("获得", &list);
    EXPECT_TRUE(popup_->SelfActived());
    EXPECT_EQ(popup_->TopText->GetText(), "获得");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(i));
        EXPECT_EQ(Row(i)->NumText->GetText(), fmt::format("x{}", i + 1));
        EXPECT_EQ(Row(i)->IconImage->Sprite(), fmt::format("icon{}", i));
        EXPECT_EQ(Row(i)->BackImage->Sprite(), fmt::format("bg{}", i));
        EXPECT_EQ(Row(i)->NameText->GetText(), fmt::format("item{}", i));
    }
    EXPECT_EQ(list.size(), 4u);
}

// After the insert the counts are -1, none and 0, one per row. Row 0 shows without a number, row 1
// has no message and stays hidden as it began, and row 2 is hidden by its zero.
TEST_F(GetPopupTest, shouldShowARowWithoutCountForMinusOneAndHideItForZeroThenClearTheList) {
    UIGetPopup::Messages list = Make({-1, 0});
    list.insert(list.begin() + 1, nullptr);  // a missing message keeps its row as it is
    popup_->OpenGetPopup("t", &list);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Row(0)->NumText->GetText(), "");
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(list.empty());
}

// Neither a null pointer nor an empty list may open the popup, so callers can pass either.
TEST_F(GetPopupTest, shouldDoNothingForNoListOrAnEmptyOne) {
    popup_->OpenGetPopup("t", nullptr);
    UIGetPopup::Messages empty;
    popup_->OpenGetPopup("t", &empty);
    EXPECT_FALSE(popup_->SelfActived());
    EXPECT_EQ(popup_->TopText->GetText(), "");
}

TEST_F(GetPopupTest, shouldHideEveryRowWhenClosed) {
    UIGetPopup::Messages list = Make({5, 6});
    popup_->OpenGetPopup("t", &list);
    rt_.Step();
    popup_->OnClickClose();
    EXPECT_FALSE(popup_->SelfActived());
    // Walks all children of the container and not just the two rows that were filled.
    for (engine::Transform* child : popup_->Gets->Children()) {
        EXPECT_FALSE(child->gameObject()->ActiveSelf());
    }
}

TEST_F(GetPopupTest, shouldLookTheIconsUpByNameForTheWorkRewardRows) {
    // The table is set directly, so no icon list has to be loaded. "frame_none" and "gem" are left
    // out of it on purpose for the lookups below.
    manager_->MyAllTexICON = {{"gold", "gold"}, {"frame_blue", "frame_blue"}};
    UIPopupItem* row = Row(0);
    row->BackImage->SetSprite("row_bg");
    // The row has not been shown yet, so leaving it alone means that it stays hidden.
    row->SetUIPopupShow(UIPopupIconNames{"frame_none", "gold"}, "金币", 0);
    EXPECT_FALSE(Shown(0)) << "a count of 0 leaves the row";
    row->SetUIPopupShow(UIPopupIconNames{"frame_none", "gold"}, "金币", 30);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(row->BackImage->Sprite(), "row_bg") << "no icon of that name: the background stays";
    EXPECT_EQ(row->IconImage->Sprite(), "gold");
    EXPECT_EQ(row->NumText->GetText(), "x30");
    // Now the background name is known and the icon name is not. An unknown background keeps the
    // former sprite, as checked above, but an unknown icon does not keep "gold".
    row->SetUIPopupShow(UIPopupIconNames{"frame_blue", "gem"}, "宝石", 2);
    EXPECT_EQ(row->BackImage->Sprite(), "frame_blue");
    EXPECT_EQ(row->IconImage->Sprite(), "");
    // This overload takes the count as finished text and shows it as given, without the "x" put
    // before numbers.
    row->SetUIPopupShow("a", "b", "c", "7个");
    EXPECT_EQ(row->NumText->GetText(), "7个");
}

}  // namespace
