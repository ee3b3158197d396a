/*
 * Drives scene switching and map-section loading through a headless engine whose frames are
 * stepped by hand. A shared fixture registers five build scenes, S0 to S4, keeps the managers
 * alive across loads and writes the load events into a string log that tests compare. The map
 * tests build on it: they enter scene 3, add a loader, send an event and look at what hangs under
 * the object tagged MapRoot. Requests finish only as frames run, so the usual order is request,
 * step, check.
 */
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/app/MainPlayerView.h"
#include "core/app/SceneMapResLoadHelper.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/content/Assets.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/RegisterGameLayerComponents.h"
#include "game/level/MapPatternBase.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec3;
using namespace EventDefine;

class ScenesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i) {
            // The setup lambda runs later, when the scene loads, so it captures i by value; a
            // reference would point at a loop variable that is gone by then.
            rt_.GetEngine().Scenes().RegisterBuildScene(i, fmt::format("S{}", i), [i](engine::Scene&) {
                if (i >= 3) {
                    engine::GameObject::Create("MapRoot")->SetTag("MapRoot");
                }
            });
        }
        auto* keep = engine::GameObject::Create("Managers");
        // Loads replace the scene's objects. Keeping this one is what lets app_ and mgr_ stay
        // valid through every switch a test makes.
        engine::DontDestroyOnLoad(keep);
        app_ = keep->AddComponent<ClientApp>();
        mgr_ = keep->AddComponent<GameSceneManager>();
        // Each handler captures this, so its id has to go into ids_ for TearDown to remove.
        ids_.push_back(
            EventManager::Register<E_OpenLevelSelectUI>([this](E_OpenLevelSelectUI) { ++levelSelect_; }));
        ids_.push_back(EventManager::Register<E_BeforeCallLoadGameLevel>([this](E_BeforeCallLoadGameLevel e) {
            log_.push_back(fmt::format("before {}", e.iTargetSceneIndex));
        }));
        ids_.push_back(EventManager::Register<E_StartedLoadGameLevel>(
            [this](E_StartedLoadGameLevel e) { log_.push_back(fmt::format("started {}", e.iSceneIndex)); }));
        ids_.push_back(
            EventManager::Register<E_LoadedGameLevelSuccessful>([this](E_LoadedGameLevelSuccessful e) {
                log_.push_back(fmt::format("loaded {}", e.iSceneIndex));
            }));
        ids_.push_back(
            EventManager::Register<E_UnLoadedGameLevelSuccessful>([this](E_UnLoadedGameLevelSuccessful e) {
                log_.push_back(fmt::format("unloaded {}", e.iSceneIndex));
            }));
        // These frames put the app's first frame behind it before a test loads a game scene, which
        // the levelSelect_ check relies on.
        rt_.Step(2);
    }
    // EventManager is reached through static calls, so handlers left registered could call into a
    // destroyed fixture. Derived fixtures add their ids to the same list and need no teardown of
    // their own.
    void TearDown() override {
        for (auto id : ids_) {
            EventManager::Remove(id);
        }
    }
    // Requests a switch and steps far enough for it to finish. A test that wants the state right
    // after the request calls LoadDstSceneAsync itself, without stepping.
    void Load(int i) {
        mgr_->LoadDstSceneAsync(i);
        rt_.Step(2);
    }
    // Map sections "TestPattern" (inactive, at (1, 2, 7), with a pattern and a child "Ground") and
    // "TestBG" (at (-3, 0.5, 99)).
    engine::ScopedAssetsRoot assets_{std::filesystem::path(__FILE__).parent_path() / "fixtures"};
    // Declared after assets_, so the runtime is built with the asset root already in place and is
    // destroyed first.
    engine::HeadlessRuntime rt_;
    ClientApp* app_ = nullptr;
    GameSceneManager* mgr_ = nullptr;
    std::vector<std::uint64_t> ids_;
    std::vector<std::string> log_;
    int levelSelect_ = 0;
};

