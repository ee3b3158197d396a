/*
 * Ties three things together by badge id: requests from the event bus, the saved records, and the
 * widgets on screen. A request first marks the saved record if it is persistent, then shows a
 * hidden widget again or makes a new one; an achievement hides the widget and finishes the record.
 * Both handlers stop while no save is loaded. After a load the records are matched to the
 * configured ids, and the active, unfinished ones are announced once Start has run.
 */
#include "meta/redpoint/RedPointSystem.h"

#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "meta/redpoint/UISingleRedPoint.h"

#include <string_view>

using namespace EventDefine;

namespace {

// The save's badge section, or none while the save is not loaded (the caller logs its own text).
cAllRedPointSaveData* LoadedSection() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    if (!save || !save->LoadFinished() || !save->MyGameSaveData()) {
        return nullptr;
    }
    // The save keeps ownership. A loaded save without a badge section also reads as none.
    return save->MyGameSaveData()->kMyRedPointData.get();
}

// False (logged with the handler's text) when there is no save manager or no loaded save.
bool SaveReady(std::string_view _kHandler) {
    if (!SaveLoadData::kInstance) {
        engine::Log::Error(std::string(_kHandler) + " 1");
        return false;
    }
    if (!LoadedSection()) {
        engine::Log::Error(std::string(_kHandler) + " 2");
        return false;
    }
    return true;
}

void SaveAtNextChance() {
    if (SaveLoadData* save = SaveLoadData::kInstance) {
        save->ActivateNextChanceSave(false, true);
    }
}

// Serves the log text alone; a value outside the enum falls through to the empty name.
std::string_view LookName(RED_POINT_TYPE _eType) {
    switch (_eType) {
        case RED_POINT_TYPE::RED_POINT_DEFFULTE:
            return "RED_POINT_DEFFULTE";
        case RED_POINT_TYPE::RED_POINT_RED:
            return "RED_POINT_RED";
        case RED_POINT_TYPE::RED_POINT_GREEND_UP:
            return "RED_POINT_GREEND_UP";
    }
    return "";
}

// An id that is not in the map and an id whose widget has been destroyed both give null, so
// callers need no separate test for a stale handle.
template <class Map>
UISingleRedPoint* Live(const Map& _kMap, std::int32_t _iID) {
    const auto it = _kMap.find(_iID);
    return it == _kMap.end() ? nullptr : it->second.Get();
}

}  // namespace

RedPointSystem::~RedPointSystem() {
    TakeOut();
}

void RedPointSystem::Awake() {
    Instance = this;
    AddRegeistID<E_LoadDataFinished>([this](E_LoadDataFinished) { OnInitMyRedPointDataEvent(); });
    AddRegeistID<E_SetSingelRedPoint2Hoster>(
        [this](E_SetSingelRedPoint2Hoster e) { OnRecvSetSingleRedPoint(e); });
    AddRegeistID<E_AchieveRedPoint>([this](E_AchieveRedPoint e) { OnRecvAchieveRedPoint(e); });
}

void RedPointSystem::Start() {
    StartFinished = true;
}

void RedPointSystem::OnDestroy() {
    TakeOut();
    EventRegeisterWrapMono<RedPointSystem>::OnDestroy();
}

// Called by both OnDestroy and the destructor, so it must bear a second run. Killing the sequence
// keeps its callback, which captures this, from running after the object is gone. The Instance
// test leaves another manager's registration in place.
void RedPointSystem::TakeOut() {
    announce_.Kill(false);
    if (Instance == this) {
        Instance = nullptr;
    }
}

bool RedPointSystem::IfExistActivatedRedPoint(std::int32_t id) const {
    return Live(kActivatedRedPoints, id) != nullptr;
}

bool RedPointSystem::IfInactivationRedPoint(std::int32_t id) const {
    return Live(kInactivationRedPoints, id) != nullptr;
}

