// The shipped first-pass configuration and its panels, as the lobby scene authors them: every reward fits
// the reward panel's tiles chapter by chapter, names a known kind, picture and item, and every system the
// manager can unlock has its page; the panels' sounds and animations exist.
#include "engine/content/Assets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The array under the key, or an empty one: pointers into it stay valid (value() would copy).
const json& Items(const json& j, const char* key) {
    // Static, so the reference returned for a missing key outlives the call. Callers can loop over
    // the result without asking whether the key was there.
    static const json kNone = json::array();
    const auto it = j.find(key);
    return it == j.end() ? kNone : *it;
}

// Looks one level down only and returns the first match, as a pointer into the parent's own data,
// valid while that document is neither changed nor destroyed.
const json* FindChild(const json& parent, const std::string& name) {
    for (const json& child : Items(parent, "children")) {
        if (child.value("name", "") == name) {
            return &child;
        }
    }
    return nullptr;
}

// Walks the path one part per round: "UIRoot/UIFristRewardPanel" finds UIRoot among the scene's
// top-level objects, then the panel among its children. A part that is not found ends the walk
// with null.
const json* FindObject(const json& lobby, const std::string& path) {
    const json* at = nullptr;
    std::size_t start = 0;
    // The comparison includes the end of the path, so "UIRoot/" gets a second round that looks for
    // a child with an empty name, and is not taken for "UIRoot".
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!at) {
            // The loop runs on after a match, so the last of several top-level objects with the
            // same name is taken, whereas among children it is the first.
            for (const json& o : lobby.at("objects")) {
                if (o.value("name", "") == part) {
                    at = &o;
                }
            }
        } else {
            at = FindChild(*at, part);
        }
        if (!at || slash == std::string::npos) {
            return at;
        }
        start = slash + 1;
    }
    return at;
}

// Accepts null so that lookups can be chained: when FindObject finds nothing, the result is simply
// no component.
const json* FindComponent(const json* object, const std::string& type) {
    if (!object) {
        return nullptr;
    }
    for (const json& c : Items(*object, "components")) {
        if (c.value("type", "") == type) {
            return &c;
        }
    }
    return nullptr;
}

// The component a scene reference ("Path/To/Object:Type") names.
const json* Referenced(const json& lobby, const json& component, const std::string& field) {
    // The reference is split at its first colon, the path before it and the component type after
    // it. An absent field reads as empty, has no colon and gives null.
    const std::string ref = component.value(field, "");
    const std::size_t colon = ref.find(':');
    return colon == std::string::npos
               ? nullptr
               : FindComponent(FindObject(lobby, ref.substr(0, colon)), ref.substr(colon + 1));
}

// The id is the text before the first tab, or the whole line when there is none. A line that does
// not start with a number makes stoi throw and so fails the test. A table that cannot be opened
// gives an empty set, and then each equipment reward is reported.
std::set<std::int32_t> EquipmentIds() {
    std::set<std::int32_t> ids;
    std::ifstream in(engine::Assets::ResourcesRoot() / "Tables" / "EquipmentTable.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            ids.insert(std::stoi(line.substr(0, line.find('\t'))));
        }
    }
    return ids;
}

// A null skeleton counts as lacking the animation, so a broken reference and a missing animation
// end in the same message.
bool HasAnimation(const json* skeleton, const std::string& name) {
    if (!skeleton) {
        return false;
    }
    for (const json& a : Items(*skeleton, "animations")) {
        if (a.value("name", "") == name) {
            return true;
        }
    }
    return false;
}

