/*
 * Runs the UI from layout through hit testing to the events that controls raise. Most tests build
 * elements under a screen canvas, queue clicks or drags on the UI system, step the runtime so that
 * the input is handled, and then read the state of the controls. Two tests use canvases placed in
 * the world and seen through a camera, and the last ones check the rich text parser without any
 * canvas. Where no frame is stepped, a test that reads positions or casts rays asks for the layout
 * itself.
 */
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vec2;

// Holds a runtime and one screen canvas that tests hang their elements on. Gtest makes a new
// fixture for each test, so the canvas starts without children every time.
class UiTest : public ::testing::Test {
protected:
    // With this resolution the middle of the screen is (270, 480) pixels and one canvas unit is
    // half a pixel. The expected numbers in the tests below rest on both facts, so changing the
    // size here means working them out again.
    void SetUp() override {
        engine::Screen::SetResolution(540, 960);  // half the reference: canvas scale 0.5
        canvasObj = engine::GameObject::Create("Canvas");
        canvasObj->AddComponent<engine::RectTransform>();
        canvas = canvasObj->AddComponent<engine::Canvas>();
        canvasObj->AddComponent<engine::CanvasScaler>();
        ui = &engine::UiSystem::Get();
    }

    // A child element with an image, centred at `pos` (canvas units from the centre).
    engine::GameObject* Element(const std::string& name, Vec2 pos, Vec2 size,
                                engine::Transform* parent = nullptr) {
        // Without a parent the element goes straight under the canvas, which is what paths such as
        // "Canvas/Over" rely on.
        auto* go = engine::GameObject::Create(name, parent ? parent : canvasObj->transform());
        auto* r = go->AddComponent<engine::RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        // The image is the graphic that makes the element visible to drawing and to raycasts; a
        // bare rectangle would offer nothing to hit.
        go->AddComponent<engine::Image>();
        return go;
    }

    engine::HeadlessRuntime rt{0.1};
    engine::GameObject* canvasObj = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::UiSystem* ui = nullptr;
};

