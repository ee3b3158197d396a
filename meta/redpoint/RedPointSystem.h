// The badge manager: makes the badge widgets screens ask for, shows and hides them, and keeps the
// saved state of the persistent badges (the ids of kMyIniData), which it announces again after each
// load. Lives for the whole run on the kept managers; widgets are held by weak handle, so a widget
// whose screen went reads as absent and the next request makes a new one.
#pragma once

#include "core/data/RedPointRecords.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventRegeisterWrapMono.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class cRedPointSaveDataUnit;
class UISingleRedPoint;

class RedPointSystem : public EventRegeisterWrapMono<RedPointSystem> {
public:
    static inline RedPointSystem* Instance = nullptr;  // cleared when it goes
    static constexpr float kAnnounceDelay = 1.125f;    // after the load
    static constexpr float kAnnounceRetry = 0.1f;      // while the start step has not run

    std::vector<CRedPointTypeUnit> kMyTypeData;    // widget template of each look
    std::vector<cRedPointIniDataUnit> kMyIniData;  // the persistent badge ids
    bool StartFinished = false;

    SB_COMPONENT(RedPointSystem, kMyTypeData, kMyIniData)

    ~RedPointSystem() override;

    bool IfExistActivatedRedPoint(std::int32_t id) const;
    bool IfInactivationRedPoint(std::int32_t id) const;
    // True when the saved record is finished or there is none.
    bool IfCurrentRedPiontFinshed(std::int32_t id) const;
    // Forgets the shown widget without hiding it.
    void RemoveActivatedRedPoint(std::int32_t id);
    // Ids of the saved records that are active and not finished, in list order.
    const std::vector<std::int32_t>& AllActivatedButNotAchieved();
    const std::vector<std::int32_t>& AllActivatedButNotAchievedEM();
    // The saved records; none while the save is not loaded.
    const std::vector<std::shared_ptr<cRedPointSaveDataUnit>>* AllRedPointSavedData() const;
    const cRedPointIniDataUnit* FindIniData(std::int32_t id) const;
    std::optional<std::string> GetPrefabNameByRedPointType(RED_POINT_TYPE type) const;

    // The bus handlers.
    void OnInitMyRedPointDataEvent();
    void OnRecvSetSingleRedPoint(const EventDefine::E_SetSingelRedPoint2Hoster& e);
    void OnRecvAchieveRedPoint(const EventDefine::E_AchieveRedPoint& e);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Announces the active persistent badges once the start step has run.
    void AnnounceActivatedButNotAchieved();
    // Hides the live shown widget of the id and moves it to the hidden map.
    void HideShown(std::int32_t id);
    // Requests a persistent badge's saved state; false when the request must stop.
    bool ActivatePersistent(std::int32_t id);
    void TakeOut();

    std::vector<std::int32_t> kAllActivatedButNotAchieved;
    std::vector<std::int32_t> kAllActivatedButNotAchievedEM;
    std::map<std::int32_t, engine::Ref<UISingleRedPoint>> kActivatedRedPoints;     // shown
    std::map<std::int32_t, engine::Ref<UISingleRedPoint>> kInactivationRedPoints;  // hidden
    engine::Sequence announce_;                                                    // the pending announcement
};
