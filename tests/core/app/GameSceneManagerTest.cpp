#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/app/SceneMapResLoadHelper.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/level/MapPatternBase.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec3;
using namespace EventDefine;

class ScenesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i) {
            rt_.GetEngine().Scenes().RegisterBuildScene(i, fmt::format("S{}", i), [i](engine::Scene&) {
                if (i >= 3) {
                    engine::GameObject::Create("MapRoot")->SetTag("MapRoot");
                }
            });
        }
        auto* keep = engine::GameObject::Create("Managers");
        engine::DontDestroyOnLoad(keep);
        app_ = keep->AddComponent<ClientApp>();
        mgr_ = keep->AddComponent<GameSceneManager>();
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
        rt_.Step(2);
    }
    void TearDown() override {
        for (auto id : ids_) {
            EventManager::Remove(id);
        }
        ClientApp::kMainPlayerView = {};
    }
    void Load(int i) {
        mgr_->LoadDstSceneAsync(i);
        rt_.Step(2);
    }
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
    const std::vector<std::string> tail(log_.end() - 4, log_.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"before 3", "started 3", "unloaded 1", "loaded 3"}));
    EXPECT_EQ(levelSelect_, 1) << "a game scene after the app's first frame";
}

TEST_F(ScenesFixture, shouldLeaveTheLobbyOnlyFromAGameScene) {
    Load(1);
    log_.clear();
    mgr_->Load2MiddleScene();
    EXPECT_TRUE(log_.empty());
    Load(4);
    mgr_->Load2MiddleScene();
    rt_.Step(2);
    EXPECT_EQ(mgr_->CurrentSceneIndex, 2);
    EXPECT_EQ(GameSceneManager::LoadSwitchSceneGameCoreSceneIndex(0), 3);
}

struct NearestCase {
    std::string name;
    std::vector<Vec3> points;
    Vec3 from;
    Vec3 expected;
};

class NearestTable : public ScenesFixture, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestTable, shouldFindTheNearestRespawnPoint) {
    mgr_->kCurrentMainAllRebornPoints = GetParam().points;
    EXPECT_EQ(mgr_->FindNeanestRebornPoint(GetParam().from), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Points, NearestTable,
                         ::testing::ValuesIn(std::vector<NearestCase>{
                             {"noneGivesTheArgument", {}, {1, 2, 3}, {1, 2, 3}},
                             {"tieKeepsTheEarlier", {{5, 0, 0}, {0, 3, 0}, {0, 0, 3}}, {0, 0, 0}, {0, 3, 0}},
                             {"farPointStillWins", {{0, 0, 200000}}, {0, 0, 0}, {0, 0, 200000}},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(ScenesFixture, shouldKeepEnemyPointsInTheDepthBandAroundTheCharacter) {
    mgr_->kCurrentEnemyRebornPoints = {{0, 0, 109}, {0, 0, 110}, {0, 0, 120}, {0, 0, 130}, {0, 0, 131}};
    EXPECT_TRUE(mgr_->FindAllEnemyRebornPointPosZCompared2MainPlayer(10, 30).empty()) << "no character";
    ClientApp::kMainPlayerView.logicPositionZ = [](const auto&) { return std::optional<float>(100.0f); };
    const auto& kept = mgr_->FindAllEnemyRebornPointPosZCompared2MainPlayer(10, 30);
    EXPECT_EQ(kept, (std::vector<Vec3>{{0, 0, 110}, {0, 0, 120}, {0, 0, 130}}));
}

class MapLoadFixture : public ScenesFixture {
protected:
    void SetUp() override {
        ScenesFixture::SetUp();
        Load(3);
        helper_ = engine::GameObject::Create("MapLoader")->AddComponent<SceneMapResLoadHelper>();
        ids_.push_back(
            EventManager::Register<E_InitedLevelMapRes>([this](E_InitedLevelMapRes) { ++mapRes_; }));
        ids_.push_back(EventManager::Register<E_InitedLevelMapLogicManagementInfo>(
            [this](E_InitedLevelMapLogicManagementInfo) { ++mapInfo_; }));
        rt_.Step();
    }
    SceneMapResLoadHelper* helper_ = nullptr;
    int mapRes_ = 0;
    int mapInfo_ = 0;
};

TEST_F(MapLoadFixture, shouldRefuseIncompleteOrSecondAnnouncements) {
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("P", "", 5));
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("", "B", 5));
    EXPECT_FALSE(helper_->bAnnounced);
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("First", "B", 5));
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("Second", "B", 5));
    EXPECT_EQ(helper_->kStruct.kMapPatternPrefabName, "First");
}

TEST_F(MapLoadFixture, shouldFireNothingWhenThePatternTemplateIsMissing) {
    EventManager::Call(E_AnnounceLevelMapResBeforeFight("NoSuchPattern", "NoSuchBG", 5));
    rt_.Step();
    EXPECT_FALSE(helper_->bAnnounced);
    EXPECT_EQ(mapRes_, 0);
}

TEST_F(MapLoadFixture, shouldCollectPatternsUnderTheMapRootAndAnnounceTheMapInfo) {
    auto* root = engine::GameObject::FindWithTag("MapRoot");
    auto* piece = engine::GameObject::Create("Piece", root->transform());
    auto* pattern = piece->AddComponent<MapPatternBase>();
    auto* born = engine::GameObject::Create("Born");
    born->SetTag("MapTagPlayerBornPostion");
    born->transform()->SetPosition({1, 2, 3});
    rt_.Step();
    EventManager::Call(E_InitedLevelMapRes());
    EXPECT_EQ(mapInfo_, 1);
    ASSERT_EQ(mgr_->kAllMapPattern.size(), 1u);
    EXPECT_TRUE(pattern->Inited);
    EXPECT_EQ(mgr_->GetMainPlayerBornPostion(), Vec3(1, 2, 3));
    mgr_->LoadDstSceneAsync(2);
    EXPECT_TRUE(mgr_->kAllMapPattern.empty()) << "a switch request clears the map data";
}

// A piece whose first tick streams the next piece in, as the level's streaming does.
class StreamingPattern : public MapPatternBase {
public:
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

TEST_F(MapLoadFixture, shouldTickEveryPatternOnceWhenOneStreamsTheNextDuringItsTick) {
    engine::Transform* root = engine::GameObject::FindWithTag("MapRoot")->transform();
    auto* first = engine::GameObject::Create("First", root)->AddComponent<StreamingPattern>();
    first->streamInto = root;
    auto* second = engine::GameObject::Create("Second", root)->AddComponent<StreamingPattern>();
    EventManager::Call(E_InitedLevelMapRes());
    ASSERT_EQ(mgr_->kAllMapPattern.size(), 2u);

    rt_.Step();
    ASSERT_EQ(mgr_->kAllMapPattern.size(), 3u) << "the streamed piece is collected at once";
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
