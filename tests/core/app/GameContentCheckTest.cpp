#include "app/RegisterGameComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/JsonFields.h"
#include "engine/content/LayerList.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/BulletsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(GameContentCheck, shouldLoadEveryShippedAssetWithoutAWarning) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    engine::HeadlessRuntime rt;
    RegisterGameComponents();
    engine::LogCapture log;
    EXPECT_GT(engine::LayerList::Apply(rt.GetEngine().Layers()), 0);
    EXPECT_GT(engine::ContentCheck::Run(), 0);
    // Building the scenes wakes the game's components, whose own start-up warnings are no content fault.
    const std::set<std::string> wakeUpLines{"初始化游戏状态机内容", "!!!!~~ui loading"};
    for (const engine::LogLine& l : log.Lines()) {
        if (l.level != engine::LogLevel::Info) {
            EXPECT_TRUE(wakeUpLines.count(l.text)) << l.text;
        }
    }
}

TEST(GameContentCheck, shouldNameEveryGameLayerOnce) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    engine::HeadlessRuntime rt;
    engine::LayerList::Apply(rt.GetEngine().Layers());
    for (const char* name :
         {"Checker", "Obstacles", "BulletTargets", "BulletTargetPlayer", "Default", "Bullet", "Player",
          "Enemy", "SpecialCharacter", "SceneStuff", "HelpChecker", "TopShow", "SChecker"}) {
        EXPECT_GE(engine::LayerMask::NameToLayer(name), 0) << name;
    }
}

// Every "tag" of an object anywhere in the content.
void CollectTags(const nlohmann::json& j, const std::string& file, std::set<std::string>& into,
                 std::vector<std::string>& where) {
    if (j.is_object()) {
        if (auto it = j.find("tag");
            it != j.end() && it->is_string() && into.insert(it->get<std::string>()).second) {
            where.push_back(file);
        }
    }
    if (j.is_object() || j.is_array()) {
        for (const nlohmann::json& child : j) {
            CollectTags(child, file, into, where);
        }
    }
}

engine::cLayerList ReadLayerList() {
    engine::cLayerList list;
    const auto doc = engine::Assets::ReadJson(engine::Assets::Root() / engine::LayerList::kFile);
    EXPECT_TRUE(doc);
    if (doc) {
        engine::JsonDiagnostics diag(engine::LayerList::kFile);
        engine::FromJson(*doc, list, diag);
    }
    return list;
}

TEST(GameContentCheck, shouldListEveryTagTheContentUsesInTheLayerList) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    const engine::cLayerList list = ReadLayerList();
    const std::set<std::string> listed(list.tags.begin(), list.tags.end());
    EXPECT_EQ(listed.size(), list.tags.size()) << "a tag is listed twice";
    std::set<std::string> used;
    std::vector<std::string> where;
    for (const auto& f : std::filesystem::recursive_directory_iterator(engine::Assets::Root())) {
        if (f.is_regular_file() && f.path().extension() == ".json") {
            if (const auto doc = engine::Assets::ReadJson(f.path())) {
                CollectTags(*doc, f.path().string(), used, where);
            }
        }
    }
    used.insert(BulletsManager::kBulletTimeBulletTag);
    for (const std::string& tag : used) {
        EXPECT_TRUE(listed.count(tag)) << tag;
    }
}

// The resources a scene object's component lists under a field.
std::set<std::string> ListedResources(const nlohmann::json& scene, const std::string& type,
                                      const char* field) {
    std::set<std::string> out;
    for (const nlohmann::json& obj : scene.at("objects")) {
        for (const nlohmann::json& c : obj.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == type && c.contains(field)) {
                for (const nlohmann::json& r : c.at(field)) {
                    out.insert(r.value("resource", ""));
                }
            }
        }
    }
    return out;
}

