// The end of a run in chapter 0 through the real frame loop: the blind box shows the run's prizes and
// pays them into the save once, the settlement records and shows the level reached, the gold and the
// prizes merged by kind, and its buttons go back to the lobby or replay the chapter for its stamina.
#include "core/data/ChapterRecords.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/CBreakThroughModeData.h"
#include "core/data/save/CurrencyUnitData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/foundation/ui/UITipsBubblePanel.h"
#include "engine/core/Engine.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "meta/economy/GamePhy_PowerSystem.h"
#include "meta/firstpass/GameFristPassManager.h"
#include "screens/inlevel/UIGameFinishOpenBindBox.h"
#include "screens/inlevel/UIGameFinishSettlemetPanal.h"
#include "tests/screens/inlevel/InLevelScreensFixture.h"

#include <numeric>

namespace {

using namespace EventDefine;

constexpr const char* kBox = "UIGameOpenBlindBox";
constexpr const char* kSettlement = "UIGameFinish";
constexpr std::int32_t kBlindBoxId = 201;  // the chapter's authored box: gold prizes only

// A test calls Enter, then PickUp if the run should have earned something, then Finish. The event
// handlers count only what is sent after Enter has registered them.
class RunEnd : public InLevelScreens {
protected:
    void Enter() {
        ASSERT_NO_FATAL_FAILURE(Boot());
        ASSERT_TRUE(StepUntilTheMapIsLoaded());
        // The screens equip the default gun of a new save a moment after the map.
        ASSERT_TRUE(StepUntil(*rt, 3.0, [this] { return !gunPicks.empty(); }));
        rt->Step();
        // The tests use both managers without checking them, so a missing one has to stop the test
        // here.
        ASSERT_NE(LevelItemDropsManager::KInstance, nullptr);
        ASSERT_NE(SceneGenEnemyStateRunningBase::Instance(), nullptr);
        On<E_TipsBubbleShow>([this](E_TipsBubbleShow e) { tips.push_back(e.tipType); });
        On<E_UIGameFinishSettmentDisplayEvent>(
            [this](E_UIGameFinishSettmentDisplayEvent) { ++settlementCalls; });
    }
    // Picks up gold twice and `_iBoxes` blind boxes, as the character's pickups do.
    void PickUp(int _iBoxes) {
        LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
        // Both pickups go into the single gold record and not into the prize list, which is why
        // the count at the end expects the boxes alone.
        for (int i = 0; i < 2; ++i) {
            auto gold = std::make_shared<DropItemBase>();
            gold->dropItemId = 1;
            gold->dropItemNum = 2;
            gold->dropItemIconName = "Icon_Gold";
            gold->dropItemType = MAIN_BASE_PROP::GOLD;
            drops->OnPickedItem(gold);
        }
        // Each box adds exactly one prize to the list. The final assertion compares the whole list
        // with _iBoxes, so the method fits a run that has no prizes yet.
        for (int i = 0; i < _iBoxes; ++i) {
            auto box = std::make_shared<DropItemBase>();
            box->dropItemId = kBlindBoxId;
            box->dropItemNum = 1;
            box->dropItemType = MAIN_BASE_PROP::BLINDBOX;
            drops->OnPickedItem(box);
        }
        ASSERT_EQ(static_cast<int>(drops->PlayerGetDropBases.size()), _iBoxes);
    }
    // The gold the run is worth: what was picked up plus the gold prizes.
    static std::int32_t RunGold() {
        const LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
        // The gold record may be null when no gold was picked up, and then counts as zero.
        std::int32_t gold = drops->EnemyDropBase_Gold ? drops->EnemyDropBase_Gold->dropItemNum : 0;
        for (const auto& prize : drops->PlayerGetDropBases) {
            // Adds the amount of every prize whatever its kind, so the sum is right only while all
            // prizes are gold.
            gold += prize ? prize->dropItemNum : 0;
        }
        return gold;
    }
    static std::int32_t SavedGold() { return SaveLoadData::kInstance->MyGameSaveData()->PlayerGoldsNum(); }
    // Fetches the record of chapter 0 from the save, through which tests both read the best level
    // and set it beforehand.
    static std::shared_ptr<CChapterPlayingRecord> Record() { return CChapterUnit::SavedChapterRecord(0); }
    // Ends the run as the wave spawner does, the character having reached 0-based level `_iLevel`.
    void Finish(bool _bPassed, std::int32_t _iLevel) {
        // The index has to be in place before the event, because the settlement takes the level
        // reached from it. Index 1 is shown as level 2.
        SceneGenEnemyStateRunningBase::Instance()->iCurrentIndex = _iLevel;
        EventManager::Call(E_GameFinishDisplayEvent(_bPassed));
        rt->Step();
    }
    static int ShownChildren(const std::string& _kPath) {
        int n = 0;
        // Counts direct children by their own flag, so the result does not depend on whether the
        // panel itself is open. Tests rely on this after a panel has closed.
        for (engine::Transform* child : Panel(_kPath)->transform()->Children()) {
            n += child->gameObject()->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    bool StepUntilTheSettlement(double _fSeconds) {
        return StepUntil(*rt, _fSeconds, [] { return Shown(kSettlement); });
    }
    template <class E, class F>
    void On(F _kHandler) {
        // Keeps the id that Register returns, since that is what TearDown needs to remove the
        // handler.
        hooks.push_back(EventManager::Register<E>(std::move(_kHandler)));
    }
    void TearDown() override {
        // The handlers capture this fixture, so one left registered would be called on a destroyed
        // object in a later test.
        for (const std::uint64_t id : hooks) {
            EventManager::Remove(id);
        }
        InLevelScreens::TearDown();
    }

    std::vector<TIPS_BUBBLE_TYPE> tips;
    int settlementCalls = 0;
    std::vector<std::uint64_t> hooks;
};

TEST_F(RunEnd, shouldPayThePrizesOnceRecordTheBestLevelAndReturnToTheLobby) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(PickUp(3));
    // The saved gold and the run's worth are both read before the finish, because the box pays as
    // soon as it opens.
    const std::int32_t before = SavedGold();
    const std::int32_t won = RunGold();
    const std::int32_t levels = LevelSettingManager::KInstance->GetCurrentChapterLevelCount();
    ASSERT_GT(levels, 0);
    // A new save holds -1, meaning no result yet, so any level reached counts as a record.
    ASSERT_EQ(Record()->iFinishedLevel, -1);

    // The index runs one past the last level. With three levels, index 3 would read as level 4,
    // but the text stops at 3 while the record keeps the index 3.
    Finish(true, levels);
    ASSERT_TRUE(Shown(kBox));
    EXPECT_EQ(ShownChildren("UIGameOpenBlindBox/ItemListView/ItemListPanel"), 3) << "a cell per prize";
    EXPECT_EQ(SavedGold(), before + won) << "paid the moment the box opens";
    // Sent while the box is still open, where a repeated payment would show at once in the saved
    // gold.
    EventManager::Call(E_GameFinishDisplayEvent(true));
    rt->Step();
    EXPECT_EQ(SavedGold(), before + won) << "a second finish pays nothing";

    ASSERT_TRUE(StepUntilTheSettlement(3.0));
    // The count of landed prizes can still be read after the box has closed.
    EXPECT_EQ(UIGameFinishOpenBindBox::Instance()->LandedCount(), 3) << "every prize flew into its cell";
    EXPECT_FALSE(Shown(kBox));
    EXPECT_EQ(TextAt("UIGameFinish/Panel/Title"), "恭喜通关");
    EXPECT_EQ(TextAt("UIGameFinish/Panel/LevelText"), "第" + std::to_string(levels) + "关")
        << "never past the count";
    EXPECT_TRUE(Panel("UIGameFinish/Panel/NewRecord")->ActiveSelf());
    EXPECT_EQ(Record()->iFinishedLevel, levels) << "the best level is in the save's chapter record";
    // The colour in the tag is the FFCC33 that the ColorHex test at the end works out.
    EXPECT_EQ(TextAt("UIGameFinish/Panel/BeatText"), "你击败了<color=#FFCC33>99%</color>的干饭人");
    // The price shown here is the amount the replay test sees taken from the stamina.
    EXPECT_EQ(TextAt("UIGameFinish/Panel/AgainButton/PowerText"), "-2");
    // Three gold prizes and the picked-up gold share one cell, whose count is the whole sum won.
    EXPECT_EQ(ShownChildren("UIGameFinish/Panel/ItemListPanel"), 1) << "the gold prizes joined the gold cell";
    EXPECT_EQ(TextAt("UIGameFinish/Panel/ItemListPanel/Item0/Count"), "x" + std::to_string(won));

    // A finish event while the settlement shows is ignored: no blind box, nothing paid.
    const int calls = settlementCalls;
    EventManager::Call(E_GameFinishDisplayEvent(true));
    // The wait gives a delayed reaction to the event time to appear before the checks.
    StepFor(0.5);
    EXPECT_FALSE(Shown(kBox));
    EXPECT_EQ(settlementCalls, calls);
    EXPECT_EQ(SavedGold(), before + won);
    EXPECT_TRUE(Shown(kSettlement));

    ASSERT_TRUE(Press("UIGameFinish/Panel/ReturnButton"));
    EXPECT_FALSE(Shown(kSettlement));
    // Leaving also hides the prize cells, so they are not left over for the next settlement.
    EXPECT_EQ(ShownChildren("UIGameFinish/Panel/ItemListPanel"), 0);
    ASSERT_TRUE(StepUntil(*rt, 5.0, [] { return GameSceneManager::kInstance->CurrentSceneIndex == 2; }))
        << "the middle lobby scene";
    EXPECT_TRUE(GameSceneManager::kInstance->CurrentInLobbyScene());
    // The lobby pays the chapter's first-pass rewards on top.
    std::int32_t firstPassGold = 0;
    // The rewards may be absent, in which case an empty list makes the sum zero. Only gold rewards
    // are added, because the check below looks at the saved gold alone.
    const auto paid = GameFristPassManager::KInstancs->GetFristRewardUnitDicByChapterId(0);
    for (const FristRewardUnit& unit : paid.value_or(std::vector<FristRewardUnit>{})) {
        const bool gold = unit.fristRewardType == PublicConstTypes::FRIST_REWARD_TYPE::REWARD_TYPE_GOLD;
        firstPassGold += gold ? unit.rewardNum : 0;
    }
    EXPECT_EQ(SavedGold(), before + won + firstPassGold);
    EXPECT_EQ(LevelItemDropsManager::KInstance, nullptr) << "the chapter's drops manager went with its scene";
}

TEST_F(RunEnd, shouldReplayTheChapterForItsStamina) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(PickUp(1));
    Finish(true, 1);
    ASSERT_TRUE(StepUntilTheSettlement(3.0));
    GamePhy_PowerSystem* power = GamePhy_PowerSystem::KInstance;
    ASSERT_NE(power, nullptr);
    const std::int32_t stamina = power->CurrentPhy_Power();
    // Kept only for comparison with the manager of the reloaded scene. It is not dereferenced
    // after the replay, when the old object may be gone.
    const UIGameInsideManager* first = UIGameInsideManager::kInstance;

