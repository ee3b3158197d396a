// The shipped chapter list and level tables as the game reads them, for the second and third chapters:
// five levels each with the boss last, every enemy, obstacle and drop pack a row names exists, each
// level's map and background exist, the chapters grow harder in turn, and every chapter of the list
// has its own id, a stamina cost within the limit, a gold range and level-up thresholds in the level
// scene.
#include "app/RegisterGameComponents.h"
#include "core/data/PublicConst.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/content/Assets.h"
#include "engine/content/Instantiate.h"
#include "engine/content/JsonFields.h"
#include "engine/content/LayerList.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/LevelTableReader.h"
#include "game/level/MapPatternBase.h"
#include "game/level/MapPatternUnitBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kStaminaLimit = 20;  // the stamina a player can hold
// The level test wants this enemy id in the fifth level and no other, and MeanHp leaves it out so
// that one big boss does not lift a chapter's average.
constexpr std::int32_t kBossId = 1002;

// The authored component of this type on a top-level object of the scene file, or null.
const nlohmann::json* Authored(const nlohmann::json& _kScene, const std::string& _kType) {
    // Takes the first match in file order and looks only at the listed objects, not at children
    // nested inside them. The result points into the scene's own JSON, so that JSON must outlive
    // it and stay unchanged.
    for (const nlohmann::json& obj : _kScene.at("objects")) {
        const auto list = obj.find("components");
        // An object without components starts c at the object's own end iterator. The test of list
        // against obj.end() therefore comes before list->end(), which may not be evaluated when
        // there is no list.
        for (auto c = list == obj.end() ? list : list->begin(); list != obj.end() && c != list->end(); ++c) {
            if (c->value("type", "") == _kType) {
                return &*c;
            }
        }
    }
    return nullptr;
}

// The ids of the templates a manager pools, read from the given component of each template.
template <typename T, typename Id>
std::set<std::int32_t> PooledIds(const nlohmann::json& _kManager, Id _kId) {
    // A set, so two templates with the same id count once. A template that does not load or lacks
    // the component is passed over without a word here; the callers notice it because the set
    // comes out smaller than the exact size they assert.
    std::set<std::int32_t> ids;
    for (const nlohmann::json& ref : _kManager.at("kSrcGameObjects")) {
        const engine::GameObject* t = engine::Resources::LoadTemplate(ref.value("resource", ""));
        if (const T* c = t ? t->GetComponent<T>() : nullptr) {
            ids.insert(_kId(*c));
        }
    }
    return ids;
}

// Reads the two scene files as JSON and parses the level tables straight from them, without
// loading either scene. Each test starts from a fresh list in chapters, filled by SetUp.
class ShippedChapters : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        lobby = engine::Assets::ReadJson(engine::Assets::Root() / "Scenes/Lobby.json");
        level = engine::Assets::ReadJson(engine::Assets::Root() / "Scenes/ChapterLevel.json");
        ASSERT_TRUE(lobby && level);
        const nlohmann::json* authored = Authored(*lobby, "LevelSettingManager");
        ASSERT_NE(authored, nullptr);
        engine::JsonDiagnostics diag("Scenes/Lobby.json");
        // The manager is a plain member used as a holder for the authored fields; only its chapter
        // list is taken from it. The two table texts are found through resource names in the same
        // authored component.
        engine::FromJson(*authored, tables, diag);
        chapters = tables.kChapterUnitList.value_or(LevelTableReader::ChapterList{});
        const engine::TextAsset* waves =
            engine::Resources::LoadText(authored->at("kMainTargetText").value("resource", ""));
        const engine::TextAsset* maps =
            engine::Resources::LoadText(authored->at("kMapPattornText").value("resource", ""));
        ASSERT_TRUE(waves && maps);
        // Both table readers are handed the same chapters list, and the tests look for the levels,
        // waves and map patterns there afterwards. A malformed row fails the test but does not
        // stop it, so the later checks still report what they find.
        const auto read = LevelTableReader::ReadWaveTable(waves->Text(), chapters,
                                                          LevelSettingManager::ciDefaultBornGridColumns);
        EXPECT_EQ(read.iRowsMalformed, 0);
        EXPECT_EQ(LevelTableReader::ReadMapPatternTable(maps->Text(), chapters).iRowsMalformed, 0);
    }

    // Mean HP of the chapter's enemies, the bosses aside.
    static double MeanHp(const CChapterUnit& _kChapter) {
        // The mean is per enemy unit, not per wave or level: a wave of one enemy with 100 HP and a
        // wave of two with 300 each give 700 / 3, about 233. Each unit counted must have its
        // growth values, as they are read without a check.
        double sum = 0.0;
        int n = 0;
        for (const CLevelUnit& l : _kChapter.kTotalLevelUnit.value_or(std::vector<CLevelUnit>{})) {
            for (const EnemyWavesUnit& w : l.enemyIndexUnits.value_or(std::vector<EnemyWavesUnit>{})) {
                for (const EnemyUnit& u : w.enemyUnits.value_or(std::vector<EnemyUnit>{})) {
                    if (u.enemyId != kBossId) {
                        sum += u.enemyGrowthUpUnit->fEnemyGrowth_Hp;
                        ++n;
                    }
                }
            }
        }
        // A chapter with no ordinary enemies gives 0 instead of a division by zero. As the later
        // chapter in the comparison, such a chapter fails, because 0 is never greater than the
        // mean before it.
        return n ? sum / n : 0.0;
    }

    // The assets root is declared before the runtime, so it is in place when the runtime is built
    // and goes only after the runtime is destroyed.
    engine::ScopedAssetsRoot root{SWIFTBLADE_ASSETS_DIR};
    engine::HeadlessRuntime rt;
    std::optional<nlohmann::json> lobby;
    std::optional<nlohmann::json> level;
    LevelSettingManager tables;
    LevelTableReader::ChapterList chapters;
};

