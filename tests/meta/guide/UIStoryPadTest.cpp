// The story pad on its own, built as the scene authors it: the parts it needs when created, the typing
// with and without a blip sound, a line opened while the last one is still shrinking away, and a story
// it cannot show, whose end is announced all the same.
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "meta/guide/UIStoryPad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Thirty letters: with the default speed the blips come every 0.1 s.
const std::string kThirtyLetters = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";

// The pad with its parts under "Root", leaving out the one named `_kMissing`; fields are set by
// `_kSetUp` before the pad is created.
template <class SetUp>
UIStoryPad* MakePad(std::string_view _kMissing, SetUp _kSetUp) {
    engine::Engine::DeferActivation defer;
    engine::GameObject* go = engine::GameObject::Create("UIStoryPad");
    go->AddComponent<engine::RectTransform>();
    auto part = [&](const char* name, engine::Transform* parent) -> engine::GameObject* {
        if (_kMissing == name || !parent) {
            return nullptr;
        }
        engine::GameObject* child = engine::GameObject::Create(name, parent);
        child->AddComponent<engine::RectTransform>();
        return child;
    };
    engine::GameObject* root = part("Root", go->transform());
    engine::Transform* under = root ? root->transform() : nullptr;
    if (engine::GameObject* bg = part("DialogBG", under)) {
        bg->AddComponent<engine::Image>();
    }
    if (engine::GameObject* head = part("DialogNPC", under)) {
        head->AddComponent<engine::Image>();
    }
    if (engine::GameObject* text = part("Dialog", under)) {
        text->AddComponent<engine::Text>();
    }
    if (engine::GameObject* button = part("DialogButtonSure", under)) {
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
    }
    if (engine::GameObject* pic = part("DialogShowPic", under)) {
        pic->AddComponent<engine::Image>();
    }
    if (engine::GameObject* nameBG = part("DialogNPCNameBG", under)) {
        if (engine::GameObject* name = part("DialogNPCName", nameBG->transform())) {
            name->AddComponent<engine::Text>();
        }
    }
    auto* pad = go->AddComponent<UIStoryPad>();
    pad->bAwakeThenShut = true;
    _kSetUp(*pad);
    return pad;
}

UIStoryPad* MakePad(std::string_view _kMissing = {}) {
    return MakePad(_kMissing, [](UIStoryPad&) {});
}

cGuidIniUnit OneLineStory(std::int32_t _iID) {
    cGuidIniUnit story;
    story.iStoryIniID = _iID;
    cGuidTalkShowUnit line;
    line.kNPCHeadICON = "StoryHead_Instructor";
    line.kNPCName = "教官";
    line.kContents = "你好";
    story.kUnits->push_back(line);
    return story;
}

struct MissingPartCase {
    const char* missing;
    const char* error;
};

class StoryPadMissingPart : public ::testing::TestWithParam<MissingPartCase> {};