TEST_F(UiTest, shouldScaleTheCanvasToTheScreenAndMapPointsBothWays) {
    auto* box = Element("Box", {100, 200}, {200, 100});
    // No frame has run yet, so the scale factor and the rectangles are brought up to date by hand.
    ui->Layout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    auto centre = ui->ScreenPointOf(box);
    ASSERT_TRUE(centre);
    // The box sits (100, 200) canvas units from the centre, which at scale 0.5 is (50, 100) pixels
    // from (270, 480).
    EXPECT_NEAR(centre->x, 270 + 50, 1e-3f);
    EXPECT_NEAR(centre->y, 480 + 100, 1e-3f);
    Vec2 local;
    // Goes the other way: a point 25 pixels to the right of the box's centre is 25 / 0.5 = 50
    // units in its local space.
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        box->GetComponent<engine::RectTransform>(), {270 + 50 + 25, 480 + 100}, nullptr, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST_F(UiTest, shouldClickTheTopmostButtonWithItsBoundArgument) {
    auto* under = Element("Under", {0, 0}, {300, 300});
    // Both elements share a centre, and the one made later lies on top. A click there is inside
    // both, so only the order decides who gets it.
    auto* over = Element("Over", {0, 0}, {100, 100});
    std::vector<int> clicks;
    under->AddComponent<engine::Button>()->OnClick().AddListener([&] { clicks.push_back(1); });
    int argument = 42;
    // The argument is captured by value, so the listener holds its own copy of 42, as a call bound
    // to an argument would.
    over->AddComponent<engine::Button>()->OnClick().AddListener(
        [&, argument] { clicks.push_back(argument); });

    ASSERT_TRUE(ui->Click("Canvas/Over"));
    // Input is queued, not handled on the spot. The two steps let both the press and the release
    // go through.
    rt.Step(2);
    EXPECT_EQ(clicks, (std::vector<int>{42}));

    over->GetComponent<engine::Button>()->SetInteractable(false);
    ui->Click("Canvas/Over");
    rt.Step(2);
    EXPECT_EQ(clicks, (std::vector<int>{42})) << "a control that can't be used swallows the touch";

    // With the upper button inactive, a click on the same spot reaches the one beneath.
    over->SetActive(false);
    ui->Click("Canvas/Under");
    rt.Step(2);
    EXPECT_EQ(clicks, (std::vector<int>{42, 1}));
}

TEST_F(UiTest, shouldNotClickWhenReleasedElsewhereOrBlockedByACanvasGroup) {
    auto* b = Element("B", {0, 0}, {100, 100});
    int clicks = 0;
    b->AddComponent<engine::Button>()->OnClick().AddListener([&] { ++clicks; });
    auto p = *ui->ScreenPointOf(b);
    ui->QueuePointer(engine::PointerAction::Down, p);
    // The button is 50 pixels wide on screen, so a release 200 pixels to the right of its centre
    // is well outside it. A press alone must not count as a click.
    ui->QueuePointer(engine::PointerAction::Up, p + Vec2{200, 0}, 1);
    rt.Step(2);
    EXPECT_EQ(clicks, 0);

    // The group sits on the canvas and still governs the button below it. The two switches are
    // tried one at a time: the first takes the button out of hit testing, the second leaves it
    // there but disables it.
    auto* group = canvasObj->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    ui->Click("Canvas/B");
    rt.Step(2);
    EXPECT_EQ(clicks, 0);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);
    ui->Click("Canvas/B");
    rt.Step(2);
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    ui->Click("Canvas/B");
    rt.Step(2);
    // With both switches back on the click arrives, which shows that the zeros above came from the
    // group and not from a broken set-up. The total of 1 also shows that no earlier click was held
    // back and delivered late.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, shouldSendAuthoredCallsToTheirTargets) {
    auto* b = Element("B", {0, 0}, {100, 100});
    auto* target = engine::GameObject::Create("Target");
    // Stands in for a game script that takes a message by name and keeps the integers it was sent.
    struct Receiver : engine::Behaviour {
        std::vector<int> got;
        void Awake() override {
            // The name must be the same as the one in the message below, since the name is all
            // that links the two.
            engine::Messages::Register(this, "OnClickChapter",
                                       [this](const engine::Message& m) { got.push_back(m.intParameter); });
        }
    };
    auto* r = target->AddComponent<Receiver>();
    // Builds by hand what the JSON reader would make from an authored onClick entry: a name, the
    // kind of argument, and the value for that kind.
    engine::Message m;
    m.name = "OnClickChapter";
    m.arg = engine::Message::Arg::Int;
    m.intParameter = 3;
    b->AddComponent<engine::Button>()->OnClick().PersistentCalls().push_back(
        {engine::Ref<engine::GameObject>(target), m});
    ui->Click("Canvas/B");
    rt.Step(2);
    // Exactly one entry, so the click sent the message once and with the integer it was given.
    EXPECT_EQ(r->got, (std::vector<int>{3}));
}

TEST_F(UiTest, shouldSetASliderFromWhereItIsPressedAndDragged) {
    auto* s = Element("Slider", {0, 0}, {400, 40});
    auto* slider = s->AddComponent<engine::Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // The fill starts with no size at all, so any width it has later was given to it by the
    // slider.
    auto* fill = Element("Fill", {0, 0}, {0, 0}, s->transform());
    slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
    std::vector<float> seen;
    slider->OnValueChanged().AddListener([&](float v) { seen.push_back(v); });

    // The second argument is a fraction of the rectangle, so these points lie a quarter and nine
    // tenths of the way along the slider, at half its height.
    auto from = *ui->ScreenPointOf(s, {0.25f, 0.5f});
    auto to = *ui->ScreenPointOf(s, {0.9f, 0.5f});
    ui->Drag(from, to, 2);
    rt.Step(4);
    // Nine tenths of the range up to 10 is 9, and the fill then covers 9 / 10 of 400 units, which
    // is 360.
    EXPECT_FLOAT_EQ(slider->Value(), 9);
    EXPECT_EQ(seen.front(), 3) << "the press sets the value at once (2.5 rounds to even)";
    EXPECT_NEAR(fill->GetComponent<engine::RectTransform>()->Size().x, 360, 1e-3f)
        << "the fill follows the value";
}

