// The badge manager: requests and achievements of shown, hidden and persistent badges, the saved state
// it keeps and rebuilds at each load, its announcement, and widgets whose screen went.
#include "core/foundation/util/TimeSystemHelper.h"
#include "engine/core/Engine.h"
#include "tests/meta/redpoint/RedPointFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using redpoint_test::kLooseBadge;
using redpoint_test::kOtherBadge;
using redpoint_test::kTabBadge;
using redpoint_test::RedPointFixture;
using redpoint_test::SetSingelRedPoint2Hoster_POS;

// Sends requests and achievements as events and compares three views of the result: the manager's
// queries, the widgets on the parents and the saved records. An achievement hides a shown badge
// and a later request shows the same widget again, while a persistent badge also has its record
// finished and activated anew. Two tests leave the usual order on purpose, one by holding back the
// manager's start and one by sending events before the load. The parameterised cases at the end
// look at placement alone.
TEST_F(RedPointFixture, shouldShowAPersistentlyUnconfiguredIdOnlyWhenAskedWithoutSaving) {
    Load();
    // Asking for persistence with an id that is not configured is refused as a whole: an error, no
    // widget and no activation. The same id is accepted below without persistence.
    Request(kLooseBadge, parentA_, true);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "OnRecvSetSingleRedPoint 2-1"));
    EXPECT_TRUE(WidgetsOn(parentA_).empty());
    EXPECT_FALSE(badges_->IfExistActivatedRedPoint(kLooseBadge));

    Request(kLooseBadge, parentA_, false);
    ASSERT_EQ(WidgetsOn(parentA_).size(), 1u);
    EXPECT_EQ(WidgetsOn(parentA_)[0]->MyIniID, kLooseBadge);
    EXPECT_TRUE(badges_->IfExistActivatedRedPoint(kLooseBadge));
    EXPECT_EQ(Record(kLooseBadge), nullptr) << "only configured ids are saved";
}

TEST_F(RedPointFixture, shouldHideAndFinishOnTheFirstAchievementAndRequestNoSaveOnTheSecond) {
    Load();
    Request(kTabBadge, parentA_, true);
    // The request asks for a save of its own. Waiting for it here keeps it apart from the one save
    // the achievement must add.
    const std::int32_t afterRequest = SavesAfterAWhile();
    ASSERT_TRUE(Record(kTabBadge)->Activated());

    Achieve({kTabBadge});
    EXPECT_FALSE(badges_->IfExistActivatedRedPoint(kTabBadge));
    EXPECT_TRUE(badges_->IfInactivationRedPoint(kTabBadge));
    // The widget is hidden, not destroyed, so it is still found at index 0.
    EXPECT_FALSE(WidgetsOn(parentA_)[0]->gameObject()->ActiveSelf());
    EXPECT_TRUE(Record(kTabBadge)->Finished());
    EXPECT_FALSE(Record(kTabBadge)->Activated());
    const std::int32_t afterFirst = SavesAfterAWhile();
    EXPECT_EQ(afterFirst, afterRequest + 1);
    const std::int64_t finishedAt = Record(kTabBadge)->lFinisedTimeStamp;

    // With the clock a minute on, a stamp renewed by the second achievement would differ from the
    // one kept above.
    clock_.Advance(60);
    Achieve({kTabBadge});
    EXPECT_EQ(SavesAfterAWhile(), afterFirst) << "nothing changed: no save";
    EXPECT_EQ(Record(kTabBadge)->lFinisedTimeStamp, finishedAt);
}

TEST_F(RedPointFixture, shouldActivateAFinishedBadgeAgainAndShowItsOwnHiddenWidget) {
    Load();
    Request(kTabBadge, parentA_, true);
    UISingleRedPoint* first = WidgetsOn(parentA_).at(0);
    Achieve({kTabBadge});
    ASSERT_TRUE(Record(kTabBadge)->Finished());

    // Sets the second activation's stamp apart from the first one's.
    clock_.Advance(30);
    Request(kTabBadge, parentA_, true);
    EXPECT_TRUE(Record(kTabBadge)->Activated());
    // Activating again wipes the finishing stamp, so the record does not read as finished and
    // active at once.
    EXPECT_EQ(Record(kTabBadge)->lFinisedTimeStamp, 0);
    EXPECT_EQ(Record(kTabBadge)->lActivateTimeStamp, TimeSystemHelper::GetCurrentNowDateTime().Ticks());
    ASSERT_EQ(WidgetsOn(parentA_).size(), 1u) << "the hidden widget is shown again, no second one";
    EXPECT_EQ(WidgetsOn(parentA_)[0], first);
    EXPECT_TRUE(first->gameObject()->ActiveSelf());
    EXPECT_FALSE(badges_->IfInactivationRedPoint(kTabBadge));
}

