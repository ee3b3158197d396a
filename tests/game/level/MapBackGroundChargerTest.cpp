// The background strip: a segment 100 long is added at the far end whenever that end is less than 200
// ahead of the character (one per pass, passes at most every 0.1 s of real time), removed 30 after the
// character passed its far end, and each of its parts shown only from 50 behind to 100 ahead.
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/level/MapBackGroundCharger.h"
#include "tests/game/level/MapRunRig.h"

#include <ostream>

namespace {

using engine::Vec3;

// Frames of 1/8 s: every frame is a pass.
class MapBackGround : public map_run_rig::MapRun {
protected:
    MapBackGround() : MapRun(0.125) {}
    void SetUp() override {
        MapRun::SetUp();
        // The segment template, inactive as templates are: parts at 0 and at 50 along it, the second
        // with a renderer of its own below it.
        segment = engine::GameObject::Create("Segment");
        segment->SetActive(false);
        engine::GameObject* near = engine::GameObject::Create("Near", segment->transform());
        near->AddComponent<engine::Renderer>();
        engine::GameObject* far = engine::GameObject::Create("Far", segment->transform());
        far->transform()->SetLocalPosition({0, 0, 50});
        far->AddComponent<engine::Renderer>();
        engine::GameObject::Create("Tree", far->transform())->AddComponent<engine::Renderer>();
        engine::GameObject* bg = engine::GameObject::Create("BG");
        bg->transform()->SetPosition({3, -1, 0});
        charger = bg->AddComponent<MapBackGroundCharger>();
        charger->kSrcInstance.kSrcInstance = segment;
        charger->kSrcInstance.fMyLength = 100;
        HeroAt(0);
    }
    std::vector<float> SegmentsZ() const {
        std::vector<float> out;
        for (const auto& s : charger->UsingBG()) {
            out.push_back(s->UsingUnit()->transform()->Position().z);
        }
        return out;
    }

    engine::GameObject* segment = nullptr;
    MapBackGroundCharger* charger = nullptr;
};

TEST_F(MapBackGround, shouldGrowTheStripOneSegmentAPassWhileItsFarEndIsLessThan200Ahead) {
    rt.Step();
    EXPECT_EQ(SegmentsZ(), (std::vector<float>{0})) << "the first at the charger";
    rt.Step();
    EXPECT_EQ(SegmentsZ(), (std::vector<float>{0, 100}));
    rt.Step(3);
    EXPECT_EQ(SegmentsZ(), (std::vector<float>{0, 100})) << "the far end 200 is not less than 200 ahead";
    HeroAt(0.5f);
    rt.Step();
    EXPECT_EQ(SegmentsZ(), (std::vector<float>{0, 100, 200}));
    const engine::GameObject* first = charger->UsingBG().front()->UsingUnit();
    EXPECT_EQ(first->Name(), "BG_0");
    EXPECT_EQ(first->transform()->Parent(), charger->transform());
    EXPECT_EQ(first->transform()->Position(), Vec3(3, -1, 0)) << "at the charger's x and y";
    EXPECT_TRUE(first->ActiveInHierarchy()) << "a copy of an inactive template is shown";
    HeroAt(250);  // the strip's end is only 50 ahead; the first two segments are left behind
    rt.Step();
    EXPECT_EQ(SegmentsZ(), (std::vector<float>{200, 300})) << "one a pass at most";
    rt.Step();
    EXPECT_EQ(SegmentsZ(), (std::vector<float>{200, 300, 400}));
    rt.Step();
    EXPECT_EQ(SegmentsZ(), (std::vector<float>{200, 300, 400}));
    EXPECT_EQ(charger->UsingBG().back()->UsingUnit()->Name(), "BG_4");
    EXPECT_EQ(charger->UsingBG().front()->MyChildrenSection().size(), 2u) << "a part per direct child";
    EXPECT_EQ(charger->UsingBG().front()->MyChildrenSection()[1].MyAllRenderer().size(), 2u);
}

TEST_F(MapBackGround, shouldRemoveASegmentThirtyAfterTheCharacterPassedItsFarEnd) {
    rt.Step(2);
    HeroAt(5);
    rt.Step();  // 0, 100, 200: the last ends at 300
    const engine::Ref<engine::GameObject> last = charger->UsingBG()[2]->UsingUnit();
    HeroAt(330);
    rt.Step();
    EXPECT_EQ(SegmentsZ().front(), 200.0f) << "those ending at 100 and 200 went";
    HeroAt(330.5f);
    rt.Step();
    EXPECT_NE(SegmentsZ().front(), 200.0f);
    EXPECT_TRUE(last) << "destroyed between 1 and 2.33 s later";
    rt.Step(7);
    EXPECT_TRUE(last);
    rt.Step(12);
    EXPECT_FALSE(last);
    EXPECT_EQ(charger->kUsingBGTempCache.size(), 0u);
}

struct ShowCase {
    std::string name;
    float heroZ;  // the part "Near" of the first segment is at z = 0
    bool shown;
    friend void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }
};

