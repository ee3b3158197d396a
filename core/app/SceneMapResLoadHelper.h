// Loads a level's map: on the level-start announcement it puts the pattern and background templates
// under the "MapRoot" object at the announced depth, then fires E_InitedLevelMapRes.
#pragma once

#include "core/events/EventDefineApp.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"

#include <string>

namespace engine {
class GameObject;
}

class SceneMapResLoadHelper : public EventIDDestroierAndRecorder {
public:
    static inline SceneMapResLoadHelper* Instance = nullptr;  // cleared when it goes

    EventDefine::E_AnnounceLevelMapResBeforeFight kStruct{"", "", 0.0f};  // the accepted announcement
    bool bAnnounced = false;  // an accepted announcement waits to be loaded

    SB_COMPONENT_EMPTY(SceneMapResLoadHelper)

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnNeedLoadMapResBeforeFight(const EventDefine::E_AnnounceLevelMapResBeforeFight& e);
    void LoadPre();
    static bool LoadMapResDetail(const std::string& path, engine::GameObject* parent, float z);
};