// The number counts from 1, unlike the list index the scenario test uses: the chapter with
// MAP_S_02 is number 2 here and index 1 there.
struct LaterChapterTables {
    std::int32_t number;  // the tables' chapter number
    const char* pattern;
    const char* background;
};

class ShippedLaterChapter : public ShippedChapters,
                            public ::testing::WithParamInterface<LaterChapterTables> {};

TEST_P(ShippedLaterChapter, shouldHaveFiveLevelsOfKnownEnemiesAndObstaclesWithTheBossLast) {
    const LaterChapterTables& c = GetParam();
    const auto chapter = LevelTableReader::ChapterAt(chapters, c.number);
    ASSERT_NE(chapter, nullptr) << "listed in the lobby";
    // The pools in the level scene are the reference for which ids may appear in a table row. An
    // id missing from them has no template to spawn from.
    const std::set<std::int32_t> enemyIds = PooledIds<EnemyRoleBase>(
        *Authored(*level, "EnemiesManager"), [](const EnemyRoleBase& e) { return e.enemyId; });
    const std::set<std::int32_t> obstacleIds = PooledIds<SceneStuffObjBase>(
        *Authored(*level, "SceneStuffManager"), [](const SceneStuffObjBase& s) { return s.iStuffIniID; });
    // The exact counts catch a template that failed to load. They also mean that a kind added to a
    // pool needs this number changed and, because of the equality checks further down, a place in
    // each chapter tested here.
    ASSERT_EQ(enemyIds.size(), 4u);
    ASSERT_EQ(obstacleIds.size(), 3u);
    std::set<std::int64_t> packs;
    for (const nlohmann::json& p : Authored(*level, "LevelItemDropsManager")->at("enemyDropItemPacks")) {
        packs.insert(p.value("dropItemPackId", std::int64_t{0}));
    }
    // Fifteen cells, numbered from 0, so born spot 14 passes and 15 fails.
    const std::int32_t cells = 5 * 3;

    ASSERT_EQ(chapter->TotalLevelUnitNum(), 5);
    std::set<std::int32_t> kinds;
    double lastLevelHp = 0.0;
    for (std::int32_t i = 0; i < 5; ++i) {
        const CLevelUnit& l = (*chapter->kTotalLevelUnit)[static_cast<std::size_t>(i)];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(l.iIndex, i);
        // The boss is checked twice: here as the level's flag, and after the waves as a real unit
        // with the boss id. A flag without a boss placed, or a boss without the flag, fails one of
        // the two.
        EXPECT_EQ(l.LevelExistBoss, i == 4 ? 1 : 0) << "the boss level last";
        ASSERT_TRUE(l.enemyIndexUnits);
        ASSERT_GE(l.enemyIndexUnits->size(), 2u);
        double hp = 0.0;
        bool boss = false;
        for (const EnemyWavesUnit& w : *l.enemyIndexUnits) {
            EXPECT_GT(w.theWavesCheckPiontOffsetDistance, 0.0f) << "wave " << w.levelEnemyWaves;
            for (const EnemyUnit& u : w.enemyUnits.value_or(std::vector<EnemyUnit>{})) {
                EXPECT_TRUE(enemyIds.contains(u.enemyId)) << u.enemyId;
                EXPECT_GE(u.enemyBornSpot, 0);
                EXPECT_LT(u.enemyBornSpot, cells);
                ASSERT_TRUE(u.enemyGrowthUpUnit);
                EXPECT_TRUE(packs.contains(u.enemyGrowthUpUnit->dropItemPackId));
                // This total includes the boss, unlike MeanHp, so the boss's HP helps the fifth
                // level exceed the fourth.
                hp += u.enemyGrowthUpUnit->fEnemyGrowth_Hp;
                boss = boss || u.enemyId == kBossId;
                kinds.insert(u.enemyId);
            }
        }
        EXPECT_EQ(boss, i == 4);
        // The comparison is strict: levels totalling 500 and 500 fail. The first level is compared
        // with 0 and needs only some HP.
        EXPECT_GT(hp, lastLevelHp) << "each level harder than the one before";
        lastLevelHp = hp;
    }
    // Collected over all five levels, so a single level may use fewer kinds as long as the chapter
    // as a whole uses each one.
    EXPECT_EQ(kinds, enemyIds) << "all four kinds";

    std::set<std::int32_t> obstacles;
    // A level may go without obstacles, since only the index of the levels listed is checked. A
    // chapter with none at all still fails at the comparison with the pooled ids below.
    for (const CLevelObstacleUint& l :
         chapter->kObstacleLevelUint.value_or(std::vector<CLevelObstacleUint>{})) {
        EXPECT_LT(l.iIndex, 5);
        for (const ObstacleWavesUnit& w : l.ObstacleIndexUnits.value_or(std::vector<ObstacleWavesUnit>{})) {
            for (const ObstacleUint& u : w.obstacleUints.value_or(std::vector<ObstacleUint>{})) {
                EXPECT_TRUE(obstacleIds.contains(u.obstacleId)) << u.obstacleId;
                EXPECT_LT(u.obstacleBornSpot, cells);
                ASSERT_TRUE(u.obstacleGrowthUint);
                EXPECT_GT(u.obstacleGrowthUint->fObstacleGrowth_Hp, 0.0f);
                EXPECT_TRUE(packs.contains(u.obstacleGrowthUint->dropItemPackId));
                obstacles.insert(u.obstacleId);
            }
        }
    }
    EXPECT_EQ(obstacles, obstacleIds) << "crates, barriers and barrels";

    ASSERT_EQ(chapter->ChapterMapPatternsNum(), 5);
    // The levels of a chapter share one start pattern and one background, so each of the five
    // entries must carry the same two names.
    for (const CChapterMapPattern& m : *chapter->kChapterMapPatterns) {
        ASSERT_TRUE(m.clevelMapPattern);
        EXPECT_EQ(m.clevelMapPattern->kMapPatternPrefabName, c.pattern);
        EXPECT_EQ(m.clevelMapPattern->kMapBGPrefabName, c.background);
    }
    EXPECT_NE(engine::Resources::LoadTemplate(std::string("Prefabs/MapSections/") + c.pattern), nullptr);
    EXPECT_NE(engine::Resources::LoadTemplate(std::string("Prefabs/MapSections/") + c.background), nullptr);

    // Number 3 is measured against 2, and 2 against 1. The first chapter has nothing before it, so
    // it cannot be a row of this suite.
    const auto before = LevelTableReader::ChapterAt(chapters, c.number - 1);
    ASSERT_NE(before, nullptr);
    EXPECT_GT(MeanHp(*chapter), MeanHp(*before)) << "harder than the chapter before";
}

