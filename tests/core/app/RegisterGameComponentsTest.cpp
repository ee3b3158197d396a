/*
 * Compares the type names used in the JSON content with the types the engine's registries can
 * find. The first test walks the assets folder, gathers component and behaviour names recursively
 * together with a file that uses each, and looks every name up after both registration calls. The
 * other two tests look at the developer types around the second call: they must be absent after
 * RegisterGameComponents and present after RegisterDeveloperScripts, so the order of the calls is
 * part of what is tested.
 */
#include "app/RegisterGameComponents.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/content/Assets.h"
#include "engine/content/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

// Type name -> the first file that names it.
using Names = std::map<std::string, std::string>;

// The "type" of every entry of j[key].
void AddTypes(const nlohmann::json& j, const char* key, const std::string& file, Names& into) {
    // find gives end() for a missing key, whereas operator[] on a const object must not be used
    // with a key that is absent.
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) {
        return;
    }
    for (const nlohmann::json& entry : *it) {
        if (entry.is_object() && entry.contains("type") && entry["type"].is_string()) {
            // emplace leaves an existing entry alone, so a name used in many files keeps the first
            // file visited, and that is the one shown in a failure message.
            into.emplace(entry["type"].get<std::string>(), file);
        }
    }
}

// Components and state behaviours named at any depth, so a type named only in a file that no scene
// builds is still seen.
void CollectTypeNames(const nlohmann::json& j, const std::string& file, Names& components,
                      Names& behaviours) {
    if (j.is_object()) {
        AddTypes(j, "components", file, components);
        AddTypes(j, "behaviours", file, behaviours);
    }
    // Without this test the recursion would not end: iterating over a single number or string
    // yields that same value once more.
    if (j.is_object() || j.is_array()) {
        // Iterating over an object gives its values without their keys, so one loop serves both
        // objects and arrays.
        for (const nlohmann::json& child : j) {
            CollectTypeNames(child, file, components, behaviours);
        }
    }
}

TEST(RegisterGameComponents, shouldRegisterEveryComponentAndStateBehaviourTheShippedContentNames) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    // Twice, as boots and tests may: a second registration must keep every type.
    RegisterGameComponents();
    RegisterGameComponents();
    // The developer panels' template names the developer list's types.
    RegisterDeveloperScripts();
    Names components;
    Names behaviours;
    for (const auto& f : std::filesystem::recursive_directory_iterator(engine::Assets::Root())) {
        if (f.is_regular_file() && f.path().extension() == ".json") {
            const auto doc = engine::Assets::ReadJson(f.path());
            // One unreadable file stops the test, since its names would otherwise go unchecked
            // without notice.
            ASSERT_TRUE(doc) << f.path();
            CollectTypeNames(*doc, f.path().string(), components, behaviours);
        }
    }
    // With an empty map the loops below would pass without checking anything, for instance if the
    // assets root were wrong.
    ASSERT_FALSE(components.empty());
    ASSERT_FALSE(behaviours.empty());
    for (const auto& [name, file] : components) {
        EXPECT_NE(engine::ComponentRegistry::Find(name), nullptr) << name << " in " << file;
    }
    for (const auto& [name, file] : behaviours) {
        EXPECT_TRUE(engine::StateBehaviourRegistry::Instance().Has(name)) << name << " in " << file;
    }
}

TEST(RegisterGameComponents, shouldRegisterTheGameLayersDeveloperScriptsOnlyWithTheDeveloperList) {
    RegisterGameComponents();
    EXPECT_NE(engine::ComponentRegistry::Find("MainRoleSpeedControlerZ"), nullptr);
    EXPECT_EQ(engine::ComponentRegistry::Find("MainRoleSpeedXText"), nullptr);
    RegisterDeveloperScripts();
    EXPECT_NE(engine::ComponentRegistry::Find("MainRoleSpeedXText"), nullptr);
    EXPECT_NE(engine::ComponentRegistry::Find("PrintScreen"), nullptr);
}

TEST(RegisterGameComponents, shouldRegisterTheDeveloperPanelsOnlyWithTheDeveloperList) {
    RegisterGameComponents();
    for (const char* name : {"UIGameSetting", "UIDebugWindowInfo", "UIGMOptionFunction"}) {
        EXPECT_EQ(engine::ComponentRegistry::Find(name), nullptr) << name;
    }
    RegisterDeveloperScripts();
    for (const char* name : {"UIGameSetting", "UIDebugWindowInfo", "UIGMOptionFunction"}) {
        EXPECT_NE(engine::ComponentRegistry::Find(name), nullptr) << name;
    }
}

}  // namespace
