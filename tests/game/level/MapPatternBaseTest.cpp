// A map pattern's follow-ups and its end: a trigger unit crossed by the character places one of the
// pattern's follow-ups (the shipped templates under "Prefabs/MapSections/PatternCollections/") at the
// end marker, once per trigger, numbered across the run; and once the character is 40 past the marker the
// pattern's group is withdrawn and destroyed, each member once however often it is set up again.
#include "engine/content/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/MapPatternUnitBase.h"
#include "tests/game/level/MapRunRig.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

using engine::Vec3;

// Builds patterns by hand under a tagged map root and drives them through TickAt, which moves the
// character, calls OnUpdate on the patterns and then runs one frame. Frames last the rig's default
// 0.02 s, so 50 make a second; the frame counts in the tests rest on that.
class MapPatterns : public map_run_rig::MapRun {
protected:
    void SetUp() override {
        MapRun::SetUp();
        mapRoot = engine::GameObject::Create("MapRoot");
        mapRoot->SetTag("MapRoot");
    }
    // "Piece<i>/Pattern" under the map root starting at `z0`: a trigger ground unit 60 long (its band is
    // z0 + 10 to z0 + 50) and the end marker 100 on; set up.
    MapPatternBase* Piece(float z0, IniList<std::string> names = std::vector<std::string>{"MAP_F_01"}) {
        // Each pattern gets a wrapper object of its own, because dropping a pattern destroys the
        // pattern's parent: hung straight under the map root, it would take the root with it.
        engine::GameObject* piece =
            engine::GameObject::Create("Piece" + std::to_string(pieces++), mapRoot->transform());
        auto* pattern =
            engine::GameObject::Create("Pattern", piece->transform())->AddComponent<MapPatternBase>();
        pattern->kNextGeneratePatternCollections = std::move(names);
        engine::GameObject* marker =
            engine::GameObject::Create("NextPatternBasePostion", pattern->transform());
        marker->transform()->SetPosition({0, 0, z0 + 100});
        engine::GameObject* ground = engine::GameObject::Create("Trigger", pattern->transform());
        ground->SetTag("CheckerGround");
        ground->transform()->SetPosition({0, -0.1f, z0 + 30});
        auto* box = ground->AddComponent<engine::BoxCollider>();
        // The box reaches from z0 to z0 + 60. The band edges lie a third of its length, 60 / 3 =
        // 20, either side of the middle at z0 + 30, which gives z0 + 10 and z0 + 50.
        box->SetSize({7, 0.2f, 60});
        box->SetIsTrigger(true);
        ground->AddComponent<MapPatternUnitBase>()->NeedCheck2CreateAnotherGroup = true;
        // Set up last, once the marker, the collider, the tag and the trigger flag are in place,
        // since the set-up gathers the units and takes their offsets from the colliders.
        pattern->InitThisPartenBase(true);
        return pattern;
    }
    static MapPatternUnitBase* TriggerOf(const MapPatternBase* pattern) {
        return pattern->kMyAllPartenUnit.front().Get();
    }
    // The character at z, then every pattern under the map root ticks once and a frame runs.
    void TickAt(float z) {
        HeroAt(z);
        // The list is taken once, before the loop, so a follow-up placed by one of these OnUpdate
        // calls gets its own first tick at the next TickAt.
        for (MapPatternBase* p : mapRoot->GetComponentsInChildren<MapPatternBase>()) {
            p->OnUpdate();
        }
        rt.Step();
    }
    std::vector<std::string> Sections() const {
        std::vector<std::string> out;
        for (const engine::Transform* c : mapRoot->transform()->Children()) {
            out.push_back(c->gameObject()->Name());
        }
        return out;
    }

    engine::GameObject* mapRoot = nullptr;
    int pieces = 0;
};

TEST_F(MapPatterns, shouldPlaceTheOnlyNamedFollowUpAtTheEndMarkerUnderTheMapRootWhileCrossingTheTrigger) {
    MapPatternBase* pattern = Piece(0);
    engine::LogCapture log(false);
    TickAt(10);
    EXPECT_EQ(Sections(), (std::vector<std::string>{"Piece0"})) << "the band begins past z0 + 10";
    TickAt(10.5f);
    ASSERT_EQ(Sections(), (std::vector<std::string>{"Piece0", "MAP_F_01_1"}));
    engine::GameObject* next = mapRoot->transform()->Find("MAP_F_01_1")->gameObject();
    EXPECT_EQ(next->transform()->Position(), Vec3(0, 0, 100));
    EXPECT_TRUE(next->ActiveInHierarchy());
    EXPECT_NE(next->GetComponentInChildren<MapPatternBase>(), nullptr) << "a pattern to be collected";
    EXPECT_TRUE(TriggerOf(pattern)->bCreated);
    EXPECT_EQ(MapPatternBase::siTotalCreatedMiddle, 1);
    EXPECT_TRUE(Errors(log).empty());

    // TickAt ran one frame after the placing, so this makes 46 frames, 0.92 s; the ten below bring
    // it to 56, 1.12 s. The two checks bracket the delay without depending on the exact frame.
    rt.Step(45);
    EXPECT_EQ(created, 0) << "announced a second after the placing";
    rt.Step(10);
    EXPECT_EQ(created, 1);
}