TEST_F(ScenesFixture, shouldAnnounceASwitchInOrderAndTrackIndices) {
    Load(1);
    EXPECT_TRUE(mgr_->CurrentInLobbyScene());
    Load(3);
    EXPECT_TRUE(mgr_->CurrentInGameScene());
    EXPECT_EQ(mgr_->CurrentSceneIndex, 3);
    EXPECT_EQ(mgr_->UnderLoadingSceneIndex, 3);
    EXPECT_EQ(mgr_->LastUnloadedSceneIndex, 1);
    // Load(1) wrote entries of its own, so only the last four are taken: those of the switch from
    // 1 to 3. They show that the old scene unloads before the new one counts as loaded.
    const std::vector<std::string> tail(log_.end() - 4, log_.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"before 3", "started 3", "unloaded 1", "loaded 3"}));
    // The counter has run since SetUp, so the startup frames, the load of 1 and the load of 3
    // together raise the event exactly once.
    EXPECT_EQ(levelSelect_, 1) << "a game scene after the app's first frame";
}

// Load2MiddleScene does nothing from scene 1, not even announcing a switch, while from scene 4 it
// goes to scene 2.
TEST_F(ScenesFixture, shouldLeaveTheLobbyOnlyFromAGameScene) {
    Load(1);
    log_.clear();
    mgr_->Load2MiddleScene();
    EXPECT_TRUE(log_.empty());
    Load(4);
    mgr_->Load2MiddleScene();
    rt_.Step(2);
    EXPECT_EQ(mgr_->CurrentSceneIndex, 2);
    // Argument 0 maps to build index 3, the first scene that has a map root here.
    EXPECT_EQ(GameSceneManager::LoadSwitchSceneGameCoreSceneIndex(0), 3);
}

// A restart does not pass through LoadDstSceneAsync, so no "before" or "started" entry appears.
// The unload and load events still fire, and the manager's index stays at 4.
TEST_F(ScenesFixture, shouldLoadTheActiveSceneAgainOnRestart) {
    Load(4);
    log_.clear();
    app_->ReStart();
    rt_.Step(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"unloaded 4", "loaded 4"})) << "straight through the engine";
    EXPECT_EQ(rt_.GetEngine().Scenes().ActiveScene().Name(), "S4");
    EXPECT_EQ(mgr_->CurrentSceneIndex, 4);
}

struct UnloadCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // characters that GoogleTest accepts there.
    std::string name;
    int from, to;
    bool released;  // a template nothing uses is released when `from` unloads
    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const UnloadCase& c, std::ostream* os) { *os << c.name; }
};

class SceneUnloadTable : public ScenesFixture, public ::testing::WithParamInterface<UnloadCase> {};

// Loads a template while `from` is active, switches to `to`, then asks whether the reference has
// gone null. For the row 3 to 2 the template is released, so IsNull() is true; for 1 to 3 it stays
// loaded and IsNull() is false.
TEST_P(SceneUnloadTable, shouldReleaseUnusedResourcesWhenAGameSceneUnloads) {
    Load(GetParam().from);
    // A Ref in a local variable only observes the template. It does not count as a use, so it
    // turns null when the template is released.
    const engine::Ref<engine::GameObject> section =
        engine::Resources::LoadTemplate("Prefabs/MapSections/TestPattern");
    // Without this check a template that failed to load would look like a released one, and the
    // rows expecting a release would pass for the wrong reason.
    ASSERT_TRUE(section);
    Load(GetParam().to);
    EXPECT_EQ(mgr_->LastUnloadedSceneIndex, GetParam().from);
    EXPECT_EQ(section.IsNull(), GetParam().released);
}

// The result depends on the scene being left, not on the one entered: leaving 0 or 3 releases the
// template, leaving 1 or 2 keeps it, even when the target is a game scene.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneUnloadTable,
                         ::testing::ValuesIn(std::vector<UnloadCase>{
                             {"gameSceneForTheMiddleLobby", 3, 2, true},
                             {"gameSceneReplayed", 3, 3, true},
                             {"bootScene", 0, 1, true},
                             {"startLobby", 1, 3, false},
                             {"middleLobby", 2, 4, false},
                         }),
                         [](const auto& info) { return info.param.name; });

struct NearestCase {
    std::string name;
    std::vector<Vec3> points;
    Vec3 from;
    Vec3 expected;
};