class MapBackGroundShow : public MapBackGround, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(MapBackGroundShow, shouldShowAPartOnlyFrom50BehindTo100Ahead) {
    const ShowCase& c = GetParam();
    rt.Step();
    HeroAt(c.heroZ);
    rt.Step();
    const cChildSectionOfMapBGUnitUsing& part = charger->UsingBG().front()->MyChildrenSection()[0];
    EXPECT_EQ(part.CurrentShowStatus(), c.shown);
    EXPECT_EQ(part.MyAllRenderer()[0]->Enabled(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapBackGroundShow,
                         ::testing::ValuesIn(std::vector<ShowCase>{
                             {"hidden120Ahead", -120, false},
                             {"shown100Ahead", -100, true},
                             {"shown50Behind", 50, true},
                             {"hidden51Behind", 51, false},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(MapBackGround, shouldTouchAPartsRenderersOnlyWhenItsVisibilityChanges) {
    rt.Step();
    engine::Renderer* near = charger->UsingBG().front()->MyChildrenSection()[0].MyAllRenderer()[0].Get();
    near->SetEnabled(false);  // someone else's switch
    rt.Step(3);
    EXPECT_FALSE(near->Enabled()) << "still visible by distance: left alone";
    HeroAt(-200);
    rt.Step();
    HeroAt(0);
    rt.Step();
    EXPECT_TRUE(near->Enabled());
}

TEST_F(MapBackGround, shouldDoNothingWithoutACharacter) {
    ClientApp::kInstance->kCurrentMainPlayer = nullptr;
    rt.Step(4);
    EXPECT_TRUE(charger->UsingBG().empty());
    EXPECT_EQ(charger->iCreateCounter, 0);
}

TEST_F(MapBackGround, shouldDoNothingWithoutATemplate) {
    charger->kSrcInstance.kSrcInstance = nullptr;
    rt.Step(4);
    EXPECT_TRUE(charger->UsingBG().empty());
}

TEST_F(MapBackGround, shouldRefuseASegmentOfNoLengthWithOneError) {
    charger->kSrcInstance.fMyLength = 0;
    engine::LogCapture log(false);
    rt.Step(4);
    EXPECT_TRUE(charger->UsingBG().empty()) << "it would add a segment in the same place every pass";
    EXPECT_EQ(Errors(log).size(), 1u);
}

TEST_F(MapBackGround, shouldLogEachCreationInDebug) {
    charger->bIfDebug = true;
    engine::LogCapture log(false);
    rt.Step(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "创建背景:(3, -1, 0)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "创建背景:(3, -1, 100)"));
}

// Frames of 1/16 s: a pass on every second frame.
class MapBackGroundThrottle : public MapBackGround {
protected:
    MapBackGroundThrottle() { rt.SetFrameStep(0.0625); }
};

TEST_F(MapBackGroundThrottle, shouldPassAtMostEveryTenthOfASecondOfRealTime) {
    HeroAt(150);  // wants a segment every pass
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        rt.Step();
        counts.push_back(charger->iCreateCounter);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 3}));
}

}  // namespace