    ASSERT_TRUE(Press("UIGameFinish/Panel/AgainButton"));
    EXPECT_EQ(power->CurrentPhy_Power(), stamina - 2);
    EXPECT_FALSE(Shown(kSettlement));
    // Already empty right after the press, before the chapter has been loaded again.
    EXPECT_TRUE(LevelItemDropsManager::KInstance->PlayerGetDropBases.empty())
        << "the run's records are cleared";
    // The scene index alone proves nothing, since it is 3 before the reload as well. A manager
    // that exists and differs from the first shows that the scene was really built anew.
    ASSERT_TRUE(StepUntil(*rt, 5.0, [first] {
        return UIGameInsideManager::kInstance && UIGameInsideManager::kInstance != first &&
               GameSceneManager::kInstance->CurrentSceneIndex == 3;
    })) << "chapter 0 loaded again";
    EXPECT_TRUE(tips.empty());
}

TEST_F(RunEnd, shouldStayOnTheSettlementWithTheStaminaTipWhenShort) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    Finish(true, 1);
    ASSERT_TRUE(StepUntilTheSettlement(3.0));
    GamePhy_PowerSystem* power = GamePhy_PowerSystem::KInstance;
    // One below the price of 2, so the replay must be refused.
    power->CurrnentPhy_PowerUnitData->CurrentPhy_Power = 1;
    power->CurrnentPhy_PowerUnitData->lastReplyTime = GamePhy_PowerSystem::NowTime();
    ASSERT_TRUE(Press("UIGameFinish/Panel/AgainButton"));
    EXPECT_TRUE(Shown(kSettlement));
    // Comparing the whole list also rules out a second tip.
    EXPECT_EQ(tips, std::vector<TIPS_BUBBLE_TYPE>{TIPS_BUBBLE_TYPE::TIPE_TYPE_PHY_POWER_SHORT});
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "体力不足无法进入"));
    // Chapter 0 is scene 3, so an unchanged index means neither a reload nor a return to the lobby
    // took place.
    EXPECT_EQ(GameSceneManager::kInstance->CurrentSceneIndex, 3);
}