const LaterChapterTables kLaterTables[] = {
    {2, "MAP_S_02", "MapBGSection_Dunes"},
    {3, "MAP_S_03", "MapBGSection_Towers"},
};
INSTANTIATE_TEST_SUITE_P(Chapters, ShippedLaterChapter, ::testing::ValuesIn(kLaterTables),
                         [](const auto& info) { return "chapter" + std::to_string(info.param.number); });

TEST_F(ShippedChapters, shouldGiveEveryChapterItsOwnIdCostGoldRangeAndLevelUpThresholds) {
    ASSERT_GE(chapters.size(), 3u);
    std::map<std::int32_t, std::pair<float, float>> gold;
    for (const nlohmann::json& g :
         Authored(*level, "LevelItemDropsManager")->at("chapterDropGoldFloatInits")) {
        // emplace refuses a key already present, so a chapter with two gold rows fails here. A row
        // without an id gets -1, and a second such row would collide with it.
        EXPECT_TRUE(gold.emplace(g.value("chapterId", -1), std::pair{g.value("dropItem_GoldFloatMin", 0.0f),
                                                                     g.value("dropItem_GoldFloatMax", 0.0f)})
                        .second);
    }
    std::map<std::int32_t, std::vector<std::int32_t>> exp;
    for (const nlohmann::json& e :
         Authored(*level, "MainRoleGradeUpInsideManager")->at("McLvExpForChapter")) {
        exp[e.value("chapterId", -1)] = e.value("McLvExp", std::vector<std::int32_t>{});
    }
    std::set<std::int32_t> ids;
    std::int32_t lastPower = 0;
    float lastGold = 0.0f;
    for (const auto& chapter : chapters) {
        SCOPED_TRACE(chapter->kChapterName);
        EXPECT_TRUE(ids.insert(chapter->kChapterId).second) << "ids unique";
        // Chapters are walked in list order, and the cost may stay level but not drop: 5, 5, 8
        // passes, 5, 4 does not.
        EXPECT_GE(chapter->enterChapterUsedPower, lastPower);
        EXPECT_LE(chapter->enterChapterUsedPower, kStaminaLimit);
        lastPower = chapter->enterChapterUsedPower;
        EXPECT_GT(chapter->ChioseStartLevelInitNum(), 0) << "a start level to choose";
        // Asserted before the lookup, because operator[] on a map would otherwise add an empty
        // range for a missing chapter. The thresholds below are guarded in the same way.
        ASSERT_TRUE(gold.contains(chapter->kChapterId)) << "a gold range";
        const auto [low, high] = gold[chapter->kChapterId];
        EXPECT_GT(low, 0.0f);
        EXPECT_LE(low, high);
        // Only the lower ends must rise, so ranges may overlap: 10 to 20 followed by 12 to 18
        // passes.
        EXPECT_GT(low, lastGold) << "more gold in later chapters";
        lastGold = low;
        ASSERT_TRUE(exp.contains(chapter->kChapterId)) << "level-up thresholds";
        const std::vector<std::int32_t>& steps = exp[chapter->kChapterId];
        ASSERT_GE(steps.size(), 2u);
        // Each threshold must be above the last, so 10, 20, 20 fails at i = 2.
        for (std::size_t i = 1; i < steps.size(); ++i) {
            EXPECT_GT(steps[i], steps[i - 1]);
        }
    }
}

