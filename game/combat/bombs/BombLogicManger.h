// The scene's bombs: bomb requests from the bus (bullets, obstacles, enemy bombers) become waiting
// explosions with the configuration of their id, which count down in game time while a game scene is
// on, go off once (targets within the radius among the kinds the configuration names, effect, sound,
// camera and phone shake) and are announced with their targets on the bus. The receivers count the
// damage themselves by the request's source record.
#pragma once

#include "core/data/BombRecords.h"
#include "core/data/types/IniList.h"
#include "core/data/types/cBombRunningVisualObj.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class BombLogicManger : public EventIDDestroierAndRecorder {
public:
    using BombList = std::vector<std::shared_ptr<cBombRunningVisualObj>>;

    static constexpr const char* kTargetEnemy = "Enemy";
    static constexpr const char* kTargetPlayer = "Player";
    static constexpr const char* kTargetSceneStuff = "SceneStuff";

    static inline BombLogicManger* Instance = nullptr;  // cleared when the manager goes

    // ---- Authored -----------------------------------------------------------------------------------
    bool bUseIniFromTxt = false;                 // text mode: empties the list and reads nothing
    engine::Ref<engine::TextAsset> kTxtIniData;  // the text of that mode
    IniList<std::shared_ptr<cBombIniInfo>> kBombIniRunningData =
        EmptyIniList<std::shared_ptr<cBombIniInfo>>();  // the configurations, by iBombIniID

    SB_COMPONENT(BombLogicManger, bUseIniFromTxt, kTxtIniData, kBombIniRunningData)

    // ---- Running ------------------------------------------------------------------------------------
    BombList kAllWaittingBombing;                    // waiting explosions, in request order
    BombList kAllWaittingBombingCache;               // the kept ones of a step, swapped in after it
    engine::Sequence kDelayClearAllWaittingBombing;  // the pending delayed clear

    ~BombLogicManger() override;

    // Rebuilds every configuration's target and tag sets (done when the manager is made); in text
    // mode the list is emptied instead.
    void OnRefreshBombIniRunningData();

    // Each request of the group, in order.
    void AddGroupBomb(const std::vector<EventDefine::GroupBombUnit>& _kAllBomb);
    // A waiting explosion of the configuration of that id; nothing (logged) for an unknown id.
    void AddSingleBombByIniID(std::int32_t _iIniID, const engine::Vec3& _kPostion, std::any _kSrc,
                              float _fDelay);
    // The first configuration of that id, or null (logged).
    std::shared_ptr<cBombIniInfo> FindSingleBombDataByIni(std::int32_t _iIniID) const;
    void AddSingleBombByIniInstance(std::shared_ptr<cBombIniInfo> _kIni, const engine::Vec3& _kPostion,
                                    std::any _kSrc, float _fDelay);

    // Drops every waiting explosion without going off, after the delay (at once for 0 or less),
    // replacing a pending clear.
    void ClearAllWaittingBombing(float _fDelay);
    void ClearMyClearUsingSQ();

    // Fills the list with the local ids of the targets within the configuration's radius of the
    // position among the kinds it names; the count.
    std::int32_t SearBombTargets(const cBombIniInfo* _kIni, std::vector<std::int32_t>* _kTargets,
                                 const engine::Vec3& _kPostion) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DropAllWaittingBombing();

    bool bWalking = false;        // the step's walk of the waiting list is under way
    std::size_t iWalkCursor = 0;  // the walk's place; a clear during it restarts it on the new list
};
