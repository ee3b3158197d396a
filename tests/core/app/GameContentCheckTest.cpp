#include "app/RegisterGameComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/JsonFields.h"
#include "engine/content/LayerList.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/BulletsManager.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/LevelTableReader.h"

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
    // The content holds the developer panels' template too.
    RegisterDeveloperScripts();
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

// Chapter 0 as its file stands, with the templates its bullets manager and effect spawner pool.
struct ChapterLists {
    nlohmann::json doc;
    std::set<std::string> bullets;
    std::set<std::string> effects;
};
ChapterLists ReadChapterLists() {
    ChapterLists out;
    const auto chapter = engine::Assets::ReadJson(engine::Assets::Root() / "Scenes/ChapterLevel.json");
    EXPECT_TRUE(chapter);
    if (chapter) {
        out.doc = *chapter;
        out.bullets = ListedResources(out.doc, "BulletsManager", "kSrcGameObjects");
        out.effects = ListedResources(out.doc, "EffectsManager", "kSrcEffectGameObjects");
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
    const ChapterLists lists = ReadChapterLists();
    const std::set<std::string>& chapterBullets = lists.bullets;
    const std::set<std::string>& chapterEffects = lists.effects;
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

// The first object of that name below a scene object, depth first and children in order, as the
// character finds its bones; null when there is none.
// The list of that key of an object, empty when it has none (a reference into the document).
const nlohmann::json& ListOf(const nlohmann::json& obj, const char* key) {
    static const nlohmann::json kNone = nlohmann::json::array();
    const auto it = obj.find(key);
    return it != obj.end() && it->is_array() ? *it : kNone;
}

const nlohmann::json* FindDeep(const nlohmann::json& obj, const std::string& name) {
    for (const nlohmann::json& child : ListOf(obj, "children")) {
        if (child.value("name", "") == name) {
            return &child;
        }
        if (const nlohmann::json* found = FindDeep(child, name)) {
            return found;
        }
    }
    return nullptr;
}

const nlohmann::json* ComponentOf(const nlohmann::json& obj, const std::string& type) {
    for (const nlohmann::json& c : ListOf(obj, "components")) {
        if (c.value("type", "") == type) {
            return &c;
        }
    }
    return nullptr;
}

// The character "MainPlayer" of the chapter's file, or null.
const nlohmann::json* ChapterHero(const ChapterLists& lists) {
    const nlohmann::json* hero = nullptr;
    for (const nlohmann::json& obj : ListOf(lists.doc, "objects")) {
        hero = obj.value("name", "") == "MainPlayer" ? &obj : hero;
    }
    return hero;
}

// Every gun in the character's hand has its back copy (same count, same order; the assistant group
// hanging there is no gun), and every assistant gun under that group, in its own place: each fires the
// character's bullets that the chapter pools from start and aiming points of its own in equal number,
// has a muzzle and an "AimTransform" of its own (its points and muzzle turn with it), plays a muzzle
// flash and a sound that exist, and lists no brother id twice. Every main weapon the offers may give,
// the default 1011000 among them, is a gun in hand; every assistant gun has a row in the assistant
// table and every row that does not replace the main weapon has its assistant gun.
TEST(GameContentCheck, shouldArmEveryGunInTheCharactersHandWithWhatTheChapterHas) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    engine::HeadlessRuntime rt;
    RegisterGameComponents();
    const ChapterLists lists = ReadChapterLists();
    const nlohmann::json* hero = ChapterHero(lists);
    ASSERT_NE(hero, nullptr);
    const nlohmann::json* hand = FindDeep(*hero, "Bip_Hand_Gun");
    const nlohmann::json* back = FindDeep(*hero, "MC_Spine_Gun_001");
    ASSERT_TRUE(hand && back);
    EXPECT_NE(FindDeep(*hero, "AimIkDefaultPos"), nullptr);
    const auto checkGun = [&lists](const nlohmann::json& g, const std::string& place) {
        const std::string name = g.value("name", "");
        SCOPED_TRACE(name);
        const nlohmann::json* gun = ComponentOf(g, "GunBase");
        if (!gun) {
            ADD_FAILURE() << "no gun";
            return -1;
        }
        const nlohmann::json bullets = gun->value("kBulletSrc", nlohmann::json::array());
        EXPECT_FALSE(bullets.empty());
        for (const nlohmann::json& b : bullets) {
            const std::string path = b.value("resource", "");
            EXPECT_EQ(path.rfind("Prefabs/Bullets/Player/", 0), 0u) << path;
            EXPECT_TRUE(lists.bullets.count(path)) << path;
        }
        const int first = gun->value("iUseBulletSrcIndex", -1);
        EXPECT_TRUE(first >= 0 && first < static_cast<int>(bullets.size()));
        const nlohmann::json starts = gun->value("kBaseBulletStartPos", nlohmann::json::array());
        const nlohmann::json aims = gun->value("kDstDirCaculatePos", nlohmann::json::array());
        EXPECT_FALSE(starts.empty());
        EXPECT_EQ(starts.size(), aims.size());
        const std::string own = place + name + "/AimTransform/";
        for (const auto* points : {&starts, &aims}) {
            for (const nlohmann::json& p : *points) {
                EXPECT_EQ(p.get<std::string>().rfind(own, 0), 0u) << p;
            }
        }
        EXPECT_EQ(gun->value("kBulletMuzzelPos", "").rfind(own, 0), 0u);
        EXPECT_NE(FindDeep(g, "AimTransform"), nullptr);
        const std::string flash = gun->value("kEffectMuzzel", "");
        EXPECT_TRUE(lists.effects.count("Prefabs/Effects/" + flash)) << flash;
        EXPECT_TRUE(engine::AudioClipLibrary::Shared().Has(gun->value("kShootSoundEffect", "")))
            << "shot sound";
        const std::vector<int> brothers = gun->value("kMyBBGunIniIDLimit", std::vector<int>{});
        EXPECT_EQ(std::set<int>(brothers.begin(), brothers.end()).size(), brothers.size())
            << "a brother twice";
        return gun->value("iGunIniID", -1);
    };
    std::vector<const nlohmann::json*> guns;
    const nlohmann::json* group = nullptr;
    for (const nlohmann::json& g : ListOf(*hand, "children")) {
        if (g.value("name", "") == "MyAssistantGunGroupRoot") {
            group = &g;
        } else {
            guns.push_back(&g);
        }
    }
    EXPECT_FALSE(guns.empty());
    EXPECT_EQ(guns.size(), ListOf(*back, "children").size());
    std::set<int> ids;
    for (const nlohmann::json* g : guns) {
        EXPECT_TRUE(ids.insert(checkGun(*g, "MainPlayer/Bip_Hand_Gun/")).second) << "an id of its own";
    }
    ASSERT_NE(group, nullptr) << "the assistant guns hang in the hand";
    std::set<int> assistantIds;
    for (const nlohmann::json& g : ListOf(*group, "children")) {
        const int id = checkGun(g, "MainPlayer/Bip_Hand_Gun/MyAssistantGunGroupRoot/");
        EXPECT_TRUE(assistantIds.insert(id).second) << "an id of its own";
        EXPECT_FALSE(ids.count(id)) << "an assistant gun that is also in hand: " << id;
    }
    // Every main weapon the offers may hand the character is a gun in its hand.
    std::set<int> mainWeapons;
    for (const nlohmann::json& obj : ListOf(lists.doc, "objects")) {
        if (const nlohmann::json* offers = ComponentOf(obj, "GameInsideWeaponManager")) {
            mainWeapons.insert(offers->value("bDefaultSelectEnterGunId", 1011000));
            for (const nlohmann::json& w : ListOf(*offers, "cWeaponUnits")) {
                mainWeapons.insert(w.value("weaponId", 0));
            }
            for (const nlohmann::json& w : ListOf(*offers, "cWeaponPairUnits")) {
                if (w.value("canReplace", false) && w.value("replaceMainWeapon", false)) {
                    mainWeapons.insert(w.value("weaponId", 0));
                }
            }
        }
    }
    EXPECT_FALSE(mainWeapons.empty());
    for (const int id : mainWeapons) {
        EXPECT_TRUE(ids.count(id)) << "no gun in hand for main weapon " << id;
    }
    EXPECT_TRUE(ids.count(1011000)) << "the default gun";
    std::set<int> assistantRows;
    for (const nlohmann::json& obj : ListOf(lists.doc, "objects")) {
        if (const nlohmann::json* offers = ComponentOf(obj, "GameInsideWeaponManager")) {
            for (const nlohmann::json& w : ListOf(*offers, "cWeaponPairUnits")) {
                if (!(w.value("canReplace", false) && w.value("replaceMainWeapon", false))) {
                    assistantRows.insert(w.value("weaponId", 0));
                }
            }
        }
    }
    EXPECT_EQ(assistantIds, assistantRows) << "assistant guns and assistant rows, one for one";
}

// The chapter's skill table has one row of each of the ten skill types, named and described, of a
// positive weight; the single-value types carry a positive value, the types that act through extra
// values use them and have the two they need. At least three rows can be offered at once. Every
// chapter's thresholds are at least two, rise strictly and are listed once per chapter.
TEST(GameContentCheck, shouldAuthorEverySkillTypeOnceWithItsValuesAndRisingThresholds) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    const ChapterLists lists = ReadChapterLists();
    const nlohmann::json* skills = nullptr;
    const nlohmann::json* growth = nullptr;
    for (const nlohmann::json& obj : ListOf(lists.doc, "objects")) {
        skills = skills ? skills : ComponentOf(obj, "MainRoleGradeUpSkillManager");
        growth = growth ? growth : ComponentOf(obj, "MainRoleGradeUpInsideManager");
    }
    ASSERT_TRUE(skills && growth);
    const std::set<int> singleValue{1, 2, 3, 4, 5};
    const std::set<int> extraValues{6, 8, 9, 10};
    std::set<int> types;
    int offerable = 0;
    for (const nlohmann::json& row : ListOf(*skills, "skillUnits")) {
        const int type = row.value("TLTType", 0);
        SCOPED_TRACE(type);
        EXPECT_TRUE(types.insert(type).second) << "one row per type";
        EXPECT_TRUE(type >= 1 && type <= 10);
        for (const char* text : {"TLTName", "TLTIconName", "TLTDescribe"}) {
            EXPECT_FALSE(row.value(text, "").empty()) << text;
        }
        EXPECT_GT(row.value("TLTWeight", 1), 0);
        offerable += row.value("TLTUnlock", true) && row.value("TLTWeight", 1) > 0 ? 1 : 0;
        const bool usesExtra = row.value("bUsedExtraUnit", false);
        const std::size_t extras =
            row.contains("TLTExtraUnit") ? ListOf(row.at("TLTExtraUnit"), "ExtraValueList").size() : 0u;
        if (singleValue.count(type)) {
            EXPECT_FALSE(usesExtra);
            EXPECT_GT(row.value("TLTValue", 0.0), 0.0);
        }
        if (extraValues.count(type)) {
            EXPECT_TRUE(usesExtra);
            EXPECT_GE(extras, 2u);
        }
    }
    EXPECT_EQ(types.size(), 10u);
    EXPECT_GE(offerable, 3) << "an offer of three";
    std::set<int> chapters;
    for (const nlohmann::json& chapter : ListOf(*growth, "McLvExpForChapter")) {
        const int id = chapter.value("chapterId", 0);
        SCOPED_TRACE(id);
        EXPECT_TRUE(chapters.insert(id).second) << "one row per chapter";
        const std::vector<float> exp = chapter.value("McLvExp", std::vector<float>{});
        EXPECT_GE(exp.size(), 2u);
        for (std::size_t i = 1; i < exp.size(); ++i) {
            EXPECT_LT(exp[i - 1], exp[i]);
        }
    }
    EXPECT_TRUE(chapters.count(0)) << "chapter 0";
}