// The start patterns of the two chapters as the scene manager and the character's checkers read them: the
// pattern on a child of the template's root, one born point on the ground, one trigger unit early on,
// the side and stop walls, and follow-ups of its own chapter only.
struct StartPattern {
    // Serves both as the template's file name and as the test's name, so it may hold only letters,
    // digits and underscores.
    const char* name;
    std::set<std::string> followUps;
};

class ShippedStartPattern : public ::testing::TestWithParam<StartPattern> {
protected:
    void SetUp() override {
        RegisterGameComponents();
        // The ray checks name their layers by string, so the project's layer list is applied
        // before any pattern is instantiated.
        engine::LayerList::Apply(rt.GetEngine().Layers());
    }
    // A hit counts only if it has both the layer and the tag, so a collider on the right layer
    // with another tag does not satisfy a check.
    static bool Hits(const engine::Vec3& _vFrom, const engine::Vec3& _vDir, const char* _kLayer,
                     const char* _kTag, float _fDistance) {
        return UT_Helper::IfExistHitByGivenSrcPointDirAndLayerAndTag(_vFrom, _vDir, _kLayer, _kTag,
                                                                     _fDistance);
    }
    engine::ScopedAssetsRoot root{SWIFTBLADE_ASSETS_DIR};
    engine::HeadlessRuntime rt;
};

