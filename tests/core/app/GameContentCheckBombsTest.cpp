// The chapter's bomb configurations against everything that asks for a bomb: every id a bullet, an
// enemy bomber or an obstacle can request has one configuration, hitting the target kinds its source
// should, with an effect the chapter pools, a sound the lobby's sound player knows and shakes of the
// bomb kinds.
#include "app/RegisterGameComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Assets.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/LayerList.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/bombs/BombLogicManger.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemyRoleBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Kinds = std::set<std::string>;
using SHAKE = PublicConst::CAMERA_SHAKE_TYPE;
using PHONE = PublicConst::PHONE_SHAKE_TYPE;

// These sets are compared whole against a configuration's SetTargetsLayers, so a kind too many
// fails just like a missing one. kOfObstacles holds all three kinds and also serves as the list of
// permitted kinds in the second test.
const Kinds kOfCharacterBullets{"Enemy", "SceneStuff"};
const Kinds kOfEnemies{"Player"};
const Kinds kOfObstacles{"Player", "Enemy", "SceneStuff"};

// Who asks for a bomb id, and what its explosion must reach.
struct Request {
    // The template's name, used only in failure messages.
    std::string who;
    Kinds kinds;
};

// The ids a bullet's or obstacle's units ask for: the base for all with the same core, else base + the
// unit's index (an empty unit asks for none).
template <class Unit>
void AddUnitIds(std::map<std::int32_t, std::vector<Request>>& into, const Request& who, std::int32_t base,
                bool same, const std::vector<std::shared_ptr<Unit>>& units) {
    // Empty units are skipped but still count towards the index. With base 3001 and units {a,
    // empty, b}, separate cores give ids 3001 and 3003, while a shared core files two requests
    // under 3001.
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i]) {
            into[base + (same ? 0 : static_cast<std::int32_t>(i))].push_back(who);
        }
    }
}

// SetUp gathers both sides of the comparison: the manager built from the chapter scene, and the
// effect and sound names the two scenes list. RequestedIds supplies what the templates ask for,
// and the tests hold one against the other.
class BombContent : public ::testing::Test {
protected:
    // A failed ASSERT in here is fatal, so gtest skips the test body. That is why the tests use
    // manager without a null check.
    void SetUp() override {
        RegisterGameComponents();
        engine::LayerList::Apply(rt.GetEngine().Layers());
        const auto doc = engine::Assets::ReadJson(engine::Assets::Root() / "Scenes/ChapterLevel.json");
        ASSERT_TRUE(doc);
        chapter = *doc;
        nlohmann::json managerObject;
        // Only components directly on the scene's top-level objects are looked at, not those on
        // children. If several objects carried a BombLogicManger, the last would be kept.
        for (const nlohmann::json& obj : chapter.at("objects")) {
            for (const nlohmann::json& c : obj.value("components", nlohmann::json::array())) {
                if (c.value("type", "") == "BombLogicManger") {
                    managerObject = obj;
                }
                if (c.value("type", "") == "EffectsManager") {
                    for (const nlohmann::json& r :
                         c.value("kSrcEffectGameObjects", nlohmann::json::array())) {
                        // Entries are kept as full resource paths, so the second test puts
                        // "Prefabs/Effects/" before a configuration's effect name when it looks
                        // one up here.
                        chapterEffects.insert(r.value("resource", ""));
                    }
                }
            }
        }
        ASSERT_FALSE(managerObject.is_null()) << "the chapter has a bomb manager";
        // The manager as the chapter's loader builds it, alone.
        engine::LogCapture log(false);
        {
            // The deferral lasts to the end of this block, so references are resolved while it is
            // still in force, and it has ended before the captured log is read.
            engine::Engine::DeferActivation defer;
            engine::DocumentReader reader("Scenes/ChapterLevel.json");
            // The found object is wrapped in a scene document of its own, so no other chapter
            // object gets built.
            const std::vector<engine::GameObject*> built =
                reader.BuildScene(nlohmann::json{{"objects", nlohmann::json::array({managerObject})}});
            // Guards built[0] below against an empty result.
            ASSERT_EQ(built.size(), 1u);
            reader.ResolveReferences();
            manager = built[0]->GetComponent<BombLogicManger>();
        }
        ASSERT_NE(manager, nullptr);
        // Everything logged while the manager was built must be at Info level, so a single warning
        // or error fails the setup.
        for (const engine::LogLine& l : log.Lines()) {
            EXPECT_EQ(l.level, engine::LogLevel::Info) << l.text;
        }
        const auto lobby = engine::Assets::ReadJson(engine::Assets::Root() / "Scenes/Lobby.json");
        ASSERT_TRUE(lobby);
        for (const nlohmann::json& obj : lobby->at("objects")) {
            for (const nlohmann::json& c : obj.value("components", nlohmann::json::array())) {
                if (c.value("type", "") == "SoundEffectsManager") {
                    for (const nlohmann::json& s : c.value("kSrcAudioClip", nlohmann::json::array())) {
                        lobbySounds.insert(s.get<std::string>());
                    }
                }
            }
        }
    }