// The character's melee as chapter 0 authors it: a step-in, a knock-back and a swing effect for each of
// the three combo steps the melee clips fire, swing and block effects the chapter's effect spawner
// pools, a swing sound that exists and a block arc that reaches somewhere.
TEST(GameContentCheck, shouldArmTheCharactersMeleeWithWhatTheChapterHas) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    engine::HeadlessRuntime rt;
    const ChapterLists lists = ReadChapterLists();
    const nlohmann::json* hero = ChapterHero(lists);
    ASSERT_NE(hero, nullptr);
    const nlohmann::json* shell = ComponentOf(*hero, "RoleBodyShellMain");
    ASSERT_NE(shell, nullptr);
    for (const char* list : {"kSlashNearAttackStepParemeters", "kSlashNearAttackPunchBackParemeters",
                             "kSlashNearAttackEffect"}) {
        EXPECT_EQ(ListOf(*shell, list).size(), 3u) << list;
    }
    std::vector<std::string> effects;
    for (const nlohmann::json& swing : ListOf(*shell, "kSlashNearAttackEffect")) {
        effects.push_back(swing.value("kEffectName", ""));
    }
    ASSERT_TRUE(shell->contains("kMySlashBlock"));
    const nlohmann::json& block = shell->at("kMySlashBlock");
    effects.push_back(block.value("kBulletBombEffect", ""));
    EXPECT_GT(block.value("fEureAngle", 0.0f), 0.0f);
    EXPECT_GT(block.value("fOutsideR", 0.0f), block.value("fInsideR", 0.0f));
    for (const std::string& effect : effects) {
        EXPECT_TRUE(lists.effects.count("Prefabs/Effects/" + effect)) << effect;
        EXPECT_NE(engine::Resources::LoadTemplate("Prefabs/Effects/" + effect), nullptr) << effect;
    }
    EXPECT_TRUE(engine::AudioClipLibrary::Shared().Has(shell->value("kNearAttackSwingSoundEffect", "")));
    EXPECT_NE(FindDeep(*hero, "NearWeaponRangeChecker"), nullptr);
}