bool RedPointSystem::IfCurrentRedPiontFinshed(std::int32_t id) const {
    const cAllRedPointSaveData* section = LoadedSection();
    const auto record = section ? section->FindSingleRedPointData(id) : nullptr;
    return !record || record->Finished();
}

void RedPointSystem::RemoveActivatedRedPoint(std::int32_t id) {
    kActivatedRedPoints.erase(id);
}

// Rebuilt on each call into a member, so the contents behind the returned reference change with
// the next call. Without a loaded save the list is empty.
const std::vector<std::int32_t>& RedPointSystem::AllActivatedButNotAchieved() {
    kAllActivatedButNotAchieved.clear();
    if (const auto* records = AllRedPointSavedData()) {
        for (const auto& record : *records) {
            if (record && record->Activated() && !record->Finished()) {
                kAllActivatedButNotAchieved.push_back(record->iID);
            }
        }
    }
    return kAllActivatedButNotAchieved;
}

// Keeps its own copy, which a later call of AllActivatedButNotAchieved does not touch; this call
// refreshes both lists.
const std::vector<std::int32_t>& RedPointSystem::AllActivatedButNotAchievedEM() {
    kAllActivatedButNotAchievedEM = AllActivatedButNotAchieved();
    return kAllActivatedButNotAchievedEM;
}

const std::vector<std::shared_ptr<cRedPointSaveDataUnit>>* RedPointSystem::AllRedPointSavedData() const {
    const cAllRedPointSaveData* section = LoadedSection();
    return section && section->kMyAllRedPoints ? &*section->kMyAllRedPoints : nullptr;
}