// Every fault of the lobby's first-pass content, one line each.
std::vector<std::string> FirstPassContentProblems(const json& lobby) {
    std::vector<std::string> problems;
    const json* managers = FindObject(lobby, "GameManagers");
    const json* manager = FindComponent(managers, "GameFristPassManager");
    const json* reward = FindComponent(FindObject(lobby, "UIRoot/UIFristRewardPanel"), "UIFristRewardPanel");
    const json* unlock =
        FindComponent(FindObject(lobby, "UIRoot/UISystemFunUnLockPanel"), "UISystemFunUnLockPanel");
    const json* icons = FindComponent(FindObject(lobby, "UIRoot/UIFunctionManager"), "UIFunctionManager");
    const json* sounds = FindComponent(managers, "SoundEffectsManager");
    const json* tables = FindComponent(managers, "LevelSettingManager");
    // The checks below dereference all six pointers. Returning a problem here, not an empty list,
    // keeps a lobby without them from passing as faultless.
    if (!manager || !reward || !unlock || !icons || !sounds || !tables) {
        return {"the manager, a panel, the icon set, the sound list or the level tables is missing"};
    }
    std::set<std::string> iconSet;
    // Lists are read with at(), which throws when the key is absent, while single fields use
    // value(), whose default then fails the check it feeds.
    for (const json& n : icons->at("kAllTexICON")) {
        iconSet.insert(n.get<std::string>());
    }
    std::set<std::string> soundSet;
    for (const json& n : sounds->at("kSrcAudioClip")) {
        soundSet.insert(n.get<std::string>());
    }
    std::set<std::int32_t> chapters;
    for (const json& c : tables->at("kChapterUnitList")) {
        chapters.insert(c.at("kChapterId").get<std::int32_t>());
    }
    const std::set<std::int32_t> equipment = EquipmentIds();

    // Only direct children of the panel's background that carry the item component count as tiles.
    // If the background is not found the count stays 0, and every chapter with a reward is
    // reported.
    std::size_t tiles = 0;
    if (const json* bg = FindObject(lobby, reward->value("itemsBG", ""))) {
        for (const json& child : Items(*bg, "children")) {
            tiles += FindComponent(&child, "UIFristRewardItem") ? 1 : 0;
        }
    }
    for (const json& chapter : manager->at("kChaptearFristRewardUnits")) {
        const std::int32_t id = chapter.at("chapterId").get<std::int32_t>();
        const std::string where = "chapter " + std::to_string(id);
        if (!chapters.count(id)) {
            problems.push_back(where + " is not in the chapter list");
        }
        // Rewards are summed over all levels of the chapter, because the panel may have to show
        // them together: levels with 2 and 3 rewards need 5 tiles.
        std::size_t units = 0;
        std::set<std::int32_t> levels;
        for (const json& level : chapter.at("kChapterLevelFristRewardUnits")) {
            const std::int32_t index = level.at("levelIndex").get<std::int32_t>();
            // insert() reports false for an index already in the set, which is how a repeat is
            // noticed. Level indices need to be unique within their chapter only.
            if (index < 0 || !levels.insert(index).second) {
                problems.push_back(where + ": level index " + std::to_string(index) +
                                   " is negative or repeated");
            }
            for (const json& unit : level.at("fristPassRewardUnits")) {
                ++units;
                const std::int32_t type = unit.at("fristRewardType").get<std::int32_t>();
                const std::string name = unit.value("rewardName", "");
                // A missing count reads as 0 and a missing name as empty, so both are faults, just
                // like a kind outside 0 to 3.
                if (type < 0 || type > 3 || unit.value("rewardNum", 0) <= 0 || name.empty()) {
                    problems.push_back(where + ": reward '" + name + "' has no known kind, count or name");
                }
                if (!iconSet.count(unit.value("rewardIconName", ""))) {
                    problems.push_back(where + ": reward '" + name + "' has a picture outside the icon set");
                }
                // propId is checked for kind 3 alone, whose rewards are looked up in the equipment
                // table.
                if (type == 3 && !equipment.count(unit.value("propId", 0))) {
                    problems.push_back(where + ": reward '" + name + "' is no equipment of the table");
                }
            }
        }
        if (units > tiles) {
            problems.push_back(where + ": " + std::to_string(units) + " rewards for " +
                               std::to_string(tiles) + " tiles: its panel would not open");
        }
    }

    std::set<std::int32_t> pages;
    for (const json& page : unlock->at("uISystemFunUnLockUnits")) {
        pages.insert(page.at("systemType").get<std::int32_t>());
        if (!iconSet.count(page.value("systemTypeIconName", "")) ||
            page.value("systemTypeName", "").empty() || page.value("systemTypeDestribe", "").empty()) {
            // The number shown is how many different systems have been met so far, this one
            // included, not the page's system type: with pages for 3 and then 1, a fault in the
            // second names system 2.
            problems.push_back("the page of system " + std::to_string(pages.size()) +
                               " lacks a picture or text");
        }
    }
    for (std::int32_t system : {1, 2, 3}) {
        if (!pages.count(system)) {
            problems.push_back("system " + std::to_string(system) + " has no unlock page");
        }
    }
    for (const json* panel : {reward, unlock}) {
        if (!soundSet.count(panel->value("kSoundEffect", ""))) {
            problems.push_back("a panel's sound is not in the sound list");
        }
    }
    // The default here is the animation looked for when the scene sets no name. The unlock panel
    // has its own default, shared by both of its skeletons.
    if (!HasAnimation(Referenced(lobby, *reward, "fristRewardSkeleton"),
                      reward->value("SkeletonAnimName", "Idle"))) {
        problems.push_back("the reward panel's skeleton lacks its animation");
    }
    for (const char* field : {"UnLockFunSkeleton", "TrainingItemSkeleton"}) {
        if (!HasAnimation(Referenced(lobby, *unlock, field), unlock->value("SkeletonAnimName", "Piaodai"))) {
            problems.push_back(std::string("the unlock panel's ") + field + " lacks its animation");
        }
    }
    return problems;
}

