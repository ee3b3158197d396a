/*
 * Runs a panel built on UISystemBase through its life in a headless runtime: creation, opening and
 * closing, tweens, sounds, canvas set-up, pointer input, the coloured background and the
 * singleton. Tests make a UI root, get a panel copied from the template, act on it and step the
 * runtime where the result needs frames to pass. What holds immediately after a call is checked
 * before the step, so the place of a check between calls and steps is part of what it proves. The
 * fixture shares the runtime and a list of sound names, which an event listener fills.
 */
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiContent.h"
#include "engine/ui/UiSystem.h"
#include "tests/core/foundation/ui/UiPanelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// A UI root with its camera and the manager, as the scenes author it.
struct UiRoot {
    engine::GameObject* root = nullptr;
    UIFunctionManager* manager = nullptr;
    engine::Camera* camera = nullptr;

    // The camera object is made before the manager component is added, so the manager can find it
    // under the root from its first moment. Passing false leaves the camera null, which the test
    // of start-up errors needs.
    static UiRoot Make(bool withCamera = true) {
        UiRoot r;
        r.root = engine::GameObject::Create("UIRoot");
        if (withCamera) {
            r.camera =
                engine::GameObject::Create("UICamera", r.root->transform())->AddComponent<engine::Camera>();
        }
        r.manager =
            engine::GameObject::Create("UIFunction", r.root->transform())->AddComponent<UIFunctionManager>();
        return r;
    }
};

class UISystemBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterUiComponents();
        engine::ComponentRegistry::Register<TestPanel>();
        sounds_ = std::make_shared<std::vector<std::string>>();
        // The listener captures this copy of the shared pointer and not the fixture, so the list
        // lives as long as the listener does.
        auto sounds = sounds_;
        soundListener_ = EventManager::Register<EventDefine::E_PlaySingleSoundEffect>(
            [sounds](EventDefine::E_PlaySingleSoundEffect e) {
                // These checks sit inside the listener, so they apply to each sound event raised
                // during a test of this fixture, not just in the test about sounds.
                EXPECT_EQ(e.kWorldDstPostion, engine::Vec3(0, 0, 0));
                EXPECT_EQ(e.fPointedVolume, -1.0f);
                EXPECT_EQ(e.fLength2Delete, -1.0f);
                sounds->push_back(e.kName);
            });
    }
    // Removes the listener by the id that Register returned, while the runtime still exists: gtest
    // calls TearDown before the members are destroyed.
    void TearDown() override { EventManager::Remove(soundListener_); }

    // The copy is made from the template that LoadTemplate hands out, so fields set on that
    // template beforehand reach the new panel; the singleton test depends on this. The copy is
    // named TestPanel(Clone), which is why the paths further down start with that name.
    TestPanel* MakePanel() {
        engine::GameObject* tpl = engine::Resources::LoadTemplate("Prefabs/UI/TestPanel");
        EXPECT_NE(tpl, nullptr);
        engine::GameObject* copy = engine::Instantiate(tpl);
        return copy ? copy->GetComponent<TestPanel>() : nullptr;
    }
    // The second argument is a position within the widget as a fraction of its size, the centre by
    // default. If no point is found the test is marked as failed with the path, and the origin is
    // returned so that the body can run on.
    engine::Vec2 PointOf(const char* path, engine::Vec2 at = {0.5f, 0.5f}) {
        auto p = engine::UiSystem::Get().ScreenPointOf(engine::GameObject::Find(path), at);
        EXPECT_TRUE(p.has_value()) << path;
        return p.value_or(engine::Vec2{0, 0});
    }

    // Members are built in this order and destroyed in reverse, so the assets root is in place
    // before the runtime starts and outlasts it.
    engine::ScopedAssetsRoot assets_{panel_test::Fixtures()};
    // One step is 0.02 s; the step counts in the tween test are worked out from this.
    engine::HeadlessRuntime rt_{0.02};
    std::shared_ptr<std::vector<std::string>> sounds_;
    std::uint64_t soundListener_ = 0;
};