TEST_F(UiTest, shouldScrollContentWithinItsBoundsAndReportTheNormalizedPosition) {
    auto* view = Element("View", {0, 0}, {200, 200});
    view->AddComponent<engine::Mask>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    auto* content = Element("Content", {0, 0}, {200, 600}, view->transform());
    auto* contentRect = content->GetComponent<engine::RectTransform>();
    // The pivot moves to the top edge first, because the position set next places the pivot. At y
    // = 100 the content's top then meets the top of the view, which is 200 high and centred on 0.
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 100});
    scroll->SetContent(contentRect);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "at rest the top shows";

    auto from = *ui->ScreenPointOf(view, {0.5f, 0.2f});
    // The content is 600 high in a view of 200, which leaves 400 units to scroll. Moving 200 of
    // them takes the position from 1 to 0.5. The drag ends 20 pixels above the top of the view, so
    // scrolling must go on after the pointer has left it.
    ui->Drag(from, from + Vec2{0, 100}, 4);  // 100 px = 200 canvas units up
    rt.Step(6);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
    // Asks for 2000 units when only 200 are left.
    ui->Drag(from, from + Vec2{0, 1000}, 2);
    rt.Step(4);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f) << "clamped at the bottom";
    scroll->SetVerticalNormalizedPosition(1);
    // Setting the normalized position moves the content back to exactly where it rested at the
    // start.
    EXPECT_NEAR(contentRect->AnchoredPosition().y, 100, 1e-3f);

    // The mask cuts what is outside the view, for touches and drawing.
    auto* below = Element("Below", {0, -250}, {100, 100}, content->transform());
    // The element's centre is 450 units below the centre of the view, far outside its half height
    // of 100 but still on the screen. It would be hit if the mask didn't cut it.
    EXPECT_EQ(ui->Raycast(*ui->ScreenPointOf(below)), nullptr);
}

// Records the order in which pointer events arrive and adds up the drag movement, so a test can
// check the sequence and the distance separately.
struct DragProbe : engine::Behaviour,
                   engine::IPointerDownHandler,
                   engine::IDragHandler,
                   engine::IPointerUpHandler {
    std::vector<std::string> log;
    Vec2 total{0, 0};
    void OnPointerDown(engine::PointerEventData&) override { log.push_back("down"); }
    void OnDrag(engine::PointerEventData& e) override {
        log.push_back("drag");
        total += e.delta;
    }
    void OnPointerUp(engine::PointerEventData&) override { log.push_back("up"); }
};

TEST_F(UiTest, shouldDeliverDragsWithPerEventDeltaAfterTheThreshold) {
    auto* pad = Element("Pad", {0, 0}, {400, 400});
    auto* probe = pad->AddComponent<DragProbe>();
    auto from = *ui->ScreenPointOf(pad);
    // The first 10 pixels already pass the threshold, so each of the four moves gives one drag
    // event.
    ui->Drag(from, from + Vec2{40, 0}, 4);  // 10 px a frame
    rt.Step(6);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "drag", "drag", "drag", "drag", "up"}));
    // The deltas add up to the whole 40 pixels: each event carries only its own movement, and the
    // part spent on passing the threshold is not lost.
    EXPECT_NEAR(probe->total.x, 40, 1e-4f);

    // Only the log is cleared. The total keeps the 40 from the first drag, so a later check on it
    // would have to allow for that.
    probe->log.clear();
    ui->Drag(from, from + Vec2{5, 0}, 1);
    rt.Step(3);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up"})) << "under the threshold there is no drag";
}