TEST_P(ShippedStartPattern, shouldStartTheChaptersRunOnItsOwnGround) {
    const StartPattern& c = GetParam();
    const engine::GameObject* original =
        engine::Resources::LoadTemplate(std::string("Prefabs/MapSections/") + c.name);
    ASSERT_NE(original, nullptr);
    engine::GameObject* copy = engine::Instantiate(original);
    ASSERT_EQ(copy->GetComponent<MapPatternBase>(), nullptr) << "its parent goes when it is dropped";
    MapPatternBase* pattern = copy->GetComponentInChildren<MapPatternBase>();
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->transform()->Parent(), copy->transform());
    pattern->InitThisPartenBase(true);
    ASSERT_NE(pattern->NextPatternStartPostion.Get(), nullptr);
    // The z where the next pattern would start serves as this one's length, which holds because
    // the copy stands at the origin.
    const float length = pattern->NextPatternStartPostion->Position().z;
    ASSERT_TRUE(pattern->kNextGeneratePatternCollections);
    // Compared as sets, so the order of the names and any repeats do not matter, but a missing or
    // extra name fails.
    EXPECT_EQ(std::set<std::string>(pattern->kNextGeneratePatternCollections->begin(),
                                    pattern->kNextGeneratePatternCollections->end()),
              c.followUps);
    for (const std::string& name : *pattern->kNextGeneratePatternCollections) {
        EXPECT_NE(engine::Resources::LoadTemplate(MapPatternBase::kPatternCollectionsFolder + name), nullptr)
            << name;
    }

    const auto born =
        engine::GameObject::FindGameObjectsWithTag(PublicConst::cStrTag_MapTagPlayerBornPostion);
    ASSERT_EQ(born.size(), 1u);
    EXPECT_EQ(born[0]->Name(), "PlayerBornPostion");
    const engine::Vec3 feet = born[0]->transform()->Position();
    const engine::Vec3 down{0, -1, 0};
    // The ray starts 0.05 above the point, so it does not begin exactly on the surface, and
    // reaches 0.5 down. The ground may therefore lie at most 0.45 below the feet.
    EXPECT_TRUE(Hits(feet + engine::Vec3{0, 0.05f, 0}, down, PublicConst::cStrLayer_Checker,
                     PublicConst::cStrTag_CheckerGround, 0.5f))
        << "the born point on the ground";
    int triggers = 0;
    for (const auto& ref : pattern->kMyAllPartenUnit) {
        const MapPatternUnitBase* unit = ref.Get();
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->IsGround());
        if (unit->NeedCheck2CreateAnotherGroup) {
            ++triggers;
            // The trigger must lie ahead of the character and in the first half of the pattern.
            // With the feet at z 5 and a length of 100, it belongs above 5 and no further than 50.
            EXPECT_GT(unit->NeedCheckCreateAnotherGroupPostionForward_Z(), feet.z)
                << "crossed from the born point";
            EXPECT_LE(unit->NeedCheckCreateAnotherGroupPostionForward_Z(), length / 2);
        }
    }
    EXPECT_EQ(triggers, 1);
    EXPECT_GE(pattern->GetAllEnemyBornPoints().size(), 3u);
    // Samples the centre line at z 0.5, 3.0, 5.5 and so on up to the length. A gap that falls
    // wholly between two samples goes unseen.
    for (float z = 0.5f; z < length; z += 2.5f) {
        EXPECT_TRUE(Hits({0, 0.5f, z}, down, PublicConst::cStrLayer_Checker,
                         PublicConst::cStrTag_CheckerGround, 1.2f))
            << "ground at z " << z;
        EXPECT_TRUE(Hits({0, 1, z}, down, PublicConst::cStrLayer_Checker,
                         PublicConst::cStrTag_CheckerFallBelow, 100.0f))
            << "catch floor at z " << z;
        EXPECT_TRUE(Hits({0, 1, z}, {-1, 0, 0}, PublicConst::cStrLayer_Obstacles,
                         PublicConst::cStrTag_LeftWall, 10.0f));
        EXPECT_TRUE(Hits({0, 1, z}, {1, 0, 0}, PublicConst::cStrLayer_Obstacles,
                         PublicConst::cStrTag_RightWall, 10.0f));
    }
    for (const char* wall : {"LeftStopWall", "RightStopWall"}) {
        const engine::Transform* t = pattern->transform()->Find(std::string("Walls/") + wall);
        ASSERT_NE(t, nullptr) << wall;
        EXPECT_TRUE(t->gameObject()->CompareTag("Wall"));
        // Measured in world space from x 0; the absolute value lets one check serve the left and
        // the right wall.
        EXPECT_NEAR(std::abs(t->Position().x), 4.6f, 1e-4f);
    }
}

// The scenario test lists the same follow-ups for these chapters, so a change to a pattern's
// follow-ups has to be made in both places.
const StartPattern kStartPatterns[] = {
    {"MAP_S_02", {"MAP_C_11", "MAP_C_12"}},
    {"MAP_S_03", {"MAP_C_21", "MAP_C_22"}},
};
INSTANTIATE_TEST_SUITE_P(Chapters, ShippedStartPattern, ::testing::ValuesIn(kStartPatterns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
