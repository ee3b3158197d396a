// The stories against everything that asks for one: each level dialog of the chapter scene, the three
// tutorial gates of the main character and the beginner guides' story steps name a story the story pad
// holds, with valid lines; each level dialog names a chapter of the level tables and a level within it;
// each guide's pointer step names a template with its step finisher.
#include "engine/content/Assets.h"
#include "meta/guide/BeginnerGuideSystem.h"
#include "meta/guide/UIStoryPad.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace {

// Every component of a type in a scene document, wherever it sits.
void Collect(const nlohmann::json& _kObject, const std::string& _kType, std::vector<nlohmann::json>& _kOut) {
    for (const nlohmann::json& c : _kObject.value("components", nlohmann::json::array())) {
        if (c.value("type", "") == _kType) {
            _kOut.push_back(c);
        }
    }
    for (const nlohmann::json& child : _kObject.value("children", nlohmann::json::array())) {
        Collect(child, _kType, _kOut);
    }
}

std::vector<nlohmann::json> Components(const char* _kScene, const std::string& _kType) {
    const auto doc = engine::Assets::ReadJson(engine::Assets::Root() / _kScene);
    EXPECT_TRUE(doc.has_value()) << _kScene;
    std::vector<nlohmann::json> out;
    if (doc) {
        for (const nlohmann::json& o : doc->at("objects")) {
            Collect(o, _kType, out);
        }
    }
    return out;
}

TEST(StoryContent, shouldHoldEveryStoryThatALevelDialogOrATutorialGateAsksFor) {
    const auto pads = Components("Scenes/Lobby.json", "UIStoryPad");
    ASSERT_EQ(pads.size(), 1u) << "one story pad, kept across scenes";
    std::map<std::int32_t, std::size_t> lines;  // story id -> its valid lines
    for (const nlohmann::json& story : pads[0].at("kGuidContents")) {
        std::size_t valid = 0;
        for (const nlohmann::json& line : story.at("kUnits")) {
            valid += !line.value("kNPCHeadICON", "").empty() && !line.value("kNPCName", "").empty() &&
                             !line.value("kContents", "").empty()
                         ? 1
                         : 0;
        }
        EXPECT_EQ(valid, story.at("kUnits").size()) << "story " << story.at("iStoryIniID");
        lines[story.at("iStoryIniID").get<std::int32_t>()] = valid;
    }
    std::map<std::int32_t, std::string> asked = {{UIStoryPad::ciStoryMainSlashRoll, "the roll gate"},
                                                 {UIStoryPad::ciStoryMainNormalAttack, "the slash gate"},
                                                 {UIStoryPad::ciStoryMainBulletTime, "the bullet-time gate"}};

    const auto tables = Components("Scenes/Lobby.json", "LevelSettingManager");
    ASSERT_EQ(tables.size(), 1u);
    std::set<std::int32_t> chapters;
    for (const nlohmann::json& chapter : tables[0].at("kChapterUnitList")) {
        chapters.insert(chapter.at("kChapterId").get<std::int32_t>());
    }
    const auto guides = Components("Scenes/ChapterLevel.json", "GameLevelGuideManager");
    ASSERT_EQ(guides.size(), 1u);
    ASSERT_FALSE(guides[0].at("levelGuideUnits").empty()) << "the first chapter has its dialogs";
    for (const nlohmann::json& unit : guides[0].at("levelGuideUnits")) {
        const std::int32_t chapter = unit.at("chapterId").get<std::int32_t>();
        EXPECT_TRUE(chapters.count(chapter)) << "level dialogs of an unknown chapter " << chapter;
        for (const nlohmann::json& ini : unit.at("levelGuideInis")) {
            const std::int32_t level = ini.at("levelndex").get<std::int32_t>();
            EXPECT_GE(level, 1) << "levels are numbered from 1";
            asked[ini.at("DialogId").get<std::int32_t>()] =
                "chapter " + std::to_string(chapter) + " level " + std::to_string(level);
        }
    }
    // The beginner guides: story steps name a story, pointer steps a guide object template with its finisher.
    const auto runners = Components("Scenes/Lobby.json", "BeginnerGuideSystem");
    ASSERT_EQ(runners.size(), 1u) << "one guide runner, kept across scenes";
    for (const nlohmann::json& guide : runners[0].at("kAllGuideIni")) {
        const std::string name = "guide " + std::to_string(guide.at("iIniID").get<std::int32_t>());
        ASSERT_FALSE(guide.at("kSteps").empty()) << name;
        for (const nlohmann::json& step : guide.at("kSteps")) {
            if (step.at("kType").get<std::int32_t>() == 0) {
                asked[step.at("iStoryIDForStoryPrefab").get<std::int32_t>()] = name;
                continue;
            }
            const auto tpl =
                engine::Assets::ReadJson(engine::Assets::Root() / "Resources" /
                                         (std::string(BeginnerGuideSystem::cStrPrePathForPrefabName) +
                                          step.at("kPrefabName").get<std::string>() + ".json"));
            ASSERT_TRUE(tpl.has_value()) << name << " step template " << step.at("kPrefabName");
            std::vector<nlohmann::json> finishers;
            Collect(tpl->at("object"), "BeginnerStepFinishHelper", finishers);
            EXPECT_EQ(finishers.size(), 1u) << name << " step template " << step.at("kPrefabName");
        }
    }
    for (const auto& [story, who] : asked) {
        EXPECT_GT(lines[story], 0u) << who << " asks for story " << story << ", which the pad lacks";
    }
}

}  // namespace