TEST_F(UISystemBaseTest, shouldHideItselfOnFirstCreationOnlyAndKeepItsFlagsInStep) {
    UiRoot::Make();
    engine::LogCapture log(false);
    TestPanel* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->SelfActived());
    EXPECT_EQ(panel->iCounterFirstTimeAwakeNeed2Shut, 1);
    EXPECT_TRUE(panel->ClosingOrClosed());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    panel->OpenSelf();
    rt_.Step();
    EXPECT_TRUE(panel->SelfActived());
    EXPECT_TRUE(panel->bOpeningOrOpen);
    EXPECT_FALSE(panel->bClosingOrClosed);
    panel->CloseSelf();
    panel->OpenSelf();
    rt_.Step();
    EXPECT_TRUE(panel->SelfActived()) << "showing it later does not hide it again";
    EXPECT_EQ(panel->iAwakes, 1);
    // Two calls of OpenSelf give two enables. Creation adds none, because the panel hides itself
    // before its OnEnable is reached.
    EXPECT_EQ(panel->iEnables, 2);
}

// Goes through SetActive instead of OpenSelf and CloseSelf. After the direct hide both queries
// answer true, so neither can be used as the negation of the other.
TEST_F(UISystemBaseTest, shouldReadOpenWhenActivatedDirectly) {
    UiRoot::Make();
    TestPanel* panel = MakePanel();
    ASSERT_FALSE(panel->bOpeningOrOpen);
    panel->gameObject()->SetActive(true);
    EXPECT_TRUE(panel->OpeningOrOpen());
    EXPECT_TRUE(panel->bOpeningOrOpen);
    panel->gameObject()->SetActive(false);
    EXPECT_TRUE(panel->OpeningOrOpen()) << "the stored flag stands while the panel is hidden";
    EXPECT_TRUE(panel->ClosingOrClosed());
}

TEST_F(UISystemBaseTest, shouldPlayItsTweensWhileOpenAndHoldThemWhileClosed) {
    UiRoot::Make();
    TestPanel* panel = MakePanel();
    ASSERT_EQ(panel->kAllTweenAnimaions.size(), 1u);
    engine::Transform* frame = panel->transform()->Find("Frame");
    panel->OpenSelf();
    // Opening puts the frame at the tween's start value at once, before a step has run.
    EXPECT_FLOAT_EQ(frame->LocalScale().x, 0.5f);
    rt_.Step(5);  // 0.1 s of 0.5 s
    const float partway = frame->LocalScale().x;
    EXPECT_GT(partway, 0.5f);
    EXPECT_LT(partway, 1.0f);

    panel->CloseSelf();
    // Ten steps are 0.2 s, less than the 0.4 s left of the tween, so a tween that kept running
    // would be caught at a different scale.
    rt_.Step(10);
    EXPECT_FLOAT_EQ(frame->LocalScale().x, partway) << "paused while hidden";

    panel->OpenSelf();
    // Thirty steps are 0.6 s, longer than the whole 0.5 s tween. The end scale is therefore
    // reached whether the tween resumes or starts again, and this check does not tell the two
    // apart.
    rt_.Step(30);
    EXPECT_FLOAT_EQ(frame->LocalScale().x, 1.0f);
}

TEST_F(UISystemBaseTest, shouldPlayItsShowAndHideSounds) {
    UiRoot::Make();
    TestPanel* panel = MakePanel();
    EXPECT_TRUE(sounds_->empty()) << "hidden at creation before it was ever shown";
    panel->OpenSelf();
    panel->CloseSelf();
    // No step runs in this test, so the sounds must be raised within OpenSelf and CloseSelf
    // themselves, in that order.
    EXPECT_EQ(*sounds_, (std::vector<std::string>{"ui_open", "ui_close"}));
}