TEST_F(RedPointFixture, shouldLeaveAShownBadgeWhereItIsWhenAskedAgainWithAnotherParent) {
    Load();
    Request(kLooseBadge, parentA_, false);
    // Parent, place and offset all differ from the first request, so whichever was applied would
    // show. The anchor has to stay at (1, 1), the upper right, and the position at (0, 0) instead
    // of (5, 5).
    Request(kLooseBadge, parentB_, false, RED_POINT_TYPE::RED_POINT_DEFFULTE,
            SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_DOWNLEFT, {5.0f, 5.0f});
    EXPECT_EQ(WidgetsOn(parentA_).size(), 1u);
    EXPECT_TRUE(WidgetsOn(parentB_).empty());
    const auto* rect = WidgetsOn(parentA_)[0]->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), engine::Vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vec2(0.0f, 0.0f));
}

TEST_F(RedPointFixture, shouldKeepOneRecordPerConfiguredIdAtEachLoad) {
    Load();
    Request(kTabBadge, parentA_, true);
    const std::int64_t activatedAt = Record(kTabBadge)->lActivateTimeStamp;
    // The list goes from 101, 102 to 101, 102, 999, and the erase at index 1 leaves 101, 999: one
    // id that is not configured and one configured id missing. The load has to drop the first and
    // add the second.
    Section().kMyAllRedPoints->push_back(std::make_shared<cRedPointSaveDataUnit>(999));
    Section().kMyAllRedPoints->erase(Section().kMyAllRedPoints->begin() + 1);  // kOtherBadge's record

    EventManager::Call(EventDefine::E_LoadDataFinished());  // as the next load of that save ends
    std::vector<std::int32_t> ids;
    for (const auto& record : *badges_->AllRedPointSavedData()) {
        ids.push_back(record->iID);
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{kTabBadge, kOtherBadge}));
    EXPECT_EQ(Record(kTabBadge)->lActivateTimeStamp, activatedAt) << "a saved record is kept as it was";
    EXPECT_FALSE(Record(kOtherBadge)->Activated()) << "a missing one comes back idle";
}

TEST_F(RedPointFixture, shouldAnnounceTheActiveBadgesInListOrderAfterTheLoad) {
    Load();
    // Requested in the reverse of the list order, so an announcement built in order of request
    // would give 102, 101 and fail.
    Request(kOtherBadge, parentA_, true);
    Request(kTabBadge, parentB_, true);
    EventManager::Call(EventDefine::E_LoadDataFinished());
    // The first run stops 0.05 s before the delay is over and the second ends 0.05 s after it. At
    // 60 frames a second each margin is three frames wide.
    rt_->RunFor(RedPointSystem::kAnnounceDelay - 0.05);
    EXPECT_TRUE(announced_.empty());
    rt_->RunFor(0.1);
    EXPECT_EQ(announced_, (std::vector<std::vector<std::int32_t>>{{kTabBadge, kOtherBadge}}));
}

TEST_F(RedPointFixture, shouldHoldTheAnnouncementUntilTheStartStepHasRun) {
    badges_->SetEnabled(false);  // woken, not started
    save_->LoadGameSaveData();
    // Twice as long as Load waits for the announcement, so the silence comes from the missing
    // start step and not from a short wait.
    rt_->RunFor(3.0);
    EXPECT_TRUE(announced_.empty());
    EXPECT_FALSE(badges_->StartFinished);

    badges_->SetEnabled(true);
    // Room for the 0.1 s and one more frame of about 0.017 s.
    rt_->RunFor(0.12);
    EXPECT_TRUE(badges_->StartFinished);
    // One announcement with an empty list, as no badge is active; this is not the same as no
    // announcement.
    EXPECT_EQ(announced_, (std::vector<std::vector<std::int32_t>>{{}})) << "within 0.1 s of the start";
}

TEST_F(RedPointFixture, shouldHandOutNoWidgetWhoseScreenWentAndMakeANewOneOnTheNextRequest) {
    Load();
    Request(kLooseBadge, parentA_, false);
    Request(kOtherBadge, parentA_, false);
    // Leaves one badge shown and one hidden, so the loss of the parent is tried on both kinds.
    Achieve({kOtherBadge});
    ASSERT_TRUE(badges_->IfInactivationRedPoint(kOtherBadge));
    // Index 0 is the widget of the first request. The reference turns empty when its widget goes,
    // which a raw pointer could not show.
    engine::Ref<UISingleRedPoint> old(WidgetsOn(parentA_).at(0));

    engine::Destroy(parentA_->gameObject());
    // The step lets the destruction take effect before the checks.
    rt_->Step();
    EXPECT_FALSE(old);
    EXPECT_FALSE(badges_->IfExistActivatedRedPoint(kLooseBadge));
    EXPECT_FALSE(badges_->IfInactivationRedPoint(kOtherBadge));

    Request(kLooseBadge, parentB_, false);
    Request(kOtherBadge, parentB_, false);
    EXPECT_EQ(WidgetsOn(parentB_).size(), 2u);
    EXPECT_TRUE(badges_->IfExistActivatedRedPoint(kLooseBadge));
    EXPECT_TRUE(badges_->IfExistActivatedRedPoint(kOtherBadge));
}

