/*
 * Turns a level announcement into map objects in the scene. The bus handler only checks and stores
 * the announcement; LateUpdate takes it up, and LoadPre makes the pattern, then the background,
 * under the tagged root. The closing event goes out only when both were made, so its listeners can
 * count on the two being there. A failed step logs its own message and ends that load without a
 * retry.
 */
#include "core/app/SceneMapResLoadHelper.h"

#include "core/events/EventManager.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace EventDefine;

namespace {
constexpr const char* kMapSectionsFolder = "Prefabs/MapSections/";
constexpr const char* kCloneSuffix = "(Clone)";
}  // namespace

void SceneMapResLoadHelper::Awake() {
    Instance = this;
    AddRegeistID<E_AnnounceLevelMapResBeforeFight>(
        [this](E_AnnounceLevelMapResBeforeFight e) { OnNeedLoadMapResBeforeFight(e); });
}

void SceneMapResLoadHelper::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SceneMapResLoadHelper::OnNeedLoadMapResBeforeFight(const E_AnnounceLevelMapResBeforeFight& e) {
    if (e.kMapBGPrefabName.empty()) {
        engine::Log::Error("OnNeedLoadMapResBeforeFight 1");
        return;
    }
    if (e.kMapPatternPrefabName.empty()) {
        engine::Log::Error("OnNeedLoadMapResBeforeFight 2");
        return;
    }
    // One announcement waits at a time: a second one before the next LateUpdate is dropped and the
    // first is kept.
    if (bAnnounced) {
        engine::Log::Error("重复通知~！");
        return;
    }
    kStruct = e;
    bAnnounced = true;
}

void SceneMapResLoadHelper::LateUpdate() {
    if (bAnnounced) {
        // Cleared before loading, so an announcement that arrives during LoadPre is accepted for a
        // later LateUpdate, and a failed load is not repeated every frame.
        bAnnounced = false;
        LoadPre();
    }
}

void SceneMapResLoadHelper::LoadPre() {
    engine::GameObject* root = engine::GameObject::FindWithTag("MapRoot");
    if (!root) {
        engine::Log::Error("LoadPre 1");
        return;
    }
    if (!LoadMapResDetail(kMapSectionsFolder + kStruct.kMapPatternPrefabName, root, kStruct.fDltZ)) {
        engine::Log::Error("LoadPre 2");
        return;
    }
    if (!LoadMapResDetail(kMapSectionsFolder + kStruct.kMapBGPrefabName, root, kStruct.fDltZ)) {
        engine::Log::Error("LoadPre 3");
        return;
    }
    EventManager::Call(E_InitedLevelMapRes());
}

bool SceneMapResLoadHelper::LoadMapResDetail(const std::string& path, engine::GameObject* parent, float z) {
    engine::GameObject* original = engine::Resources::LoadTemplate(path);
    if (!original) {
        engine::Log::Error("LoadMapResDetail 1:{}", path);
        return false;
    }
    engine::GameObject* made = engine::Instantiate(original);
    if (!made) {
        engine::Log::Error("OnNeedLoadMapResBeforeFight 2:{}", path);
        return false;
    }
    std::string name = made->Name();
    // Cuts the first suffix found: "Map_1(Clone)" becomes "Map_1", and a name without it is left
    // alone.
    if (const auto at = name.find(kCloneSuffix); at != std::string::npos) {
        name.erase(at, std::string(kCloneSuffix).size());
        made->SetName(name);
    }
    engine::Transform* t = made->transform();
    const engine::Vec3 p = t->Position();
    // Only the depth is replaced: with z = 50, a copy made at (2, 1, 0) moves to (2, 1, 50).
    t->SetPosition({p.x, p.y, z});
    t->SetParent(parent->transform(), true);
    if (!made->ActiveSelf()) {
        made->SetActive(true);
    }
    return true;
}