TEST_F(MapPatterns, shouldNumberTheCreatedCopiesAcrossTheRun) {
    MapPatternBase* first = Piece(0);
    MapPatternBase* second = Piece(1000);
    // The first pattern has a second trigger further on: its own id, its own copy.
    engine::GameObject* extra = engine::Instantiate(TriggerOf(first)->gameObject(), first->transform());
    extra->transform()->SetPosition({0, -0.1f, 90});
    // Forced, because the pattern gathers its units in the set-up and would not know the copy
    // otherwise. The copy's box is centred at 90, so its band runs from 70 to 110, clear of the
    // first one's 10 to 50.
    first->InitThisPartenBase(true);
    TickAt(20);
    TickAt(80);
    // 1020 lies in the second piece's band, 1010 to 1050. It is also beyond 140, where the first
    // pattern is dropped, but that one's parent lives on for 3 s, so Piece0 is still listed below.
    TickAt(1020);
    EXPECT_EQ(Sections(),
              (std::vector<std::string>{"Piece0", "Piece1", "MAP_F_01_1", "MAP_F_01_2", "MAP_F_01_3"}));
    EXPECT_EQ(second->iCreateNextTriggerSID.size(), 1u);
    EXPECT_EQ(first->iCreateNextTriggerSID.size(), 2u);
}

TEST_F(MapPatterns, shouldCreateOneFollowUpForATriggerCrossedTwice) {
    MapPatternBase* pattern = Piece(0);
    // In the band, out past its end at 50, back before its start, in again. These z stay below
    // 140, so the pattern remains in play and only the remembered trigger can stop a second copy.
    TickAt(20);
    TickAt(60);
    TickAt(0);
    TickAt(30);
    EXPECT_EQ(Sections(), (std::vector<std::string>{"Piece0", "MAP_F_01_1"}));
    const std::int32_t id = TriggerOf(pattern)->MyCollider->GetInstanceID();
    EXPECT_FALSE(pattern->Check2CreateNextGroup(id)) << "the id is remembered";
    EXPECT_EQ(Sections().size(), 2u);
}

TEST_F(MapPatterns, shouldDrawTheFollowUpAmongSeveralNames) {
    MapPatternBase* pattern = Piece(0, std::vector<std::string>{"MAP_C_01", "MAP_C_02"});
    std::vector<std::string> names;
    // Calls the method directly with made-up ids: an id counts as unspent until it has led to a
    // creation, so twelve different ones give twelve draws.
    for (int id = 1; id <= 12; ++id) {
        ASSERT_TRUE(pattern->Check2CreateNextGroup(id));
    }
    for (const std::string& name : Sections()) {
        // Eight characters keep the template name and cut off the run number: "MAP_C_01_7" becomes
        // "MAP_C_01". "Piece0" is shorter, passes whole and matches neither name.
        names.push_back(name.substr(0, 8));
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), "MAP_C_01") +
                  std::count(names.begin(), names.end(), "MAP_C_02"),
              12);
    EXPECT_GT(std::count(names.begin(), names.end(), "MAP_C_01"), 0);
    EXPECT_GT(std::count(names.begin(), names.end(), "MAP_C_02"), 0);
}

struct CreateFailure {
    std::string name;
    IniList<std::string> names;
    bool withoutMarker;
    std::string error;
    friend void PrintTo(const CreateFailure& c, std::ostream* os) { *os << c.name; }
};

class MapPatternCreateFailure : public MapPatterns, public ::testing::WithParamInterface<CreateFailure> {};