TEST_F(RedPointFixture, shouldChangeNothingBeforeTheSaveHasLoaded) {
    // There is no Load here, so both events meet a manager without save data and end in an error
    // each.
    Request(kTabBadge, parentA_, true);
    Achieve({kTabBadge});
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "OnRecvSetSingleRedPoint 2"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "OnRecvAchieveRedPoint 2"));
    EXPECT_TRUE(WidgetsOn(parentA_).empty());
    // Null instead of an empty list: before the load there is no list at all.
    EXPECT_EQ(badges_->AllRedPointSavedData(), nullptr);
}

TEST_F(RedPointFixture, shouldNameALookWithoutTemplateButStillActivateThePersistentRecord) {
    Load();
    // The missing template stops the widget but not the record, so the badge is active in the save
    // with nothing on the screen.
    Request(kTabBadge, parentA_, true, RED_POINT_TYPE::RED_POINT_RED);
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error, "红点类型配置错误，没找到当前类型的配置：RED_POINT_RED"));
    EXPECT_TRUE(WidgetsOn(parentA_).empty());
    EXPECT_TRUE(Record(kTabBadge)->Activated());
}

TEST_F(RedPointFixture, shouldMakeNoLooseWidgetForAParentThatHasGone) {
    Load();
    engine::Ref<engine::RectTransform> gone(parentA_);
    engine::Destroy(parentA_->gameObject());
    rt_->Step();
    // Sent by hand, because Request takes a raw pointer and parentA_ dangles by now; the reference
    // was taken while the parent lived and is empty here.
    EventManager::Call(EventDefine::E_SetSingelRedPoint2Hoster(
        kLooseBadge, gone, SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_UPRIGHT, {0.0f, 0.0f},
        false, RED_POINT_TYPE::RED_POINT_DEFFULTE));
    EXPECT_FALSE(badges_->IfExistActivatedRedPoint(kLooseBadge));
    // Searches the whole engine, as a widget made without a parent would not turn up under either
    // rectangle.
    EXPECT_TRUE(engine::Engine::Current().FindObjectsOfType<UISingleRedPoint>(false).empty());
}

// A place and the anchor expected for it, as fractions of the parent's size from its lower left
// corner. The name becomes the end of the test's name, so it has to be unique and free of spaces.
struct AnchorCase {
    const char* name;
    SetSingelRedPoint2Hoster_POS pos;
    engine::Vec2 anchor;
};

class RedPointAnchors : public RedPointFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RedPointAnchors, shouldAnchorTheWidgetAtThePlacesPointWithTheOffset) {
    const AnchorCase& c = GetParam();
    Load();
    // The offset has to arrive unchanged whatever the anchor is, and the green look shows that the
    // requested template is used and not the default one.
    Request(kLooseBadge, parentA_, false, RED_POINT_TYPE::RED_POINT_GREEND_UP, c.pos, {-10.0f, -17.0f});
    ASSERT_EQ(WidgetsOn(parentA_).size(), 1u);
    UISingleRedPoint* widget = WidgetsOn(parentA_)[0];
    const auto* rect = widget->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), c.anchor);
    EXPECT_EQ(rect->AnchorMax(), c.anchor);
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vec2(-10.0f, -17.0f));
    // The widget is the last child: with one child the index is 1 - 1 = 0.
    EXPECT_EQ(widget->transform()->GetSiblingIndex(),
              static_cast<int>(parentA_->transform()->Children().size()) - 1);
    EXPECT_EQ(widget->gameObject()->Name(), "GreenUpRedPoint(Clone)");
}

// The value 42 matches no place, so the widget keeps the anchor of its template, (1, 1). The upper
// right itself is checked by the test of the repeated request.
INSTANTIATE_TEST_SUITE_P(
    Cases, RedPointAnchors,
    ::testing::ValuesIn(std::vector<AnchorCase>{
        {"upLeft", SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_UPLEFT, {0.0f, 1.0f}},
        {"downRight", SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_DOWNRIGHT, {1.0f, 0.0f}},
        {"center", SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_CENTER, {0.5f, 0.5f}},
        {"downCenter", SetSingelRedPoint2Hoster_POS::SetSingelRedPoint2Hoster_POS_DOWNCENTER, {0.5f, 0.0f}},
        {"unknownKeepsTheTemplates", static_cast<SetSingelRedPoint2Hoster_POS>(42), {1.0f, 1.0f}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