// Each run reaches index 1: a saved best of -1 is beaten by it, a saved best of 4 is not.
struct FailCase {
    const char* name;
    std::int32_t savedBest;  // the chapter's best level before the run
    bool newRecord;
};

class FailedRun : public RunEnd, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailedRun, shouldShowTheLevelReachedAndTheRecordSignOnlyWhenBeaten) {
    const FailCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Enter());
    // Written after Enter, when the save is loaded, and before Finish, which compares the result
    // with it.
    Record()->iFinishedLevel = c.savedBest;
    Finish(false, 1);
    ASSERT_TRUE(StepUntilTheSettlement(1.0)) << "no prizes: on to the settlement after a moment";
    EXPECT_EQ(TextAt("UIGameFinish/Panel/Title"), "挑战失败");
    EXPECT_EQ(TextAt("UIGameFinish/Panel/LevelText"), "第2关");
    EXPECT_EQ(Panel("UIGameFinish/Panel/NewRecord")->ActiveSelf(), c.newRecord);
    // A worse run never lowers the record: a saved 4 stays 4, while -1 becomes 1.
    EXPECT_EQ(Record()->iFinishedLevel, std::max(c.savedBest, 1));
    EXPECT_EQ(ShownChildren("UIGameOpenBlindBox/ItemListView/ItemListPanel"), 0);
    EXPECT_EQ(ShownChildren("UIGameFinish/Panel/ItemListPanel"), 0);
}