TEST_F(UISystemBaseTest, shouldRenderWithTheUiCameraInScreenSpaceCameraMode) {
    UiRoot ui = UiRoot::Make();
    TestPanel* panel = MakePanel();
    panel->OpenSelf();
    // Opened after OpenSelf, so the two warnings counted below come from the step. The canvas is
    // authored as an overlay; the panel warns about that and still ends up in camera mode with the
    // root's camera.
    engine::LogCapture log(false);
    rt_.Step();
    ASSERT_NE(panel->MyCanvas(), nullptr);
    EXPECT_EQ(panel->MyCanvas()->Mode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(panel->MyCanvas()->WorldCamera(), ui.camera);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "canvas render mode ScreenSpaceOverlay is not ScreenSpaceCamera: TestPanel(Clone)"));
}

TEST_F(UISystemBaseTest, shouldLogAPanelWithoutCanvasAndFitTheScalerToTheScreen) {
    UiRoot::Make();
    // Has to be set before the object is activated, since the scaler takes its reference
    // resolution from the screen during activation and is checked before a step.
    engine::Engine::Current().ScreenData() = {720, 1600};
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    // Kept inactive while it is put together, so that the panel wakes only when the scaler is
    // present and its resolution flag is set.
    bare->SetActive(false);
    bare->AddComponent<engine::RectTransform>();
    auto* scaler = bare->AddComponent<engine::CanvasScaler>();
    auto* panel = bare->AddComponent<TestPanel>();
    panel->bAutoAddjustRefrenceResolution = true;
    engine::LogCapture log(false);
    bare->SetActive(true);
    EXPECT_EQ(panel->MyCanvasScaler(), scaler);
    EXPECT_EQ(scaler->ReferenceResolution(), engine::Vec2(720, 1600));
    rt_.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MyCanvas 空:Bare"));
}

TEST_F(UISystemBaseTest, shouldLogAMissingManagerOrCameraAtStart) {
    struct Case {
        bool manager;
        bool camera;
        const char* error;
    };
    for (const Case& c : {Case{false, false, "UIFunctionManager.kInstance 空:"},
                          Case{true, false, "UIFunctionManager.kInstance camera空:"}}) {
        // Each case steps its own runtime in place of the fixture's, because the first case
        // depends on no manager being there.
        engine::HeadlessRuntime rt;
        engine::LogCapture log(false);
        if (c.manager) {
            UiRoot::Make(c.camera);
        }
        TestPanel* panel = MakePanel();
        panel->OpenSelf();
        rt.Step();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.error;
        // The panel only logs the problem and carries on with a canvas that has no camera.
        EXPECT_EQ(panel->MyCanvas()->WorldCamera(), nullptr);
    }
}

TEST_F(UISystemBaseTest, shouldRunTheButtonsCallWithItsArgument) {
    UiRoot::Make();
    TestPanel* panel = MakePanel();
    panel->OpenSelf();
    rt_.Step();
    ASSERT_TRUE(engine::UiSystem::Get().Click("TestPanel(Clone)/AddButton"));
    rt_.Step(3);
    // The template's button passes 3, which the handler registered in the panel's Awake adds to
    // the total. The extra steps would also expose a click that was handled twice.
    EXPECT_EQ(panel->iTotal, 3);
    ASSERT_TRUE(engine::UiSystem::Get().Click("TestPanel(Clone)/AddButton"));
    rt_.Step(3);
    EXPECT_EQ(panel->iTotal, 6);
}

TEST_F(UISystemBaseTest, shouldMoveTheSliderAndTheScrollViewByPointer) {
    UiRoot::Make();
    TestPanel* panel = MakePanel();
    panel->OpenSelf();
    rt_.Step();
    auto& ui = engine::UiSystem::Get();

    auto* slider = panel->transform()->Find("Volume")->gameObject()->GetComponent<engine::Slider>();
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    engine::Vec2 at = PointOf("TestPanel(Clone)/Volume", {0.75f, 0.5f});
    ui.QueuePointer(engine::PointerAction::Down, at);
    ui.QueuePointer(engine::PointerAction::Up, at, 1);
    rt_.Step(3);
    // The press lands three quarters along the slider and gives 7.5, as a range from 0 to 10
    // would. The release at the same point changes nothing, so the listener hears one value.
    EXPECT_NEAR(slider->Value(), 7.5f, 0.01f);
    ASSERT_EQ(values.size(), 1u);

    auto* scroll = panel->transform()->Find("List")->gameObject()->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll->Content(), nullptr);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    engine::Vec2 from = PointOf("TestPanel(Clone)/List");
    // The list starts at 1, its top. Moving the pointer by 300 in y takes it to 1 - 300 / 600 =
    // 0.5, and with no movement in x the horizontal position stays at 0.
    ui.Drag(from, from + engine::Vec2{0, 300}, 6);
    rt_.Step(10);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 0.01f) << "300 of the 600 it can travel";
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
}