class NearestTable : public ScenesFixture, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestTable, shouldFindTheNearestRespawnPoint) {
    // The points are written straight into the manager's list, so the search is tested without any
    // scene that holds respawn points.
    mgr_->kCurrentMainAllRebornPoints = GetParam().points;
    EXPECT_EQ(mgr_->FindNeanestRebornPoint(GetParam().from), GetParam().expected);
}

// In the tie row the distances from the origin are 5, 3 and 3, so a later point must be strictly
// nearer to replace the one found. The far row shows that the search has no starting limit below
// 200000, and an empty list returns the position passed in.
INSTANTIATE_TEST_SUITE_P(Points, NearestTable,
                         ::testing::ValuesIn(std::vector<NearestCase>{
                             {"noneGivesTheArgument", {}, {1, 2, 3}, {1, 2, 3}},
                             {"tieKeepsTheEarlier", {{5, 0, 0}, {0, 3, 0}, {0, 0, 3}}, {0, 0, 0}, {0, 3, 0}},
                             {"farPointStillWins", {{0, 0, 200000}}, {0, 0, 0}, {0, 0, 200000}},
                         }),
                         [](const auto& info) { return info.param.name; });

// The band is measured from the character's depth and includes both ends. With the character at
// 100 and offsets 10 and 30 it runs from 110 to 130, so 109 and 131 drop out and the rest keep
// their order.
TEST_F(ScenesFixture, shouldKeepEnemyPointsInTheDepthBandAroundTheCharacter) {
    mgr_->kCurrentEnemyRebornPoints = {{0, 0, 109}, {0, 0, 110}, {0, 0, 120}, {0, 0, 130}, {0, 0, 131}};
    // With no view linked there is no depth to compare with, and the result is empty rather than
    // the unfiltered list.
    EXPECT_TRUE(mgr_->FindAllEnemyRebornPointPosZCompared2MainPlayer(10, 30).empty()) << "no character";
    // Stands in for the player view and reports depth 100 whichever body it is asked about.
    struct AtZ100 final : MainPlayerView {
        std::optional<float> LogicPositionZ(const engine::Ref<RoleBodyShellMain>&) const override {
            return 100.0f;
        }
    } view;
    // Links the view for this scope only. It is declared after view, so the link ends before the
    // object it points to is destroyed.
    UpwardLink<MainPlayerView>::Scoped link(&view);
    const auto& kept = mgr_->FindAllEnemyRebornPointPosZCompared2MainPlayer(10, 30);
    EXPECT_EQ(kept, (std::vector<Vec3>{{0, 0, 110}, {0, 0, 120}, {0, 0, 130}}));
}

class MapLoadFixture : public ScenesFixture {
protected:
    void SetUp() override {
        RegisterGameLayerComponents();  // the section templates hold map patterns
        ScenesFixture::SetUp();
        Load(3);
        // Created once scene 3 is active and not marked to be kept, so the loader goes away with
        // that scene. Do not use helper_ after a test has switched to another scene.
        helper_ = engine::GameObject::Create("MapLoader")->AddComponent<SceneMapResLoadHelper>();
        ids_.push_back(
            EventManager::Register<E_InitedLevelMapRes>([this](E_InitedLevelMapRes) { ++mapRes_; }));
        ids_.push_back(EventManager::Register<E_InitedLevelMapLogicManagementInfo>(
            [this](E_InitedLevelMapLogicManagementInfo) { ++mapInfo_; }));
        // Gives the new loader a frame before a test sends its first announcement.
        rt_.Step();
    }
    SceneMapResLoadHelper* helper_ = nullptr;
    int mapRes_ = 0;
    int mapInfo_ = 0;
};

// Picks out the error lines in the order they were logged, so exact comparisons are not upset by
// messages of other levels.
std::vector<std::string> Errors(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const engine::LogLine& l : log.Lines()) {
        if (l.level == engine::LogLevel::Error) {
            out.push_back(l.text);
        }
    }
    return out;
}