    // Every bomb id the shipped templates can ask for, with who asks.
    std::map<std::int32_t, std::vector<Request>> RequestedIds() const {
        std::map<std::int32_t, std::vector<Request>> ids;
        for (engine::GameObject* t : engine::Resources::LoadAllTemplates("Prefabs/Bullets")) {
            const auto* b = t->GetComponent<BulletsBase>();
            // A bullet that does not bomb asks for no id, whatever base id its template carries.
            if (!b || !b->bCouldBombSelf) {
                continue;
            }
            // An enemy bullet aims at the character's hit box alone; the character's at the rest.
            const bool enemy =
                std::count(b->kTargetLayers.begin(), b->kTargetLayers.end(), "BulletTargetPlayer");
            AddUnitIds(ids, {t->Name(), enemy ? kOfEnemies : kOfCharacterBullets}, b->iBombBaseIniID,
                       b->bIfBombUnitsCoreSame, b->kBombCoreIniUnits);
        }
        for (engine::GameObject* t : engine::Resources::LoadAllTemplates("Prefabs/Enemies")) {
            const auto* e = t->GetComponent<EnemyRoleBase>();
            // An enemy bomber asks for exactly one id, with no base and index, and its unit may be
            // null even when the flag is set.
            if (e && e->bIfEnemyCouldBombSelf && e->kEnemyBomberIniUnit) {
                ids[e->kEnemyBomberIniUnit->iBombIniID].push_back({t->Name(), kOfEnemies});
            }
        }
        for (engine::GameObject* t : engine::Resources::LoadAllTemplates("Prefabs/SceneStuff")) {
            const auto* o = t->GetComponent<SceneStuffObjBase>();
            if (o && o->bCouldBombSelf) {
                AddUnitIds(ids, {t->Name(), kOfObstacles}, o->iBombBaseIniID, o->bIfBombUnitsCoreSame,
                           o->kBombCoreIniUnits);
            }
        }
        return ids;
    }

    // Members are constructed in order and destroyed in reverse, so the assets root is in place
    // before the runtime starts and outlasts it.
    engine::ScopedAssetsRoot root{SWIFTBLADE_ASSETS_DIR};
    engine::HeadlessRuntime rt;
    nlohmann::json chapter;
    std::set<std::string> chapterEffects;
    std::set<std::string> lobbySounds;
    BombLogicManger* manager = nullptr;
};

TEST_F(BombContent, shouldConfigureEveryBombIdTheTemplatesAskForWithTheKindsItsSourceHits) {
    const auto ids = RequestedIds();
    // Keeps the loop below from passing on an empty map when no template was found.
    EXPECT_TRUE(ids.count(3001)) << "the bomber's and the enemy bomb bullet's";
    for (const auto& [id, requests] : ids) {
        engine::LogCapture log(false);
        const std::shared_ptr<cBombIniInfo> ini = manager->FindSingleBombDataByIni(id);
        // requests[0] exists for each id, because an entry is only created by pushing a request
        // into it.
        ASSERT_NE(ini, nullptr) << "bomb " << id << " asked for by " << requests[0].who;
        for (const Request& r : requests) {
            // Requests for one id must agree. If a character bullet and an enemy bullet shared an
            // id, one would want {"Enemy", "SceneStuff"} and the other {"Player"}, and no
            // configuration could satisfy both.
            EXPECT_EQ(ini->SetTargetsLayers, r.kinds) << "bomb " << id << " of " << r.who;
        }
    }
}

TEST_F(BombContent, shouldGiveEveryConfigurationOneIdAndWhatItPlaysAndShakes) {
    ASSERT_TRUE(manager->kBombIniRunningData);
    EXPECT_FALSE(manager->kBombIniRunningData->empty());
    std::set<std::int32_t> seen;
    const auto ids = RequestedIds();
    // Walks all configurations, including those that no template asks for.
    for (const std::shared_ptr<cBombIniInfo>& ini : *manager->kBombIniRunningData) {
        ASSERT_NE(ini, nullptr);
        SCOPED_TRACE("bomb " + std::to_string(ini->iBombIniID));
        // insert reports false in second when the id was already there, which exposes a duplicate.
        EXPECT_TRUE(seen.insert(ini->iBombIniID).second) << "listed once";
        EXPECT_GT(ini->fBombR, 0.0f);
        EXPECT_FALSE(ini->SetTargetsLayers.empty());
        for (const std::string& kind : ini->SetTargetsLayers) {
            EXPECT_TRUE(kOfObstacles.count(kind)) << kind;
        }
        // Two separate conditions: the chapter's effect list names the effect, and its template
        // can be loaded.
        EXPECT_TRUE(chapterEffects.count("Prefabs/Effects/" + ini->kBombEffect)) << ini->kBombEffect;
        EXPECT_NE(engine::Resources::LoadTemplate("Prefabs/Effects/" + ini->kBombEffect), nullptr);
        EXPECT_TRUE(engine::AudioClipLibrary::Shared().Has(ini->kBombSoundEffect)) << ini->kBombSoundEffect;
        EXPECT_TRUE(lobbySounds.count(ini->kBombSoundEffect)) << ini->kBombSoundEffect;
        // The range checks compare enumerator values, so they depend on the bomb kinds staying
        // consecutive in both enums.
        EXPECT_GE(ini->emCameraShakeKind, SHAKE::BOMB_SHAKE_CAMERA_1);
        EXPECT_LE(ini->emCameraShakeKind, SHAKE::BOMB_SHAKE_CAMERA_5);
        EXPECT_GE(ini->emPhoneShakeKind, PHONE::BOMB_1);
        EXPECT_LE(ini->emPhoneShakeKind, PHONE::BOMB_5);
    }
    EXPECT_TRUE(seen.count(4001)) << "the explosive barrel's";
}

}  // namespace