INSTANTIATE_TEST_SUITE_P(Records, FailedRun,
                         ::testing::ValuesIn(std::vector<FailCase>{{"firstResult", -1, true},
                                                                   {"notBeaten", 4, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunEnd, shouldGoOnToTheSettlementWithoutADropsManager) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    engine::Destroy(LevelItemDropsManager::KInstance->gameObject());
    // The destruction takes effect during this frame; the assertion below makes sure that the
    // manager is gone before the run ends.
    rt->Step();
    ASSERT_EQ(LevelItemDropsManager::KInstance, nullptr);
    Finish(true, 1);
    // The box still opens, and with no prizes to show it gives way to the settlement within a
    // second.
    EXPECT_TRUE(Shown(kBox));
    ASSERT_TRUE(StepUntilTheSettlement(1.0));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "没有物品掉落管理器"));
    EXPECT_EQ(ShownChildren("UIGameFinish/Panel/ItemListPanel"), 0);
    ASSERT_TRUE(Press("UIGameFinish/Panel/ReturnButton"));
    EXPECT_TRUE(StepUntil(*rt, 5.0, [] { return GameSceneManager::kInstance->CurrentInLobbyScene(); }))
        << GameSceneManager::kInstance->CurrentSceneIndex << [this] {
               // gtest evaluates the streamed message only when the check fails, so the log is
               // gathered just for that case.
               std::string all;
               for (const auto& l : log->Lines())
                   all += l.text + "\n";
               return all;
           }();
}