// Names direct children only, in child order; deeper objects such as "Ground" do not appear. The
// root must not be null.
std::vector<std::string> SectionsUnder(const engine::GameObject* root) {
    std::vector<std::string> out;
    for (const engine::Transform* c : root->transform()->Children()) {
        out.push_back(c->gameObject()->Name());
    }
    return out;
}

TEST_F(MapLoadFixture, shouldPlaceBothSectionsUnderTheMapRootAtTheAnnouncedDepth) {
    engine::GameObject* root = engine::GameObject::FindWithTag("MapRoot");
    // Moves the root off the origin so that world and local positions differ. The pattern at world
    // (1, 2, 40) then has to be at local (1-10, 2-0, 40-5) = (-9, 2, 35).
    root->transform()->SetPosition({10, 0, 5});
    engine::LogCapture log(false);
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("TestPattern", "TestBG", 40));
    // The announcement only records the request. The sections appear during the next step, so
    // callers must not look for them straight after the event.
    EXPECT_TRUE(SectionsUnder(root).empty()) << "loaded after the frame's updates";
    rt_.Step();

    EXPECT_TRUE(Errors(log).empty());
    ASSERT_EQ(SectionsUnder(root), (std::vector<std::string>{"TestPattern", "TestBG"})) << "pattern first";
    engine::Transform* pattern = root->transform()->Find("TestPattern");
    engine::Transform* bg = root->transform()->Find("TestBG");
    EXPECT_EQ(pattern->Position(), Vec3(1, 2, 40)) << "the template's x and y at the announced depth";
    EXPECT_EQ(pattern->LocalPosition(), Vec3(-9, 2, 35)) << "made a child keeping its world place";
    EXPECT_EQ(bg->Position(), Vec3(-3, 0.5f, 40));
    EXPECT_TRUE(pattern->gameObject()->ActiveInHierarchy()) << "an inactive template is shown";
    EXPECT_NE(pattern->Find("Ground"), nullptr);
    EXPECT_FALSE(helper_->bAnnounced);
    EXPECT_EQ(mapRes_, 1);
    EXPECT_EQ(mapInfo_, 1);
    // Finishing the load also makes the manager collect and initialise the patterns. The
    // background section adds no entry to the list.
    ASSERT_EQ(mgr_->kAllMapPattern.size(), 1u);
    EXPECT_EQ(mgr_->kAllMapPattern[0].Get(), pattern->gameObject()->GetComponent<MapPatternBase>());
    EXPECT_TRUE(mgr_->kAllMapPattern[0]->Inited);
}

// An empty background, an empty pattern and a second announcement while one is pending are each
// refused with an error of their own. Only the third call here is accepted.
TEST_F(MapLoadFixture, shouldRefuseIncompleteOrSecondAnnouncements) {
    engine::LogCapture log(false);
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("P", "", 5));
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("", "B", 5));
    EXPECT_FALSE(helper_->bAnnounced);
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("TestPattern", "TestBG", 5));
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("Second", "TestBG", 5));
    // The refused announcement must not overwrite the pending one, or the wrong section would be
    // loaded on the next step.
    EXPECT_EQ(helper_->kStruct.kMapPatternPrefabName, "TestPattern");
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"OnNeedLoadMapResBeforeFight 1",
                                                     "OnNeedLoadMapResBeforeFight 2", "重复通知~！"}));
    rt_.Step();
    EXPECT_EQ(SectionsUnder(engine::GameObject::FindWithTag("MapRoot")),
              (std::vector<std::string>{"TestPattern", "TestBG"}));
    EXPECT_EQ(mapRes_, 1) << "the first announcement, loaded once";

    EventManager::Call(E_AnnounceLevelMapResBeforeFight("TestPattern", "TestBG", 5));
    EXPECT_TRUE(helper_->bAnnounced) << "once loaded, the loader takes the next announcement";
}

// One way for a load to fail, with the exact error lines expected in order. An empty name is
// refused when announced; the other rows fail while loading.
struct MapLoadFailure {
    std::string name;
    std::string pattern, background;
    bool withoutMapRoot;
    std::vector<std::string> errors;
    std::vector<std::string> leftUnderRoot;  // what the stopped load leaves in place
    friend void PrintTo(const MapLoadFailure& c, std::ostream* os) { *os << c.name; }
};