const cRedPointIniDataUnit* RedPointSystem::FindIniData(std::int32_t id) const {
    for (const auto& entry : kMyIniData) {
        if (entry.iID == id) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<std::string> RedPointSystem::GetPrefabNameByRedPointType(RED_POINT_TYPE type) const {
    for (const auto& entry : kMyTypeData) {
        if (entry.redPointType == type) {
            return entry.kPrefabName;
        }
    }
    return std::nullopt;
}

void RedPointSystem::OnInitMyRedPointDataEvent() {
    cAllRedPointSaveData* section = LoadedSection();
    if (!section) {
        engine::Log::Error("OnInitMyRedPointDataEvent: 存档未加载");
        return;
    }
    // Only configured ids keep a record: one per entry, the saved one or a new idle one.
    std::vector<std::shared_ptr<cRedPointSaveDataUnit>> kept;
    kept.reserve(kMyIniData.size());
    for (const auto& entry : kMyIniData) {
        auto record = section->FindSingleRedPointData(entry.iID);
        // A saved record is carried over as the same object, so its activated and finished state
        // survives the reset.
        kept.push_back(record ? record : std::make_shared<cRedPointSaveDataUnit>(entry.iID));
    }
    section->ResetAllRedPoints(std::move(kept));
    // A second load within the delay replaces the pending announcement, so the two loads lead to
    // one.
    announce_.Kill(false);
    announce_ =
        UT_Helper::SequenceSingleOP([this] { AnnounceActivatedButNotAchieved(); }, kAnnounceDelay, this);
}

void RedPointSystem::AnnounceActivatedButNotAchieved() {
    // A load can end before Start has run. The test then repeats every 0.1 s: first at 1.125 s
    // after the load, next at about 1.225 s, and so on.
    if (!StartFinished) {
        announce_ =
            UT_Helper::SequenceSingleOP([this] { AnnounceActivatedButNotAchieved(); }, kAnnounceRetry, this);
        return;
    }
    announce_ = {};
    EventManager::Call(E_AnnounceActivatedButNotAchievedRedPoint(AllActivatedButNotAchieved()));
}

bool RedPointSystem::ActivatePersistent(std::int32_t id) {
    if (!FindIniData(id)) {
        engine::Log::Error("OnRecvSetSingleRedPoint 2-1");
        return false;
    }
    // LoadedSection needs no null test here because OnRecvSetSingleRedPoint has already passed
    // SaveReady. Configured ids get their records in OnInitMyRedPointDataEvent, so a request that
    // comes before it may find none.
    const auto record = LoadedSection()->FindSingleRedPointData(id);
    if (!record) {
        engine::Log::Error("OnRecvSetSingleRedPoint 3");
        return false;
    }
    record->ActivateSelf();
    SaveAtNextChance();
    return true;
}

void RedPointSystem::OnRecvSetSingleRedPoint(const E_SetSingelRedPoint2Hoster& e) {
    if (!SaveReady("OnRecvSetSingleRedPoint")) {
        return;
    }
    // The saved state goes first, so a persistent badge keeps its mark even when the steps below
    // stop early for want of a parent or a template.
    if (e.kSave && !ActivatePersistent(e.iRedPointID)) {
        return;
    }
    if (IfExistActivatedRedPoint(e.iRedPointID)) {
        return;
    }
    // A hidden widget is shown again where it hangs; the parent, place, offset and look of this
    // request are not applied.
    if (UISingleRedPoint* hidden = Live(kInactivationRedPoints, e.iRedPointID)) {
        hidden->ChengeRedPointAchieved(true);
        kActivatedRedPoints[e.iRedPointID] = hidden;
        kInactivationRedPoints.erase(e.iRedPointID);
        return;
    }
    // A parent that has gone would leave the widget loose at the root of the scene.
    if (!e.kRedPointParent) {
        engine::Log::Error("OnRecvSetSingleRedPoint: 红点父节点已不存在 " + std::to_string(e.iRedPointID));
        return;
    }
    const std::optional<std::string> prefab = GetPrefabNameByRedPointType(e.redPointType);
    if (!prefab || prefab->empty()) {
        engine::Log::Error(std::string("红点类型配置错误，没找到当前类型的配置：") +
                           std::string(LookName(e.redPointType)));
        return;
    }
    if (UISingleRedPoint* made = UISingleRedPoint::CreateSingleRedPoint(
            e.iRedPointID, e.kRedPointParent.Get(), e.kPosSet, e.kPosOffDlt, *prefab)) {
        kActivatedRedPoints[e.iRedPointID] = made;
        // A stale handle can remain here from a widget destroyed while hidden; erasing it keeps
        // the id in one map only.
        kInactivationRedPoints.erase(e.iRedPointID);
    }
}

void RedPointSystem::HideShown(std::int32_t id) {
    const auto it = kActivatedRedPoints.find(id);
    if (it == kActivatedRedPoints.end()) {
        return;
    }
    // A widget that went with its screen is dropped from both maps' reach, as there is nothing
    // left to show again.
    if (UISingleRedPoint* widget = it->second.Get()) {
        widget->ChengeRedPointAchieved(false);
        kInactivationRedPoints[id] = it->second;
    }
    kActivatedRedPoints.erase(it);
}

void RedPointSystem::OnRecvAchieveRedPoint(const E_AchieveRedPoint& e) {
    if (!SaveReady("OnRecvAchieveRedPoint")) {
        return;
    }
    const cAllRedPointSaveData* section = LoadedSection();
    bool changed = false;
    // Only an active, unfinished record changes, so a repeated achievement or an idle badge asks
    // for no save.
    const auto finish = [&changed](const std::shared_ptr<cRedPointSaveDataUnit>& record) {
        if (record && record->Activated() && !record->Finished()) {
            record->FinishSelf();
            changed = true;
        }
    };
    if (!e.bAllActivated) {
        if (!e.kRedPointID) {
            return;
        }
        for (std::int32_t id : *e.kRedPointID) {
            // The widget is hidden whether or not the id has a saved record; finish passes over a
            // null one.
            HideShown(id);
            finish(section->FindSingleRedPointData(id));
        }
    } else if (section->kMyAllRedPoints) {
        for (const auto& record : *section->kMyAllRedPoints) {
            if (record) {
                HideShown(record->iID);
                finish(record);
            }
        }
    }
    if (changed) {
        SaveAtNextChance();
    }
}