// The character's bullets aim at the enemies' hit boxes and the obstacles; enemy bullets aim at the
// character's hit box alone and never name the enemies' layer ("BulletTargets"), which would have the
// enemies manager hand their hits to every enemy. Only enemy bullets may be slashable ("BTBullet").
// Every layer, effect, sound and split template a bullet names exists, and the chapter lists each
// bullet and each hit effect.
TEST(GameContentCheck, shouldAimEveryBulletAtItsSidesLayersAndNameOnlyWhatExists) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    engine::HeadlessRuntime rt;
    RegisterGameComponents();
    engine::LayerList::Apply(rt.GetEngine().Layers());
    const auto chapter = engine::Assets::ReadJson(engine::Assets::Root() / "Scenes/Chapter0.json");
    ASSERT_TRUE(chapter);
    const std::set<std::string> chapterBullets =
        ListedResources(*chapter, "BulletsManager", "kSrcGameObjects");
    const std::set<std::string> chapterEffects =
        ListedResources(*chapter, "EffectsManager", "kSrcEffectGameObjects");
    const std::set<std::string> playerTargets{"BulletTargets", "SceneStuff"};
    const std::set<std::string> enemyTargets{"BulletTargetPlayer"};
    std::size_t sides = 0;
    for (const bool enemy : {false, true}) {
        const std::string folder = enemy ? "Prefabs/Bullets/Enemy" : "Prefabs/Bullets/Player";
        const std::vector<engine::GameObject*> bullets = engine::Resources::LoadAllTemplates(folder);
        EXPECT_FALSE(bullets.empty()) << folder;
        sides += bullets.size();
        for (engine::GameObject* t : bullets) {
            const std::string path = folder + "/" + t->Name();
            SCOPED_TRACE(path);
            const auto* b = t->GetComponent<BulletsBase>();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(t->Layer(), engine::LayerMask::NameToLayer("Bullet"));
            EXPECT_TRUE(chapterBullets.count(path));
            const std::set<std::string> targets(b->kTargetLayers.begin(), b->kTargetLayers.end());
            EXPECT_EQ(targets, enemy ? enemyTargets : playerTargets);
            if (enemy) {
                EXPECT_FALSE(
                    std::count(b->kObstaclesLayers.begin(), b->kObstaclesLayers.end(), "BulletTargets"));
            } else {
                EXPECT_FALSE(t->CompareTag(BulletsManager::kBulletTimeBulletTag));
            }
            for (const auto* layers : {&b->kTargetLayers, &b->kObstaclesLayers}) {
                for (const std::string& layer : *layers) {
                    EXPECT_GE(engine::LayerMask::NameToLayer(layer), 0) << layer;
                }
            }
            EXPECT_EQ(b->kTargetEffectForLayers.size(), b->kTargetLayers.size());
            EXPECT_EQ(b->kTargetSoundOnHitForLayers.size(), b->kTargetLayers.size());
            EXPECT_EQ(b->kTargetEffectForObstaclesLayers.size(), b->kObstaclesLayers.size());
            EXPECT_EQ(b->kTargetSoundOnHitForObstaclesLayers.size(), b->kObstaclesLayers.size());
            for (const auto* effects : {&b->kTargetEffectForLayers, &b->kTargetEffectForObstaclesLayers}) {
                for (const std::string& effect : *effects) {
                    EXPECT_TRUE(chapterEffects.count("Prefabs/Effects/" + effect)) << effect;
                    EXPECT_NE(engine::Resources::LoadTemplate("Prefabs/Effects/" + effect), nullptr)
                        << effect;
                }
            }
            for (const auto* sounds :
                 {&b->kTargetSoundOnHitForLayers, &b->kTargetSoundOnHitForObstaclesLayers}) {
                for (const std::string& sound : *sounds) {
                    EXPECT_TRUE(engine::AudioClipLibrary::Shared().Has(sound)) << sound;
                }
            }
            if (b->bUseCanisterShot || b->bUseDieCanisterShot || b->bDuringTheCampaignUseCanisterShot) {
                EXPECT_TRUE(chapterBullets.count(folder + "/" + b->CanisterShotType)) << b->CanisterShotType;
            }
        }
    }
    EXPECT_EQ(engine::Resources::LoadAllTemplates("Prefabs/Bullets").size(), sides)
        << "every bullet template is the character's or an enemy's";
}

}  // namespace
