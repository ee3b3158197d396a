// A loaded save layer, the badge manager configured with two persistent ids and the shipped widget
// templates, and two UI rectangles to hang badges on: what the badge tests share.
#pragma once

#include "app/RegisterGameComponents.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/RectTransform.h"
#include "meta/redpoint/RedPointSystem.h"
#include "meta/redpoint/UISingleRedPoint.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/meta/redpoint/BadgeWidgets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace redpoint_test {

using EventDefine::SetSingelRedPoint2Hoster_POS;

// Builds a runtime with a save component, the badge manager and two parents, and lets tests drive
// the manager through events. What a test reads back is the widgets under a parent, the records in
// the save section and the id lists the manager announced. Load comes before any request that is
// meant to succeed, as the manager turns requests down until a save is loaded. Tear-down takes the
// listener out first and then ends the runtime.
inline constexpr std::int32_t kTabBadge = 101;    // configured: persistent
inline constexpr std::int32_t kOtherBadge = 102;  // configured: persistent
inline constexpr std::int32_t kLooseBadge = 401;  // not configured

class RedPointFixture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        RegisterGameComponents();
        rt_ = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0);
        save_ = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
        save_->fAutoSaveTimePause = 1000.0f;  // only the requests save
        badges_ = engine::GameObject::Create("RedPointSystem")->AddComponent<RedPointSystem>();
        // Just these two looks have a template; the test of a look without one counts on
        // RED_POINT_RED being absent here.
        badges_->kMyTypeData = {{RED_POINT_TYPE::RED_POINT_DEFFULTE, "SingleRedPoint"},
                                {RED_POINT_TYPE::RED_POINT_GREEND_UP, "GreenUpRedPoint"}};
        // The tests expect the records in this order, 101 before 102, in the save list and in the
        // announcement.
        badges_->kMyIniData = {{kTabBadge, "页签"}, {kOtherBadge, "另一个页签"}};
        parentA_ = MakeParent("ParentA");
        parentB_ = MakeParent("ParentB");
        listener_ = EventManager::Register<EventDefine::E_AnnounceActivatedButNotAchievedRedPoint>(
            [this](EventDefine::E_AnnounceActivatedButNotAchievedRedPoint e) {
                // Copies the ids out of the event's shared list, one entry for each announcement,
                // so that an announcement with no ids still counts.
                announced_.push_back(*e.kAllActivatedButNotAchievedRedPoints);
            });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        EventManager::Remove(listener_);
        rt_.reset();
        SaveDirFixture::TearDown();
    }

    static engine::RectTransform* MakeParent(const char* name) {
        auto* rect = engine::GameObject::Create(name)->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({100.0f, 60.0f});
        return rect;
    }
    // Loads a new save and lets the load's announcement pass.
    void Load() {
        save_->LoadGameSaveData();
        rt_->RunFor(1.5);
        // Otherwise the load's own list would stand in front of the one a test waits for.
        announced_.clear();
    }
    // The event is handled before the call returns, so a test can check the widgets right after
    // it. With the defaults the badge sits at the upper right with no offset.
    static void Request(
        std::int32_t id, engine::RectTransform* parent, bool persistent,
        RED_POINT_TYPE look = RED_POINT_TYPE::RED_POINT_DEFFULTE,
        SetSingelRedPoint2Hoster_POS pos = SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_UPRIGHT,
        engine::Vec2 offset = {0.0f, 0.0f}) {
        EventManager::Call(EventDefine::E_SetSingelRedPoint2Hoster(
            id, engine::Ref<engine::RectTransform>(parent), pos, offset, persistent, look));
    }
    static void Achieve(std::vector<std::int32_t> ids) {
        EventManager::Call(EventDefine::E_AchieveRedPoint(
            std::make_shared<std::vector<std::int32_t>>(std::move(ids)), false));
    }
    // The badge widgets hanging on the parent, shown or not.
    static std::vector<UISingleRedPoint*> WidgetsOn(const engine::RectTransform* parent) {
        return redpoint_test::WidgetsOn(parent->transform());
    }
    // Dereferences both pointers unchecked, so it belongs after Load.
    cAllRedPointSaveData& Section() const { return *save_->MyGameSaveData()->kMyRedPointData; }
    // Null for an id that has no record, such as 401.
    std::shared_ptr<cRedPointSaveDataUnit> Record(std::int32_t id) const {
        return Section().FindSingleRedPointData(id);
    }
    // Saves written after a request has had time to come due.
    std::int32_t SavesAfterAWhile() {
        // A requested save is written only after a protection time; running half a second beyond
        // it lets a pending one finish. The result is a running total, so tests compare two
        // readings.
        rt_->RunFor(SaveLoadData::fProtect2PauseTimeLen + 0.5);
        return save_->iSaveTimes();
    }

    engine::FakeWallClock clock_{engine::DateTime::FromCivil({2026, 12, 28, 9, 0, 0, 0})};
    engine::LogCapture log_{false};
    std::unique_ptr<engine::HeadlessRuntime> rt_;
    SaveLoadData* save_ = nullptr;
    RedPointSystem* badges_ = nullptr;
    // Borrowed, not owned: the pointer dangles once a test has destroyed the parent's object.
    engine::RectTransform* parentA_ = nullptr;
    engine::RectTransform* parentB_ = nullptr;
    std::vector<std::vector<std::int32_t>> announced_;
    std::uint64_t listener_ = 0;
};

}  // namespace redpoint_test