// Every scene the player sees has a camera rig with its main camera below it at rest (shakes return to
// a local pose of zero), and the chapter lists one shake preset for each camera shake type, each a
// position or rotation shake that lasts and moves.
TEST(GameContentCheck, shouldRigEveryScenesMainCameraAndGiveTheChapterOneShakePresetPerShakeType) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    for (const char* file : {"Scenes/Lobby.json", "Scenes/MiddleLobby.json", "Scenes/ChapterLevel.json"}) {
        const auto doc = engine::Assets::ReadJson(engine::Assets::Root() / file);
        ASSERT_TRUE(doc) << file;
        int rigs = 0;
        for (const nlohmann::json& obj : doc->at("objects")) {
            if (!ComponentOf(obj, "CameraFollowingCenter")) {
                continue;
            }
            ++rigs;
            const nlohmann::json* camera = FindDeep(obj, "MainCamera");
            ASSERT_NE(camera, nullptr) << file;
            EXPECT_EQ(camera->value("tag", ""), "MainCamera") << file;
            for (const char* type :
                 {"Camera", "CameraRenderData", "CameraFollowControler", "MainCameraInitHelper"}) {
                EXPECT_NE(ComponentOf(*camera, type), nullptr) << file << ": " << type;
            }
            EXPECT_FALSE(camera->contains("transform")) << file << ": the camera rests at the rig";
        }
        EXPECT_EQ(rigs, 1) << file;
    }

    const ChapterLists chapter = ReadChapterLists();
    const nlohmann::json* shakes = nullptr;
    for (const nlohmann::json& obj : chapter.doc.at("objects")) {
        shakes = shakes ? shakes : ComponentOf(obj, "CameraShake");
    }
    ASSERT_NE(shakes, nullptr);
    std::set<int> types;
    for (const nlohmann::json& preset : ListOf(*shakes, "shakeDatas")) {
        const int type = preset.value("nAME", -1);
        EXPECT_TRUE(types.insert(type).second) << "shake type " << type << " twice";
        const int kind = preset.value("tYPE", -1);
        EXPECT_TRUE(kind == 0 || kind == 1) << "shake type " << type;
        EXPECT_GT(preset.value("shakeTime", 0.0f), 0.0f) << "shake type " << type;
        const auto strength = preset.value("shakeTra", std::vector<float>{});
        EXPECT_TRUE(strength.size() == 3 && (strength[0] > 0 || strength[1] > 0 || strength[2] > 0))
            << "shake type " << type;
    }
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// The lobby's level tables as shipped: both tables read without a malformed row into the authored
// chapters, chapter 0 first with its first level on "MAP_S_01" over "MapBGSection", every map row naming
// templates that exist, and the cells numbered with as many columns as the chapter's born grid has.
TEST(GameContentCheck, shouldReadTheShippedLevelTablesWithoutAMalformedRow) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    engine::HeadlessRuntime rt;
    RegisterGameComponents();
    const auto lobby = engine::Assets::ReadJson(engine::Assets::Root() / "Scenes/Lobby.json");
    ASSERT_TRUE(lobby);
    const nlohmann::json* authored = nullptr;
    for (const nlohmann::json& obj : ListOf(*lobby, "objects")) {
        authored = authored ? authored : ComponentOf(obj, "LevelSettingManager");
    }
    ASSERT_NE(authored, nullptr) << "the level tables live in the lobby";
    LevelSettingManager tables;
    engine::JsonDiagnostics diag("Scenes/Lobby.json");
    engine::FromJson(*authored, tables, diag);
    const LevelTableReader::ChapterList chapters =
        tables.kChapterUnitList.value_or(LevelTableReader::ChapterList{});
    ASSERT_FALSE(chapters.empty());
    EXPECT_EQ(chapters.front()->kChapterId, 0) << "chapter 0 first";
    engine::LogCapture log;
    const engine::TextAsset* waves =
        engine::Resources::LoadText(authored->at("kMainTargetText").value("resource", ""));
    const engine::TextAsset* maps =
        engine::Resources::LoadText(authored->at("kMapPattornText").value("resource", ""));
    ASSERT_TRUE(waves && maps);
    const LevelTableReader::Result w = LevelTableReader::ReadWaveTable(
        waves->Text(), chapters, LevelSettingManager::ciDefaultBornGridColumns);
    const LevelTableReader::Result m = LevelTableReader::ReadMapPatternTable(maps->Text(), chapters);
    EXPECT_EQ(w.iRowsMalformed + m.iRowsMalformed, 0);
    EXPECT_GT(w.iRowsRead, 0);
    EXPECT_GT(m.iRowsRead, 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
    for (const auto& chapter : chapters) {
        SCOPED_TRACE(chapter->kChapterId);
        const std::int32_t levels = std::max(chapter->TotalLevelUnitNum(), chapter->ObstacleLevelUintNum());
        EXPECT_EQ(chapter->ChapterMapPatternsNum(), levels) << "a map for every level";
        for (const CChapterMapPattern& entry :
             chapter->kChapterMapPatterns.value_or(std::vector<CChapterMapPattern>{})) {
            ASSERT_TRUE(entry.clevelMapPattern);
            for (const std::string& name :
                 {entry.clevelMapPattern->kMapPatternPrefabName, entry.clevelMapPattern->kMapBGPrefabName}) {
                EXPECT_NE(engine::Resources::LoadTemplate("Prefabs/MapSections/" + name), nullptr) << name;
            }
        }
    }
    const auto& first = chapters.front()->kChapterMapPatterns->front().clevelMapPattern;
    EXPECT_EQ(first->kMapPatternPrefabName, "MAP_S_01");
    EXPECT_EQ(first->kMapBGPrefabName, "MapBGSection");

    const ChapterLists chapter = ReadChapterLists();
    const nlohmann::json* grid = nullptr;
    for (const nlohmann::json& obj : ListOf(chapter.doc, "objects")) {
        grid = grid ? grid : ComponentOf(obj, "EnemyBornManager");
    }
    ASSERT_NE(grid, nullptr) << "chapter 0 has a born grid";
    const std::vector<float> range = grid->value("arrayRange", std::vector<float>{});
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(static_cast<std::int32_t>(range[0]), LevelSettingManager::ciDefaultBornGridColumns)
        << "the tables' cells are numbered with the grid's columns";
    EXPECT_GE(range[1], 2.0f);
}

}  // namespace