TEST_F(UiTest, shouldToggleAndShowItsGraphic) {
    auto* t = Element("T", {0, 0}, {80, 80});
    auto* check = Element("Check", {0, 0}, {60, 60}, t->transform());
    auto* toggle = t->AddComponent<engine::Toggle>();
    toggle->SetGraphic(check->GetComponent<engine::Image>());
    std::vector<bool> seen;
    toggle->OnValueChanged().AddListener([&](bool on) { seen.push_back(on); });
    // Checked before any frame runs: handing the graphic to a toggle that is off must hide it at
    // once.
    EXPECT_FALSE(check->GetComponent<engine::Image>()->Enabled());
    ui->Click("Canvas/T");
    rt.Step(2);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->GetComponent<engine::Image>()->Enabled());
    // One click gives one notification, carrying the new state.
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}

TEST_F(UiTest, shouldLayOutARowAndFollowTransformMoves) {
    auto* row = Element("Row", {0, 0}, {300, 100});
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->SetSpacing(10);
    auto* a = Element("A", {0, 0}, {50, 50}, row->transform());
    auto* b = Element("B", {0, 0}, {50, 50}, row->transform());
    // Both children were placed at (0, 0). The group overrides that during layout, so it has to
    // run before their corners are read.
    ui->Layout();
    // The fraction (0, 1) is the upper left corner. With no padding the first child's corner must
    // coincide with the row's.
    auto pa = *ui->ScreenPointOf(a, {0, 1});
    auto pb = *ui->ScreenPointOf(b, {0, 1});
    auto prow = *ui->ScreenPointOf(row, {0, 1});
    EXPECT_NEAR(pa.x, prow.x, 1e-3f);
    EXPECT_NEAR(pa.y, prow.y, 1e-3f);
    EXPECT_NEAR(pb.x - pa.x, 30, 1e-3f) << "(50 + 10) canvas units at scale 0.5";

    // Lies directly under the canvas and not in the row, so no layout group moves it back.
    auto* free = Element("Free", {10, 10}, {20, 20});
    free->transform()->SetLocalPosition({30, 40, 0});
    EXPECT_EQ(free->GetComponent<engine::RectTransform>()->AnchoredPosition(), Vec2(30, 40))
        << "moving the transform moves the rectangle";
}

TEST_F(UiTest, shouldHitWorldSpaceCanvasesThroughTheCamera) {
    auto* camObj = engine::GameObject::Create("Cam");
    // The canvas below is not told which camera to use. This one carries the main camera tag and
    // is the only camera the test makes.
    camObj->SetTag("MainCamera");
    camObj->AddComponent<engine::Camera>();
    auto* world = engine::GameObject::Create("WorldCanvas");
    world->AddComponent<engine::RectTransform>()->SetSizeDelta({2, 2});
    world->AddComponent<engine::Canvas>()->SetMode(engine::RenderMode::WorldSpace);
    // The camera stays at the origin and looks along positive z, so the canvas is ten units in
    // front of it.
    world->transform()->SetPosition({0, 0, 10});
    auto* bar = engine::GameObject::Create("Bar", world->transform());
    bar->AddComponent<engine::RectTransform>()->SetSizeDelta({1, 1});
    bar->AddComponent<engine::Image>();
    ui->Layout();
    // The ray through the middle of the screen meets the bar. The one near the corner passes
    // beside it, because a bar one unit wide at that distance covers only part of the view.
    EXPECT_EQ(ui->Raycast({270, 480}), bar);
    EXPECT_EQ(ui->Raycast({10, 10}), nullptr);
    auto p = ui->ScreenPointOf(bar);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 270, 1e-2f);
}