TEST_P(MapPatternCreateFailure, shouldLogAndTryAgainOnTheNextFrameInsideTheBand) {
    const CreateFailure& c = GetParam();
    MapPatternBase* pattern = Piece(0, c.names);
    if (c.withoutMarker) {
        pattern->transform()->Find("NextPatternBasePostion")->gameObject()->SetName("Elsewhere");
        pattern->InitThisPartenBase(true);
    }
    engine::LogCapture log(false);
    TickAt(20);
    // 20 and 21 both lie in the band from 10 to 50. A failed try leaves bCreated, the remembered
    // ids and the run number as they were, and that is what lets the next frame try again.
    TickAt(21);
    EXPECT_EQ(Errors(log), (std::vector<std::string>{c.error, c.error})) << "tried on each frame";
    EXPECT_FALSE(TriggerOf(pattern)->bCreated);
    EXPECT_TRUE(pattern->iCreateNextTriggerSID.empty());
    EXPECT_EQ(Sections().size(), 1u);
    EXPECT_EQ(MapPatternBase::siTotalCreatedMiddle, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapPatternCreateFailure,
    ::testing::ValuesIn(std::vector<CreateFailure>{
        {"noEndMarker", std::vector<std::string>{"MAP_F_01"}, true,
         "Check2CreateNextGroup NextPatternStartPostion"},
        {"noNameList", std::nullopt, false, "没法创建重复模组..备选数为空"},
        {"emptyNameList", std::vector<std::string>{}, false, "没法创建重复模组..备选数为0"},
        {"noSuchTemplate", std::vector<std::string>{"NoSuchPattern"}, false, "没法创建重复模组..NEW空"},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(MapPatterns, shouldCreateNothingWithoutACharacter) {
    MapPatternBase* pattern = Piece(0);
    HeroAt(20);
    // The character stood inside the band, so its absence is the only reason for nothing to be
    // placed. OnUpdate is called directly below, because TickAt would go through the hero pointer
    // to an object already destroyed.
    engine::Destroy(hero->gameObject());
    rt.Step();
    pattern->OnUpdate();
    rt.Step();
    EXPECT_EQ(Sections().size(), 1u);
    EXPECT_TRUE(pattern->ValidFlag);
}

TEST_F(MapPatterns, shouldDropThePatternOnceTheCharacterIsFortyPastItsEndMarker) {
    MapPatternBase* pattern = Piece(0);  // end marker at z = 100
    const engine::Ref<engine::GameObject> parent = pattern->transform()->Parent()->gameObject();
    TickAt(140);
    EXPECT_TRUE(pattern->ValidFlag) << "at 140 exactly it is still in play";
    EXPECT_TRUE(invalid.empty());
    TickAt(140.5f);
    EXPECT_FALSE(pattern->ValidFlag);
    EXPECT_EQ(invalid, (std::vector<std::int32_t>{pattern->gameObject()->GetInstanceID()}));
    EXPECT_TRUE(pattern->GetMyAllMainRebornPoints().empty()) << "its points are withdrawn";
    // With the frame in TickAt this is 141 frames, 2.82 s after the drop; the twelve below make it
    // 153, or 3.06 s.
    rt.Step(140);
    EXPECT_TRUE(parent) << "destroyed 3 s later";
    rt.Step(12);
    EXPECT_FALSE(parent);
}

// The scene manager sets every pattern up again by force on each refresh; a dropped pattern stays
// dropped: it is in its group once, announced once and its parent destroyed once.
TEST_F(MapPatterns, shouldDropEachPatternOnceEvenAfterForcedSetUps) {
    MapPatternBase* pattern = Piece(0);
    pattern->InitThisPartenBase(true);
    pattern->InitThisPartenBase(true);
    EXPECT_EQ(pattern->kTotalGroupOfThis.size(), 1u) << "in its own group once";
    const engine::Ref<engine::GameObject> parent = pattern->transform()->Parent()->gameObject();
    TickAt(150);
    for (int i = 0; i < 3; ++i) {
        rt.Step(30);
        pattern->InitThisPartenBase(true);
        EXPECT_FALSE(pattern->ValidFlag) << "not brought back into play";
        EXPECT_TRUE(pattern->Inited);
        TickAt(160);
    }
    EXPECT_EQ(pattern->kTotalGroupOfThis.size(), 1u);
    EXPECT_EQ(invalid.size(), 1u);
    // One frame at the drop, three rounds of 31 and these 60 make 154 frames, 3.08 s from the
    // first drop.
    rt.Step(60);
    EXPECT_FALSE(parent) << "3 s after the one drop";
}

TEST_F(MapPatterns, shouldDropTheWholeGroupTogether) {
    MapPatternBase* near = Piece(0);
    // Alone, this one would be dropped only past 640, 40 beyond its marker at 600. Only near's
    // list names it, so it goes at 141 because near does.
    MapPatternBase* far = Piece(500);  // its own marker is far ahead
    near->kTotalGroupOfThis.push_back(far);
    near->InitThisPartenBase(true);
    const engine::Ref<engine::GameObject> nearParent = near->transform()->Parent()->gameObject();
    const engine::Ref<engine::GameObject> farParent = far->transform()->Parent()->gameObject();
    TickAt(141);
    EXPECT_FALSE(near->ValidFlag);
    EXPECT_FALSE(far->ValidFlag);
    EXPECT_EQ(invalid, (std::vector<std::int32_t>{near->gameObject()->GetInstanceID(),
                                                  far->gameObject()->GetInstanceID()}));
    rt.Step(160);
    EXPECT_FALSE(nearParent);
    EXPECT_FALSE(farParent);
}

}  // namespace
