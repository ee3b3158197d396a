// Chapter 0's obstacle manager as shipped: it pools the three obstacle templates (ids 1, 2 and 3, one
// each), and every obstacle row of the shipped level tables names one of them.
#include "app/RegisterGameComponents.h"
#include "engine/content/Assets.h"
#include "engine/content/JsonFields.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/LevelTableReader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Holds the shipped data to one rule: the obstacle ids the level tables use are exactly the ids
// the manager can pool. One test walks the chapter scene's JSON to the manager's template list and
// loads each template; the other fills the level settings from the lobby scene, parses the wave
// text and collects the ids from its rows. Both must end at {1, 2, 3}. The lookup here returns a
// pointer into the caller's JSON, so that document must outlive it; a missing or non-array
// component list gives null, and the first component of the type wins.
const nlohmann::json* ComponentOf(const nlohmann::json& obj, const std::string& type) {
    const auto list = obj.find("components");
    if (list == obj.end() || !list->is_array()) {
        return nullptr;
    }
    for (const nlohmann::json& c : *list) {
        if (c.value("type", "") == type) {
            return &c;
        }
    }
    return nullptr;
}

class ShippedSceneStuff : public ::testing::Test {
protected:
    // Members are built before this body runs, so the assets root is in place before the runtime
    // starts, and the component types are registered before a test loads a template.
    ShippedSceneStuff() : root_(SWIFTBLADE_ASSETS_DIR) { RegisterGameComponents(); }

    engine::ScopedAssetsRoot root_;
    engine::HeadlessRuntime rt_;
};

TEST_F(ShippedSceneStuff, shouldPoolTheThreeObstacleKindsRightAfterTheEnemiesManager) {
    const auto doc = engine::Assets::ReadJson(engine::Assets::Root() / "Scenes/ChapterLevel.json");
    ASSERT_TRUE(doc);
    const nlohmann::json& objects = doc->at("objects");
    // The object count stands for "not found": with 10 objects and no match the assert below
    // compares 11 with 10 and stops before the index is used.
    std::size_t enemies = objects.size();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        enemies = objects[i].value("name", "") == "EnemiesManager" ? i : enemies;
    }
    ASSERT_LT(enemies + 1, objects.size());
    const nlohmann::json& obj = objects[enemies + 1];
    EXPECT_EQ(obj.value("name", ""), "SceneStuffManager");
    const nlohmann::json* manager = ComponentOf(obj, "SceneStuffManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->value("bUsePoolObject", false));
    EXPECT_EQ(manager->value("kSceneStuffGBFatherSection", ""),
              "SceneStuffManager/SceneStuffSection:Transform");
    std::set<int> ids;
    for (const nlohmann::json& ref : manager->at("kSrcGameObjects")) {
        const std::string path = ref.value("resource", "");
        const engine::GameObject* t = engine::Resources::LoadTemplate(path);
        ASSERT_NE(t, nullptr) << path;
        const auto* stuff = t->GetComponent<SceneStuffObjBase>();
        ASSERT_NE(stuff, nullptr) << path;
        // A set swallows duplicates, so the closing comparison alone would miss two templates
        // sharing an id; the insert result catches them.
        EXPECT_TRUE(ids.insert(stuff->iStuffIniID).second) << "one template per id: " << path;
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3}));
}

TEST_F(ShippedSceneStuff, shouldNameAnObstacleTemplateInEveryObstacleRowOfTheLevelTables) {
    const auto lobby = engine::Assets::ReadJson(engine::Assets::Root() / "Scenes/Lobby.json");
    ASSERT_TRUE(lobby);
    const nlohmann::json* authored = nullptr;
    for (const nlohmann::json& obj : lobby->at("objects")) {
        // Once found the pointer is kept, so the first object carrying the component supplies the
        // tables.
        authored = authored ? authored : ComponentOf(obj, "LevelSettingManager");
    }
    ASSERT_NE(authored, nullptr);
    LevelSettingManager tables;
    engine::JsonDiagnostics diag("Scenes/Lobby.json");
    engine::FromJson(*authored, tables, diag);
    const LevelTableReader::ChapterList chapters =
        tables.kChapterUnitList.value_or(LevelTableReader::ChapterList{});
    const engine::TextAsset* waves =
        engine::Resources::LoadText(authored->at("kMainTargetText").value("resource", ""));
    ASSERT_NE(waves, nullptr);
    LevelTableReader::ReadWaveTable(waves->Text(), chapters, LevelSettingManager::ciDefaultBornGridColumns);
    std::set<int> rows;
    for (const auto& chapter : chapters) {
        // value_or returns a copy that the range-for keeps alive for the whole loop; an absent
        // list simply adds no rows.
        for (const CLevelObstacleUint& level :
             chapter->kObstacleLevelUint.value_or(std::vector<CLevelObstacleUint>{})) {
            for (const ObstacleWavesUnit& wave :
                 level.ObstacleIndexUnits.value_or(std::vector<ObstacleWavesUnit>{})) {
                for (const ObstacleUint& unit : wave.obstacleUints.value_or(std::vector<ObstacleUint>{})) {
                    rows.insert(unit.obstacleId);
                    ASSERT_TRUE(unit.obstacleGrowthUint);
                    EXPECT_GT(unit.obstacleGrowthUint->fObstacleGrowth_Hp, 0.0f);
                }
            }
        }
    }
    // Equality works both ways: a row with an id outside the three fails, and so does a template
    // that no row uses.
    EXPECT_EQ(rows, (std::set<int>{1, 2, 3})) << "the crate, the moving barrier and the barrel";
}

}  // namespace
