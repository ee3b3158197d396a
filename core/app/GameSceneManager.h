// Scene switching: the fixed build indices, scene loads announced on the bus, auto-save on in the
// lobby scenes only, and the level's map data (patterns, respawn and spawn points, born point)
// collected once the map is in place.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine
class MapPatternBase;

class GameSceneManager : public EventIDDestroierAndRecorder {
public:
    static inline GameSceneManager* kInstance = nullptr;  // cleared when it goes

    static constexpr std::int32_t StartSceneIndex = 1;
    static constexpr std::int32_t MiddleSceneIndex = 2;
    static constexpr std::int32_t FirstSwitchSceneGameCoreSceneIndex = 3;

    void LoadDstSceneAsync(std::int32_t _iSceneIndex);
    // The engine loads scenes only at the end of a frame, so this is the asynchronous load too.
    void LoadDstSceneDirectly(std::int32_t _iSceneIndex);
    void Load2MiddleScene();
    static std::int32_t LoadSwitchSceneGameCoreSceneIndex(std::int32_t currentIndex) {
        return currentIndex + FirstSwitchSceneGameCoreSceneIndex;
    }
    static bool IfIndexLobby(std::int32_t _iIndexUse) {
        return _iIndexUse == StartSceneIndex || _iIndexUse == MiddleSceneIndex;
    }
    bool CurrentInLobbyScene() const { return IfIndexLobby(CurrentSceneIndex); }
    bool CurrentInGameScene() const { return !IfIndexLobby(CurrentSceneIndex) && CurrentSceneIndex != -1; }
    // Whether a load asked for now leaves a scene that is not a lobby, whose in-level state is then
    // forgotten: the scene being left is the one still current; without a scene manager, a chapter's.
    static bool LeavingNonLobbyScene() { return !kInstance || !kInstance->CurrentInLobbyScene(); }

    bool ExistEnemyRebornPoints() const { return !kCurrentEnemyRebornPoints.empty(); }
    bool ExistRandomEnemyRebornPoint() const { return ExistEnemyRebornPoints(); }
    // The nearest gathered respawn point, however far; p itself when there is none.
    engine::Vec3 FindNeanestRebornPoint(const engine::Vec3& _kPostion) const;
    // Enemy spawn points with z in [z + min, z + max] around the character; the shared result list.
    const std::vector<engine::Vec3>& FindAllEnemyRebornPointPosZCompared2MainPlayer(float _fDltMin,
                                                                                    float _fDltMax);
    engine::Vec3 GetMainPlayerBornPostion() const;

    engine::Ref<engine::GameObject> kSectionMapRoot;
    std::vector<engine::Ref<MapPatternBase>> kAllMapPattern;
    std::vector<engine::Vec3> kCurrentEnemyRebornPoints;
    std::vector<engine::Vec3> kCurrentMainAllRebornPoints;
    bool EventRegeisted = false;  // the map-pattern handlers are registered
    std::vector<engine::Vec3> kCacheTemp;
    engine::Ref<engine::GameObject> MainPlayerBornPostionTransformGB;
    std::int32_t CurrentSceneIndex = -1;
    std::int32_t UnderLoadingSceneIndex = -1;
    std::int32_t LastUnloadedSceneIndex = -1;

    SB_COMPONENT_EMPTY(GameSceneManager)

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(engine::Scene& scene);
    void OnNewSceneLoaded(std::int32_t i);
    void OnNewSceneUnLoaded(std::int32_t i);
    void OnBeforeCallLoadScene(std::int32_t t);
    void OnInitedLevelMapRes();
    void OnInitMapRoot();
    void ClearCacheInfo();
    void RefreshAllMapPattern();
    void OnlyRefreshAllRebornPoints();
    void OnlyRefreshAllEnemyRebornPoints();
    void ScheduleRefreshOfPoints();

    std::vector<engine::Ref<MapPatternBase>> tickingPatterns_;  // the patterns of this frame's tick
    std::uint64_t loadedSlot_ = 0;                              // engine notification connections
    std::uint64_t unloadedSlot_ = 0;
};