// Eleven prizes: the two visible rows fill, the grid grows by three clones of the first cell, scrolls
// to its bottom and the last three land in the lower row. A skip while one flies lands it at once.
TEST_F(RunEnd, shouldGrowAndScrollTheGridForElevenPrizesAndLandAFlyingPrizeOnSkip) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(PickUp(11));
    Finish(true, 1);
    // The clones are numbered from 0, so finding number 2 shows that three were made: 8 cells and
    // 3 clones hold the 11 prizes. They exist from the start but are not yet active.
    ASSERT_NE(Panel("UIGameOpenBlindBox/ItemListView/ItemListPanel/Cell0new2"), nullptr);
    EXPECT_EQ(ShownChildren("UIGameOpenBlindBox/ItemListView/ItemListPanel"), 8) << "the first eight cells";
    UIGameFinishOpenBindBox* box = UIGameFinishOpenBindBox::Instance();
    // The ninth prize belongs to the first clone, so it can land only after the grid has grown and
    // scrolled.
    ASSERT_TRUE(StepUntil(*rt, 6.0, [box] { return box->LandedCount() == 9; }));
    EXPECT_EQ(ShownChildren("UIGameOpenBlindBox/ItemListView/ItemListPanel"), 11);
    EXPECT_NEAR(box->itemListView->VerticalNormalizedPosition(), 0.0f, 1e-3f) << "scrolled to the bottom";
    EXPECT_FALSE(box->itemListView->Vertical()) << "no scrolling by hand during the reveal";

    // Long enough for the tenth prize to take off but not to land.
    StepFor(0.2);
    ASSERT_TRUE(Press("UIGameOpenBlindBox/JumpButton"));
    EXPECT_TRUE(Shown(kSettlement)) << "the skip opens the settlement at once";
    // The skip lands only the prize in flight, taking the count from 9 to 10; the eleventh is not
    // counted.
    EXPECT_EQ(box->LandedCount(), 10);
    // It sits in its own cell, which the scroll has brought to that slot.
    engine::Transform* tenth =
        Panel("UIGameOpenBlindBox/ItemListView/ItemListPanel/Cell0new1/DrpoItem")->transform();
    // A local position of zero and a scale of 1 mean that the prize rests in its cell, with
    // nothing left over from the interrupted flight.
    EXPECT_NEAR(tenth->LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(tenth->LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(tenth->LocalScale().x, 1.0f, 1e-3f);
    // Scrolling by hand is blocked only during the reveal and is given back by the skip.
    EXPECT_TRUE(box->itemListView->Vertical());
}

TEST_F(RunEnd, shouldMergePrizesOfOneKindIntoOneCellAfterTheGold) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    // Picks up gold only and confirms that the prize list is empty, so the fragments added below
    // are its whole content.
    ASSERT_NO_FATAL_FAILURE(PickUp(0));
    LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
    // The fragments go straight into the list, past the blind boxes. They share one id and one
    // type, so they merge into one cell with 2 + 3 + 1 = 6.
    for (const std::int32_t n : {2, 3, 1}) {
        auto fragment = std::make_shared<DropItemInBlindBox>();
        fragment->dropItemId = 3001;
        fragment->dropItemPropType = DROPITEM_PROP_TYPE::D_TYPE_EQ_TATTER;
        fragment->dropItemNum = n;
        fragment->dropItemIconName = "Icon_GoldPile";
        drops->PlayerGetDropBases.push_back(fragment);
    }
    Finish(true, 1);
    ASSERT_TRUE(StepUntilTheSettlement(3.0));
    // One cell for the gold, Item0, and one for the merged fragments, Item1.
    EXPECT_EQ(ShownChildren("UIGameFinish/Panel/ItemListPanel"), 2);
    EXPECT_EQ(TextAt("UIGameFinish/Panel/ItemListPanel/Item1/Count"), "x6");
    EXPECT_EQ(Panel("UIGameFinish/Panel/ItemListPanel/Item1/Icon")->GetComponent<engine::Image>()->Sprite(),
              "Icon_GoldPile");
}

TEST(SettlementPanel, shouldWriteTheBoastColourAsSixUpperCaseHexDigits) {
    // Each channel is scaled to 255: 1.0 gives 255 or FF, 0.8 gives 204 or CC, 0.2 gives 51 or 33.
    // Alpha is not written.
    EXPECT_EQ(UIGameFinishSettlemetPanal::ColorHex({1.0f, 0.8f, 0.2f, 1.0f}), "FFCC33");
    // A channel above 1 is held at FF and a zero is padded to two digits, so the result always
    // keeps six.
    EXPECT_EQ(UIGameFinishSettlemetPanal::ColorHex({0.0f, 0.0f, 1.5f, 0.5f}), "0000FF");
}

}  // namespace