TEST_P(StoryPadMissingPart, shouldLogThePartAndNeverOpen) {
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    UIStoryPad* pad =
        MakePad(GetParam().missing, [](UIStoryPad& p) { p.kGuidContents.push_back(OneLineStory(1)); });
    rt.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().error));
    int padErrors = 0;
    for (const engine::LogLine& l : log.Lines()) {
        padErrors += l.level == engine::LogLevel::Error && l.text.rfind("UIStoryPad ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(padErrors, 1) << "the set-up stops at the first missing part";
    EXPECT_FALSE(log.Contains("UIStoryPad 初始化完成"));
    // Asked as the beginner guide asks (a direct call) and by the events.
    pad->DoChangeDialogShowByIniID(1);
    EventManager::Call(EventDefine::E_OpenCloseStoryPad(true, "你好", "教官", "", ""));
    rt.Step();
    EXPECT_FALSE(pad->SelfActived());
}

INSTANTIATE_TEST_SUITE_P(Parts, StoryPadMissingPart,
                         ::testing::ValuesIn(std::vector<MissingPartCase>{
                             {"Root", "UIStoryPad ROOT ERROR~!"},
                             {"DialogBG", "UIStoryPad #$%"},
                             {"DialogNPC", "UIStoryPad 3"},
                             {"Dialog", "UIStoryPad 2"},
                             {"DialogButtonSure", "UIStoryPad 4"},
                             {"DialogShowPic", "UIStoryPad 5"},
                             {"DialogNPCNameBG", "UIStoryPad 7"},
                             {"DialogNPCName", "UIStoryPad 7"},
                         }),
                         [](const auto& info) { return std::string(info.param.missing); });

struct TypingCase {
    const char* name;
    bool typing;
    const char* blip;  // the blip sound's name
    bool blips;        // blips are due while the line types
};

class StoryPadTyping : public ::testing::TestWithParam<TypingCase> {};

// Typing with no blip sound set still types the line (and brings the continue button back).
TEST_P(StoryPadTyping, shouldShowTheWholeLineWithOrWithoutBlips) {
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    const TypingCase c = GetParam();
    UIStoryPad* pad = MakePad({}, [&c](UIStoryPad& p) {
        p.bDialogBiuBiuBiu = c.typing;
        p.kClipNameOfBiuBiuBiu = c.blip;
    });
    rt.Step();
    ASSERT_TRUE(pad->ShowStoryPan(kThirtyLetters, "教官", "StoryHead_Instructor", "", -1.0f));
    rt.RunFor(0.5);
    if (c.blips) {
        EXPECT_FLOAT_EQ(pad->fBiuBiuBiuPlayIntervalCaculated(), 0.1f);
        EXPECT_NEAR(pad->fPlayClipEndTime() - engine::Time::RealtimeSinceStartup(), 2.0f - 0.25f, 0.05f)
            << "blips for the typing's two seconds";
    } else {
        EXPECT_FLOAT_EQ(pad->fPlayClipEndTime(), -1.0f);
    }
    EXPECT_EQ(pad->kDialog->GetText() == kThirtyLetters, !c.typing) << "typed letter by letter";
    rt.RunFor(2.5);
    EXPECT_EQ(pad->kDialog->GetText(), kThirtyLetters);
    EXPECT_TRUE(pad->kDialogButtonSure->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(pad->fPlayClipEndTime(), -1.0f) << "the blips are over";

    // A later line of a story types the same way.
    pad->kGuidContents.push_back(OneLineStory(5));
    (*pad->kGuidContents.back().kUnits).push_back((*pad->kGuidContents.back().kUnits)[0]);
    (*pad->kGuidContents.back().kUnits)[1].kContents = "再见";
    pad->CloseStoryPan(true);
    pad->DoChangeDialogShowByIniID(5);
    rt.RunFor(2.5);
    pad->OnButtonKeepGoingClicked();
    EXPECT_FALSE(pad->kDialogButtonSure->gameObject()->ActiveSelf());
    rt.RunFor(2.5);
    EXPECT_EQ(pad->kDialog->GetText(), "再见");
    EXPECT_TRUE(pad->kDialogButtonSure->gameObject()->ActiveSelf()) << "the player can go on";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoryPadTyping,
                         ::testing::ValuesIn(std::vector<TypingCase>{
                             {"typedWithBlips", true, "ui_click", true},
                             {"typedWithoutBlipSound", true, "", false},
                             {"shownAtOnce", false, "ui_click", false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The shrink of a closed line ends with a delayed close; a line opened meanwhile stays open.
TEST(StoryPadReopen, shouldKeepALineOpenedWhileTheLastOneShrinks) {
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    UIStoryPad* pad = MakePad();
    rt.Step();
    EventManager::Call(EventDefine::E_OpenCloseStoryPad(true, "第一句", "教官", "", ""));
    rt.RunFor(2.5);
    EventManager::Call(EventDefine::E_OpenCloseStoryPad(false, "", "", "", ""));
    rt.Step(2);
    ASSERT_TRUE(pad->SelfActived()) << "still shrinking";
    EventManager::Call(EventDefine::E_OpenCloseStoryPad(true, "第二句", "教官", "", ""));
    rt.RunFor(2.5);
    EXPECT_TRUE(pad->SelfActived());
    EXPECT_EQ(pad->kDialog->GetText(), "第二句");
    EXPECT_FLOAT_EQ(pad->kRoot->transform()->LocalScale().x, 1.0f) << "grown, not shrunk";
}

struct UnshownCase {
    const char* name;
    bool padOpen;       // another story is shown when this one is asked for
    const char* error;  // logged for the asked story; empty: none
};

class StoryPadUnshown : public ::testing::TestWithParam<UnshownCase> {};

// Whoever asks for a story waits for its end: one the pad cannot show ends on the scheduler's next step
// (never inside the asking handler), lets the character go half a second later and is not counted.
TEST_P(StoryPadUnshown, shouldAnnounceTheEndAfterTheAskAndCountNothing) {
    engine::HeadlessRuntime rt;
    engine::LogCapture log(false);
    const UnshownCase c = GetParam();
    UIStoryPad* pad = MakePad();
    pad->kGuidContents.push_back(OneLineStory(5));
    rt.Step();
    if (c.padOpen) {
        ASSERT_TRUE(pad->ShowStoryPan("第一句", "教官", "StoryHead_Instructor", "", -1.0f));
        rt.RunFor(2.5);
    }
    std::vector<float> finished;
    std::vector<float> resumed;
    const std::uint64_t onFinish = EventManager::Register<EventDefine::E_ChangeDialogShowFinish>(
        [&finished](EventDefine::E_ChangeDialogShowFinish) {
            finished.push_back(engine::Time::RealtimeSinceStartup());
        });
    const std::uint64_t onResume = EventManager::Register<EventDefine::E_MainPlayerStopOrResume>(
        [&resumed](EventDefine::E_MainPlayerStopOrResume e) {
            if (!e.bStop) {
                resumed.push_back(engine::Time::RealtimeSinceStartup());
            }
        });
    log.Clear();
    EventManager::Call(EventDefine::E_ChangeDialogShowByIniID(c.padOpen ? 5 : 7));
    EXPECT_TRUE(finished.empty()) << "not inside the asking handler";
    if (*c.error) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
    EXPECT_FALSE(log.Contains("no save to count story")) << "a story not shown is not counted";
    rt.Step();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(resumed.empty());
    rt.RunFor(0.6);
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_NEAR(resumed[0] - finished[0], UIStoryPad::cfResumePlayerDelay, 0.02f);
    EXPECT_EQ(pad->iCurrentGuidUnitID(), -1);
    rt.RunFor(1.0);
    EXPECT_FALSE(pad->SelfActived()) << "the open story was closed, the asked one never shown";
    EXPECT_EQ(finished.size(), 1u);
    EventManager::Remove(onFinish);
    EventManager::Remove(onResume);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoryPadUnshown,
                         ::testing::ValuesIn(std::vector<UnshownCase>{
                             {"whileAnotherIsShown", true, ""},
                             {"storyMissing", false, "没有找到目的 指引配置"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