// A world-anchored bar is drawn where its camera sees it, follows its owner, and is not drawn once it is
// behind the camera (it would come out mirrored).
TEST_F(UiTest, shouldDrawAWorldSpaceCanvasWhereItsCameraSeesItAndNotBehindIt) {
    auto* camObj = engine::GameObject::Create("Cam");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<engine::Camera>();
    auto* owner = engine::GameObject::Create("Owner");
    owner->transform()->SetPosition({0, 0, 10});
    auto* world = engine::GameObject::Create("WorldCanvas", owner->transform());
    auto* rect = world->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({1, 1});
    world->AddComponent<engine::Canvas>()->SetMode(engine::RenderMode::WorldSpace);
    world->AddComponent<engine::Image>();
    // The offset is relative to the owner at (0, 0, 10), so the world position becomes (0, 1,
    // 10.5). The depth of 0.5 must be kept as well as the flat part.
    rect->SetAnchoredPosition3D({0, 1, 0.5f});
    EXPECT_EQ(rect->AnchoredPosition3D(), (engine::Vec3{0, 1, 0.5f}));
    EXPECT_EQ(world->transform()->Position(), (engine::Vec3{0, 1, 10.5f}));
    auto items = ui->CollectDrawList();
    // Holds the list by reference, so after each new collection the same call counts the fresh
    // items.
    const auto drawn = [&items, world] {
        return std::count_if(items.begin(), items.end(),
                             [world](const auto& i) { return i.graphic->gameObject() == world; });
    };
    ASSERT_EQ(drawn(), 1);
    // Halfway between two opposite corners is the centre of the quad. Taking the last item works
    // because the fixture's own canvas has no image here, so this one is the only thing to draw.
    const engine::Vec2 centre = (items.back().corners[0] + items.back().corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 270, 0.5f);
    EXPECT_GT(centre.y, 480) << "above the owner's centre";
    owner->transform()->SetPosition({2, 0, 10});
    items = ui->CollectDrawList();
    ASSERT_EQ(drawn(), 1);
    // The bound is loose on purpose: it only has to show that the bar moved clearly to the right
    // of 270 with its owner.
    EXPECT_GT(((items.back().corners[0] + items.back().corners[2]) * 0.5f).x, 280) << "follows its owner";
    // Puts the canvas at z = -4.5, behind the camera at the origin.
    owner->transform()->SetPosition({0, 0, -5});
    items = ui->CollectDrawList();
    EXPECT_EQ(drawn(), 0);
}

// One input, the text left after the tags are taken out, and the number of stretches with their
// own style that it splits into.
struct RichCase {
    std::string text;
    std::string visible;
    std::size_t runs;
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, shouldStripUnderstoodTagsOnly) {
    const auto& c = GetParam();
    EXPECT_EQ(engine::StripRichText(c.text), c.visible);
    EXPECT_EQ(engine::ParseRichText(c.text).size(), c.runs);
}

// A change of style starts a new run, so the bold text with a larger part inside gives two. The
// <u> tag is not understood and stays in the text. With a colour that can't be read, the opening
// tag stays as text while its closing tag is still removed. A lone "<" is ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTest,
    ::testing::Values(RichCase{"plain", "plain", 1}, RichCase{"<color=#ff0000>红</color>色", "红色", 2},
                      RichCase{"<b>粗<size=40>大</size></b>", "粗大", 2}, RichCase{"<i>斜</i>", "斜", 1},
                      RichCase{"<u>下</u>", "<u>下</u>", 1},
                      RichCase{"<color=nope>x</color>", "<color=nope>x", 1}, RichCase{"a<b", "a<b", 1}));

TEST(RichTextColorTest, shouldReadHtmlColours) {
    auto c = engine::ParseHtmlColor("#33669980");
    ASSERT_TRUE(c);
    // The digits are read in pairs: 66 is 102 / 255 = 0.4 for green, and 80 is 128 / 255 = 0.502
    // for alpha.
    EXPECT_NEAR(c->g, 0.4f, 1e-3f);
    EXPECT_NEAR(c->a, 0.502f, 1e-3f);
    // Two digits are too few for a colour, so the result is empty and not some default colour.
    EXPECT_FALSE(engine::ParseHtmlColor("#12"));
    auto runs = engine::ParseRichText("<color=red>a</color>b");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].color, engine::Color::Red());
    // After the closing tag the run carries no colour at all, which lets a caller tell "not set"
    // from a colour that was chosen.
    EXPECT_FALSE(runs[1].color);
}

}  // namespace