class MapLoadFailureTable : public MapLoadFixture, public ::testing::WithParamInterface<MapLoadFailure> {};

TEST_P(MapLoadFailureTable, shouldLogTheFailureAndFireNothing) {
    const MapLoadFailure& c = GetParam();
    if (c.withoutMapRoot) {
        engine::Destroy(engine::GameObject::FindWithTag("MapRoot"));
        // A frame passes so that the root is really gone before the announcement; otherwise the
        // tag lookup could still find it.
        rt_.Step();
    }
    engine::LogCapture log(false);
    EventManager::Call(E_AnnounceLevelMapResBeforeFight(c.pattern, c.background, 5));
    rt_.Step();
    EXPECT_EQ(Errors(log), c.errors);
    // Holds for both kinds of failure: a refused announcement never sets the flag, and a failed
    // load clears it, so the loader is not stuck waiting.
    EXPECT_FALSE(helper_->bAnnounced);
    EXPECT_EQ(mapRes_, 0);
    EXPECT_EQ(mapInfo_, 0);
    // The row that destroys the root has nothing to inspect, so its leftUnderRoot is not compared.
    if (const engine::GameObject* root = engine::GameObject::FindWithTag("MapRoot")) {
        EXPECT_EQ(SectionsUnder(root), c.leftUnderRoot);
    }
    EXPECT_EQ(engine::GameObject::Find("TestBG"), nullptr) << "no background without its pattern";
}

// The pattern is placed before the background is tried. A missing pattern therefore leaves the
// root empty, while a missing background leaves "TestPattern" behind. Both log the failed path
// first and then the load step that gave up.
INSTANTIATE_TEST_SUITE_P(
    Announcements, MapLoadFailureTable,
    ::testing::ValuesIn(std::vector<MapLoadFailure>{
        {"noBackgroundName", "TestPattern", "", false, {"OnNeedLoadMapResBeforeFight 1"}, {}},
        {"noPatternName", "", "TestBG", false, {"OnNeedLoadMapResBeforeFight 2"}, {}},
        {"noMapRoot", "TestPattern", "TestBG", true, {"LoadPre 1"}, {}},
        {"missingPattern",
         "NoSuchPattern",
         "TestBG",
         false,
         {"LoadMapResDetail 1:Prefabs/MapSections/NoSuchPattern", "LoadPre 2"},
         {}},
        {"missingBackground",
         "TestPattern",
         "NoSuchBG",
         false,
         {"LoadMapResDetail 1:Prefabs/MapSections/NoSuchBG", "LoadPre 3"},
         {"TestPattern"}},
    }),
    [](const auto& info) { return info.param.name; });

// Sends the "resources ready" event by hand, without the loader, to show that the manager alone
// collects the patterns, initialises them and announces the map info.
TEST_F(MapLoadFixture, shouldCollectPatternsUnderTheMapRootAndAnnounceTheMapInfo) {
    auto* root = engine::GameObject::FindWithTag("MapRoot");
    auto* piece = engine::GameObject::Create("Piece", root->transform());
    auto* pattern = piece->AddComponent<MapPatternBase>();
    auto* born = engine::GameObject::Create("Born");
    // The player's start position is looked up through this tag, so the spelling has to match the
    // manager's exactly.
    born->SetTag("MapTagPlayerBornPostion");
    born->transform()->SetPosition({1, 2, 3});
    rt_.Step();
    EventManager::Call(E_InitedLevelMapRes());
    EXPECT_EQ(mapInfo_, 1);
    ASSERT_EQ(mgr_->kAllMapPattern.size(), 1u);
    EXPECT_TRUE(pattern->Inited);
    EXPECT_EQ(mgr_->GetMainPlayerBornPostion(), Vec3(1, 2, 3));
    // No frame is stepped after this request: the pattern list must be empty as soon as the switch
    // is asked for, not when it completes.
    mgr_->LoadDstSceneAsync(2);
    EXPECT_TRUE(mgr_->kAllMapPattern.empty()) << "a switch request clears the map data";
}

// A kept object that holds a map section template through a field.
class MapSectionKeeper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> section;
    // Lists the field for the engine. A reference held this way counts as a use, unlike the local
    // Ref in the unload table.
    SB_COMPONENT(MapSectionKeeper, section)
};