TEST_F(UISystemBaseTest, shouldPutTheBackgroundUnderItsMaskBehindTheRest) {
    UiRoot::Make();
    engine::GameObject* tpl = engine::Resources::LoadTemplate("Prefabs/UI/TestPanel");
    auto* tplPanel = tpl->GetComponent<TestPanel>();
    // The background is built while the panel is created, so these fields must be set on the
    // template; setting them on the finished copy would be too late for the checks that follow.
    tplPanel->bAwakeThenShut = false;
    tplPanel->bNeedPureColorBG = true;
    tplPanel->bPureColorBGNeedBeMasked = true;
    tplPanel->kPureColorBGColor = {0.1f, 0.2f, 0.3f, 0.8f};
    TestPanel* panel = engine::Instantiate(tplPanel);
    // Being the first child is what puts the background behind the panel's other widgets. The mask
    // is that child and the colour image sits inside it.
    engine::Transform* first = panel->transform()->GetChild(0);
    EXPECT_EQ(first->gameObject()->Name(), "PureBGMask");
    ASSERT_NE(first->gameObject()->GetComponent<engine::Mask>(), nullptr);
    EXPECT_FALSE(first->gameObject()->GetComponent<engine::Mask>()->ShowMaskGraphic());
    ASSERT_EQ(first->ChildCount(), 1);
    engine::GameObject* bg = first->GetChild(0)->gameObject();
    EXPECT_EQ(bg->Name(), "PureColorBackGround");
    EXPECT_EQ(panel->MyPureColorBackGround(), bg->GetComponent<engine::Image>());
    EXPECT_EQ(bg->GetComponent<engine::RectTransform>()->SizeDelta(), engine::Vec2(20000, 20000));
    EXPECT_EQ(bg->GetComponent<engine::Image>()->GetColor(), (engine::Color{0.1f, 0.2f, 0.3f, 0.8f}));
    EXPECT_TRUE(bg->GetComponent<engine::Image>()->RaycastTarget());

    // Without a background, a mask is an authoring mistake.
    tplPanel->bNeedPureColorBG = false;
    // The template still asks for a mask from the first half, so turning off the colour alone
    // produces the invalid pair. The panel logs it and builds no mask.
    engine::LogCapture log(false);
    TestPanel* bare = engine::Instantiate(tplPanel);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "当有MASK的时候，必须存在COLORBG：TestPanel(Clone)"));
    EXPECT_EQ(bare->transform()->Find("PureBGMask"), nullptr);
}

TEST_F(UISystemBaseTest, shouldKeepTheFirstSingletonAndClearItWhenItGoes) {
    UiRoot::Make();
    engine::GameObject* tpl = engine::Resources::LoadTemplate("Prefabs/UI/TestPanel");
    tpl->GetComponent<TestPanel>()->bSingletonThis = true;
    TestPanel* first = MakePanel();
    EXPECT_EQ(TestPanel::Instance(), first);
    engine::LogCapture log(false);
    TestPanel* second = MakePanel();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "repeat T:TestPanel"));
    EXPECT_EQ(TestPanel::Instance(), first);
    // A panel that is set up in full holds one tween, as the tween test asserts, so an empty list
    // shows that set-up ended early.
    EXPECT_TRUE(second->kAllTweenAnimaions.empty()) << "the rest of its set-up is skipped";
    engine::Destroy(first->gameObject());
    rt_.Step();
    // The second panel still exists but does not take the place of the first; the instance is
    // simply cleared.
    EXPECT_EQ(TestPanel::Instance(), nullptr);
}

}  // namespace