// An unreadable scene becomes an empty object, on which at("objects") throws, so the tests fail
// and do not pass with nothing checked.
json Lobby() {
    const auto doc = engine::Assets::ReadJson(engine::Assets::Root() / "Scenes" / "Lobby.json");
    return doc ? *doc : json::object();
}

TEST(FirstPassContent, shouldShipARewardConfigurationAndPanelsWithoutFaults) {
    const json lobby = Lobby();
    for (const std::string& p : FirstPassContentProblems(lobby)) {
        // A non-fatal failure for each problem, so one run lists them all.
        ADD_FAILURE() << p;
    }
    const json* manager = FindComponent(FindObject(lobby, "GameManagers"), "GameFristPassManager");
    ASSERT_NE(manager, nullptr);
    std::set<std::int32_t> configured;
    for (const json& chapter : manager->at("kChaptearFristRewardUnits")) {
        configured.insert(chapter.at("chapterId").get<std::int32_t>());
    }
    // Compared as a set: the order of the chapters does not matter, but a missing or an additional
    // chapter fails.
    EXPECT_EQ(configured, (std::set<std::int32_t>{0, 1, 2}));
}

TEST(FirstPassContent, shouldFailWhenAChaptersRewardsOutnumberTheTiles) {
    json lobby = Lobby();
    for (json& o : lobby.at("objects")) {
        if (o.value("name", "") != "GameManagers") {
            continue;
        }
        for (json& c : o.at("components")) {
            if (c.value("type", "") == "GameFristPassManager") {
                json& units = c.at("kChaptearFristRewardUnits")[0].at("kChapterLevelFristRewardUnits")[0].at(
                    "fristPassRewardUnits");
                // A copy, not a reference into the array: push_back may move the elements, and a
                // reference to the first would then dangle.
                const json one = units[0];
                // Eight copies of a reward that is already valid raise only the count, to at least
                // 9 for the chapter. The panel must have fewer tiles than that total for the fault
                // to appear.
                for (int i = 0; i < 8; ++i) {
                    units.push_back(one);
                }
            }
        }
    }
    const auto problems = FirstPassContentProblems(lobby);
    // Exactly one problem is expected, so the shipped scene must have no other fault for this test
    // to pass.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("tiles"), std::string::npos) << problems[0];
}

}  // namespace