TEST_F(MapLoadFixture, shouldReleaseTheLevelsMapSectionsOnceItsSceneUnloadsButKeepAReferredOne) {
    engine::ComponentRegistry::Register<MapSectionKeeper>();  // its field is what keeps the section
    const engine::Ref<engine::GameObject> bg = engine::Resources::LoadTemplate("Prefabs/MapSections/TestBG");
    auto* keeper = engine::GameObject::Create("Keeper");
    // The keeper has to outlive scene 3; if it went with the scene, nothing would refer to the
    // background when unused templates are released.
    engine::DontDestroyOnLoad(keeper);
    keeper->AddComponent<MapSectionKeeper>()->section = bg;
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("TestPattern", "TestBG", 40));
    rt_.Step();
    // The level has already used this template, so the call just obtains a reference that will
    // show whether it is released.
    const engine::Ref<engine::GameObject> pattern =
        engine::Resources::LoadTemplate("Prefabs/MapSections/TestPattern");
    ASSERT_TRUE(pattern);
    ASSERT_EQ(mapRes_, 1);

    Load(2);
    EXPECT_FALSE(pattern) << "nothing uses it once its level has gone";
    // Getting the same pointer back shows that the kept template stayed loaded and was not read a
    // second time.
    EXPECT_EQ(engine::Resources::LoadTemplate("Prefabs/MapSections/TestBG"), bg.Get())
        << "a kept field refers to it";
    engine::GameObject* again = engine::Resources::LoadTemplate("Prefabs/MapSections/TestPattern");
    ASSERT_NE(again, nullptr) << "read again on its next use";
    EXPECT_NE(again->GetComponent<MapPatternBase>(), nullptr);
}

// A piece whose first tick streams the next piece in, as the level's streaming does.
class StreamingPattern : public MapPatternBase {
public:
    // Only the first tick streams, and the new piece gets no streamInto, so exactly one piece is
    // added. The event goes out while the manager is still walking its patterns, which makes its
    // list grow in the middle of the walk.
    void OnUpdate() override {
        ++ticks;
        if (engine::Transform* into = streamInto.Get(); into && ticks == 1) {
            engine::GameObject::Create("Next", into)->AddComponent<StreamingPattern>();
            EventManager::Call(E_PatternCreated_1());
        }
    }
    engine::Ref<engine::Transform> streamInto;  // where the next piece goes; none: it streams nothing
    int ticks = 0;
};

// Guards the manager's walk against a list that changes under it. After the first frame the ticks
// of First, Second and Next are 1, 1 and 0; after the second they are 2, 2 and 1. Nothing is
// skipped or ticked twice.
TEST_F(MapLoadFixture, shouldTickEveryPatternOnceWhenOneStreamsTheNextDuringItsTick) {
    engine::Transform* root = engine::GameObject::FindWithTag("MapRoot")->transform();
    auto* first = engine::GameObject::Create("First", root)->AddComponent<StreamingPattern>();
    first->streamInto = root;
    auto* second = engine::GameObject::Create("Second", root)->AddComponent<StreamingPattern>();
    EventManager::Call(E_InitedLevelMapRes());
    ASSERT_EQ(mgr_->kAllMapPattern.size(), 2u);

    rt_.Step();
    ASSERT_EQ(mgr_->kAllMapPattern.size(), 3u) << "the streamed piece is collected at once";
    // The streamed piece is added at the end, so it sits at index 2, behind the two patterns
    // collected first.
    auto* next = dynamic_cast<StreamingPattern*>(mgr_->kAllMapPattern[2].Get());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->Name(), "Next");
    EXPECT_EQ(first->ticks, 1);
    EXPECT_EQ(second->ticks, 1) << "the walk goes on over the patterns it started with";
    EXPECT_EQ(next->ticks, 0) << "a streamed piece ticks from the next frame";

    rt_.Step();
    EXPECT_EQ(first->ticks, 2);
    EXPECT_EQ(second->ticks, 2);
    EXPECT_EQ(next->ticks, 1);
}

}  // namespace
