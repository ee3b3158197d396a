// The level drops: pack rolls and blind-box draws by weight under a fixed seed, what each kind of
// pickup is worth, the rogue skill's extra drop, and the settlement that pays a run into the save once.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Random.h"
#include "tests/game/combat/drops/DropsFixture.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace drops_test;
using EventDefine::E_OnGroundItemWouldBePickedByMainPlayer;

// With 20000 draws the standard deviation of a measured share is at most about 0.0035, so the
// tolerance of 0.02 used below is more than five times that.
constexpr int kDraws = 20000;

// Sends the pickup through the event instead of calling the manager, so the manager's own
// subscription is tested too. No item has to lie on the ground, and a null item can be sent the
// same way.
void Pick(const std::shared_ptr<DropItemBase>& _kItem) {
    EventManager::Call(E_OnGroundItemWouldBePickedByMainPlayer(_kItem));
}

// ---- Blind-box draws ----------------------------------------------------------------------------

struct DrawCase {
    // Becomes the suffix of the generated test name, so it has to be unique within the suite and
    // made of characters GoogleTest accepts there.
    const char* name;
    std::vector<std::int32_t> weights;
    // Matched to the weights by index, so both lists need the same length and order.
    std::vector<double> shares;  // expected share of each prize over many draws
};

class BlindBoxDraw : public DropsFixture, public ::testing::WithParamInterface<DrawCase> {};

// Each prize gets its index as its id, which lets the ids that come back be counted and compared
// directly with the weights and shares of the case.
TEST_P(BlindBoxDraw, shouldGiveEachPrizeItsWeightsShareAndAWeightOfZeroNothing) {
    std::vector<std::shared_ptr<DropItemInBlindBox>> prizes;
    for (std::size_t i = 0; i < GetParam().weights.size(); ++i) {
        prizes.push_back(
            Prize(DROPITEM_PROP_TYPE::D_TYPE_GOLD, static_cast<std::int32_t>(i), 1, GetParam().weights[i]));
    }
    LevelItemDropsManager* drops =
        Drops([&](LevelItemDropsManager& d) { d.blindBoxItemsList = {Box(201, prizes)}; });
    // Seeding after the manager has woken makes the series independent of any random numbers used
    // during setup.
    engine::Random::InitState(4242);
    std::map<std::int32_t, int> won;
    for (int i = 0; i < kDraws; ++i) {
        const auto prize = drops->GetOneBlindBoxDropItem(201);
        // Stops the test here, because the next line reads the prize's id.
        ASSERT_NE(prize, nullptr);
        ++won[prize->dropItemId];
    }
    for (std::size_t i = 0; i < GetParam().shares.size(); ++i) {
        const double share = static_cast<double>(won[static_cast<std::int32_t>(i)]) / kDraws;
        // A prize of zero weight is held to an exact count of zero. The tolerance of 0.02 would
        // let up to 400 wrong draws out of 20000 pass.
        if (GetParam().shares[i] == 0.0) {
            EXPECT_EQ(won[static_cast<std::int32_t>(i)], 0) << "prize " << i;
        } else {
            EXPECT_NEAR(share, GetParam().shares[i], 0.02) << "prize " << i;
        }
    }
}

// Weights 3, 0 and 1 add up to 4, which gives shares of 3/4, 0 and 1/4. The zero stands once at
// the front and once between two others, so a draw that lands on the edge of a neighbour's span
// must not fall to it.
INSTANTIATE_TEST_SUITE_P(Weights, BlindBoxDraw,
                         ::testing::ValuesIn(std::vector<DrawCase>{
                             {"evenPair", {1, 1}, {0.5, 0.5}},
                             {"zeroFirst", {0, 5}, {0.0, 1.0}},
                             {"zeroBetween", {3, 0, 1}, {0.75, 0.0, 0.25}},
                             {"uneven", {1, 3}, {0.25, 0.75}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropsFixture, shouldDrawTheSamePrizesAgainUnderTheSameSeed) {
    LevelItemDropsManager* drops = Drops([](LevelItemDropsManager& d) {
        d.blindBoxItemsList = {Box(201, {Prize(DROPITEM_PROP_TYPE::D_TYPE_GOLD, 0, 1, 2),
                                         Prize(DROPITEM_PROP_TYPE::D_TYPE_GOLD, 1, 1, 5)})};
    });
    // Reseeds at the start of each series, so the two calls compared below may run in either order
    // and still have to give the same 50 ids.
    const auto series = [&] {
        engine::Random::InitState(77);
        std::vector<std::int32_t> ids;
        for (int i = 0; i < 50; ++i) {
            ids.push_back(drops->GetOneBlindBoxDropItem(201)->dropItemId);
        }
        return ids;
    };
    EXPECT_EQ(series(), series());
}

// A draw can come back null for three reasons: no box has the id, the box holds no prizes, or its
// weights add up to zero. Callers have to check the result before they read it.
TEST_F(DropsFixture, shouldDrawNothingFromAnUnknownBoxAnEmptyOneOrOneOfOnlyZeroWeights) {
    LevelItemDropsManager* drops = Drops([](LevelItemDropsManager& d) {
        // The second box of id 202 holds a prize that could be won. If a later box replaced an
        // earlier one of the same id, the last draw below would return prize 9 instead of null.
        d.blindBoxItemsList = {Box(201, {}), Box(202, {Prize(DROPITEM_PROP_TYPE::D_TYPE_GOLD, 0, 1, 0)}),
                               Box(202, {Prize(DROPITEM_PROP_TYPE::D_TYPE_GOLD, 9, 1, 4)})};
    });
    EXPECT_EQ(drops->GetOneBlindBoxDropItem(999), nullptr);
    EXPECT_EQ(drops->GetOneBlindBoxDropItem(201), nullptr);
    // The second box of id 202 is skipped: the first keeps the id.
    EXPECT_EQ(drops->GetOneBlindBoxDropItem(202), nullptr);
}

// ---- Pack rolls --------------------------------------------------------------------------------------

TEST_F(DropsFixture, shouldDropAnEntryAboutAsOftenAsItsChance) {
    // RollDropItem is static and works on the entry alone, so no manager is built here. One seed
    // covers the three chances, which makes the later results depend on how many random numbers
    // the earlier rolls used.
    engine::Random::InitState(1234);
    for (const float chance : {0.0f, 30.0f, 100.0f}) {
        const auto entry = Entry(MAIN_BASE_PROP::GOLD, 1, 1, chance);
        int dropped = 0;
        for (int i = 0; i < kDraws; ++i) {
            dropped += LevelItemDropsManager::RollDropItem(*entry) ? 1 : 0;
        }
        // The chance is a percentage and the measured value a fraction, hence the division: 30
        // should give about 0.3, or some 6000 drops.
        EXPECT_NEAR(static_cast<double>(dropped) / kDraws, chance / 100.0, 0.02) << "chance " << chance;
    }
}

// Both packs carry id 101, and comparing the shared pointers shows which of them the lookup
// returned. An id nobody authored gives null.
TEST_F(DropsFixture, shouldFindPacksByIdWithTheFirstOfAnIdKept) {
    auto first = std::make_shared<EnemyDropItemPack>();
    first->dropItemPackId = 101;
    first->enemyDropItems = {Entry(MAIN_BASE_PROP::GOLD, 1, 2)};
    auto second = std::make_shared<EnemyDropItemPack>();
    second->dropItemPackId = 101;
    LevelItemDropsManager* drops = Drops([&](LevelItemDropsManager& d) {
        d.enemyDropItemPacks = {first, second};
    });
    EXPECT_EQ(drops->GetEnemyDropItemPackById(101), first);
    EXPECT_EQ(drops->GetEnemyDropItemPackById(102), nullptr);
}

// ---- Pickups -------------------------------------------------------------------------------------------

TEST_F(DropsFixture, shouldPayGoldAsCountTimesAFactorFromTheChaptersRangeAndAnnounceIt) {
    Drops([](LevelItemDropsManager& d) {
        // The other chapter's range is listed first on purpose. Choosing a range by position would
        // pay 3 × 100 = 300 per pickup instead of 24 or 27.
        d.chapterDropGoldFloatInits = {Range(kChapterId + 1, 100, 101), Range(kChapterId, 8, 10)};
    });
    engine::Random::InitState(5);
    // The factor is drawn anew for each pickup, and 200 of them give both possible factors ample
    // chance to appear.
    for (int i = 0; i < 200; ++i) {
        Pick(Entry(MAIN_BASE_PROP::GOLD, 1, 3));
    }
    ASSERT_EQ(golds.size(), 200u);
    std::map<std::int32_t, int> seen;
    std::int32_t total = 0;
    for (const std::int32_t g : golds) {
        ++seen[g];
        total += g;
    }
    // 3 × 8 or 3 × 9, both drawn; 10 (the bound) never.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[24], 0);
    EXPECT_GT(seen[27], 0);
    // The run's gold gathers in one record, whose number is the sum of the amounts announced so
    // far. Nothing is paid into the save until the settlement.
    EXPECT_EQ(LevelItemDropsManager::KInstance->EnemyDropBase_Gold->dropItemNum, total);
    EXPECT_EQ(LevelItemDropsManager::KInstance->CurrentDropGoldFloatInit->chapterId, kChapterId);
}

// An exclusive upper bound would leave no value to draw between 5 and 5, so the minimum is taken:
// 2 × 5 = 10.
TEST_F(DropsFixture, shouldTakeTheMinimumWhenTheRangesBoundsAreEqual) {
    Drops([](LevelItemDropsManager& d) { d.chapterDropGoldFloatInits = {Range(kChapterId, 5, 5)}; });
    Pick(Entry(MAIN_BASE_PROP::GOLD, 1, 2));
    EXPECT_EQ(golds, (std::vector<std::int32_t>{10}));
}

// The record is created even when no range fits the chapter. It takes its id from the picked entry
// but holds an amount of 0, so a record that exists does not mean that gold was earned.
TEST_F(DropsFixture, shouldKeepAGoldRecordOfNothingAndAnnounceNothingWithoutTheChaptersRange) {
    LevelItemDropsManager* drops =
        Drops([](LevelItemDropsManager& d) { d.chapterDropGoldFloatInits = {Range(kChapterId + 1, 8, 10)}; });
    Pick(Entry(MAIN_BASE_PROP::GOLD, 1, 3));
    ASSERT_NE(drops->EnemyDropBase_Gold, nullptr);
    EXPECT_EQ(drops->EnemyDropBase_Gold->dropItemNum, 0);
    EXPECT_EQ(drops->EnemyDropBase_Gold->dropItemId, 1);
    EXPECT_TRUE(golds.empty());
}

// Lists what one pickup of a kind should leave behind: the number of prizes won, the replies
// posted and the fever checks asked for.
struct PickCase {
    const char* name;
    MAIN_BASE_PROP kind;
    std::size_t prizes;
    std::vector<MAIN_BASE_PROP> replies;
    int fevers;
};

class PickByKind : public DropsFixture, public ::testing::WithParamInterface<PickCase> {};

// The id 201 is sent with each kind, although it names a box just for BLINDBOX. For the other
// kinds the prize list must stay empty, which shows that the kind is tested before the id is used
// for a draw. None of these kinds may create the gold record.
TEST_P(PickByKind, shouldDoWhatTheKindAsks) {
    LevelItemDropsManager* drops = Drops([](LevelItemDropsManager& d) {
        d.blindBoxItemsList = {Box(201, {Prize(DROPITEM_PROP_TYPE::D_TYPE_EQUIP, 3001, 2, 1)})};
    });
    Pick(Entry(GetParam().kind, 201, 1));
    EXPECT_EQ(drops->PlayerGetDropBases.size(), GetParam().prizes);
    EXPECT_EQ(replies, GetParam().replies);
    EXPECT_EQ(fevers, GetParam().fevers);
    EXPECT_TRUE(golds.empty());
    EXPECT_EQ(drops->EnemyDropBase_Gold, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickByKind,
                         ::testing::ValuesIn(std::vector<PickCase>{
                             {"blindBox", MAIN_BASE_PROP::BLINDBOX, 1, {}, 0},
                             {"hp", MAIN_BASE_PROP::HPHEALTH, 0, {MAIN_BASE_PROP::HPHEALTH}, 0},
                             {"goldCola", MAIN_BASE_PROP::GOLDCOLA, 0, {}, 1},
                             {"sp", MAIN_BASE_PROP::SPHEALTH, 0, {}, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The entry's own count of 2 does not multiply the prize: each pickup makes one draw and adds one
// prize with the prize's own number, 4. The null pickup at the end has to be ignored, so two
// prizes remain.
TEST_F(DropsFixture, shouldAppendACopyOfTheWonPrizeForEachBoxPicked) {
    LevelItemDropsManager* drops = Drops([](LevelItemDropsManager& d) {
        auto prize = Prize(DROPITEM_PROP_TYPE::D_TYPE_EQ_TATTER, 3001, 4, 1);
        prize->dropItemIconName = "Icon_Frag";
        prize->dropItemBgName = "Public_FragmentBG_blue";
        d.blindBoxItemsList = {Box(201, {prize})};
    });
    Pick(Entry(MAIN_BASE_PROP::BLINDBOX, 201, 2));
    Pick(Entry(MAIN_BASE_PROP::BLINDBOX, 201, 2));
    Pick(nullptr);
    ASSERT_EQ(drops->PlayerGetDropBases.size(), 2u);
    const auto& won = *drops->PlayerGetDropBases[0];
    // The pointers must differ, because the authored prize is shared by later draws. Changing a
    // won prize would otherwise change what the box gives next time.
    EXPECT_NE(drops->PlayerGetDropBases[0], drops->blindBoxItemsList[0]->dropItemInBlindBoxs[0]);
    EXPECT_EQ(won.dropItemId, 3001);
    EXPECT_EQ(won.dropItemNum, 4);
    EXPECT_EQ(won.dropItemPropType, DROPITEM_PROP_TYPE::D_TYPE_EQ_TATTER);
    EXPECT_EQ(won.dropItemIconName, "Icon_Frag");
    EXPECT_EQ(won.dropItemBgName, "Public_FragmentBG_blue");
    EXPECT_EQ(won.dropItemWeight, 1);
}

// ---- The rogue skill's extra drop ------------------------------------------------------------------

TEST_F(DropsFixture, shouldDropTheExtraItemOnlyOnceTheSkillIsTakenAtTheAddedUpChance) {
    LevelItemDropsManager* drops = Drops(
        [](LevelItemDropsManager& d) { d.DropItemByRogueSkillUnit = Entry(MAIN_BASE_PROP::HPHEALTH, 3, 1); });
    // Starts as true, so the check after the first call proves that the manager wrote false and
    // did not merely leave the variable alone.
    bool can = true;
    EXPECT_EQ(drops->EnemyDeathToExtraDropItemByRoguoSkill(can), nullptr);  // no character yet
    EXPECT_FALSE(can);
    // From here on a character exists, and the same call returns the item. Layers and ground are
    // set up before the character is built, and a frame is stepped before the count begins.
    character_rig::NameLayers();
    character_rig::Ground();
    character_rig::Build();
    rt->Step();
    engine::Random::InitState(9);
    // With a character present the item comes back whether or not it drops, and the result of the
    // roll is in the flag. A caller that tests just the pointer would drop the item on every kill.
    const auto count = [&] {
        int dropped = 0;
        for (int i = 0; i < kDraws; ++i) {
            EXPECT_EQ(drops->EnemyDeathToExtraDropItemByRoguoSkill(can), drops->DropItemByRogueSkillUnit);
            dropped += can ? 1 : 0;
        }
        return static_cast<double>(dropped) / kDraws;
    };
    // The character alone is not enough: until the skill has been chosen, not one of the 20000
    // calls may set the flag.
    EXPECT_EQ(count(), 0.0);
    using EventDefine::E_EnemyDeathExDropSkillChoose;
    const auto skill = PublicConstTypes::SKILL_ROGUE_TYPE{};
    EventManager::Call(E_EnemyDeathExDropSkillChoose(0.1f, skill));
    EventManager::Call(E_EnemyDeathExDropSkillChoose(0.1f, skill));
    // Two choices of 0.1 add up to 0.2. The chance here is a fraction, not a percentage as in the
    // entries. The value that stands for no skill is -1, and it must not enter the sum, or the
    // result would be -0.8.
    EXPECT_FLOAT_EQ(drops->EnemyDeathExDropItemPro, 0.2f);
    EXPECT_NEAR(count(), 0.2, 0.02);
}

// ---- Settlement ----------------------------------------------------------------------------------------

class Settlement : public DropsFixture {
protected:
    // Everything random is pinned down so that sums are exact: the gold factor is fixed at 10 and
    // each box holds a single prize. Tests can then compare the save with whole numbers without
    // setting a seed.
    void SetUp() override {
        DropsFixture::SetUp();
        drops = Drops([](LevelItemDropsManager& d) {
            d.chapterDropGoldFloatInits = {Range(kChapterId, 10, 10)};
            d.blindBoxItemsList = {Box(201, {Prize(DROPITEM_PROP_TYPE::D_TYPE_GOLD, 1, 50, 1)}),
                                   Box(202, {Prize(DROPITEM_PROP_TYPE::D_TYPE_EQUIP, 3001, 3, 1)})};
        });
        // The balance before the run is the baseline, so the tests check what was added and do not
        // depend on what a new save starts with.
        gold0 = SavedGold();
    }
    // 120 gold and one gold prize of 50.
    void CollectARun() {
        // The amount is 12 × 10 from the fixed range. The box pickup that follows fills slot 0 of
        // the prize list, because no other box has been opened in the run.
        Pick(Entry(MAIN_BASE_PROP::GOLD, 1, 12));
        Pick(Entry(MAIN_BASE_PROP::BLINDBOX, 201, 1));
    }
    LevelItemDropsManager* drops = nullptr;
    std::int32_t gold0 = 0;
};

// A character is built because the report carries its attack and current health. The expected
// values pass through TruncatedInt, so a fraction is cut off on both sides of the comparison.
TEST_F(Settlement, shouldPayTheGoldAndTheGoldPrizesIntoTheSaveAndReportThem) {
    character_rig::NameLayers();
    character_rig::Ground();
    const character_rig::Rig rig = character_rig::Build();
    rt->Step();
    CollectARun();
    Pick(Entry(MAIN_BASE_PROP::BLINDBOX, 202, 1));
    drops->AddDropItemToOutsideBagPack();
    // The payment is 12 × 10 from the ground plus the gold prize of 50, 170 in all. The equipment
    // prize of 3 adds nothing to it.
    EXPECT_EQ(SavedGold(), gold0 + 170);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].iCoinInThisChapter, 170);
    EXPECT_EQ(reports[0].iBlindBoxInThisChapter, 2);  // the emptied gold slot counts
    // The balance in the report already includes this run, so the save has to be credited before
    // the report is filled in.
    EXPECT_EQ(reports[0].PublicAttribute->Coins, gold0 + 170);
    EXPECT_EQ(reports[0].PublicAttribute->ATK, RoleBodyShellMain::TruncatedInt(rig.body->MCATK()));
    EXPECT_EQ(reports[0].iCurrentHP, RoleBodyShellMain::TruncatedInt(rig.body->fCurrentHP));
    ASSERT_EQ(drops->PlayerGetDropBases.size(), 2u);
    // The paid gold prize leaves a null in its slot instead of being erased, so the list keeps its
    // size and the equipment keeps its index. Code that walks the list after a settlement must
    // expect null entries.
    EXPECT_EQ(drops->PlayerGetDropBases[0], nullptr);
    EXPECT_NE(drops->PlayerGetDropBases[1], nullptr);  // equipment stays listed for the screen
}

// The paid flag blocks a second payment as well as a second report, and it holds until the run is
// cleared. No character is built here, so the settlement also has to work without one.
TEST_F(Settlement, shouldPayARunOnceHoweverOftenTheScreenIsShownAndTheNextRunAgain) {
    CollectARun();
    drops->AddDropItemToOutsideBagPack();
    drops->AddDropItemToOutsideBagPack();
    EXPECT_EQ(SavedGold(), gold0 + 170);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(drops->PaidThisRun());
    // The settlement panel's replay clears the run.
    drops->ClearEquipItems();
    // Clearing resets the flag together with the gold record and the prize list. If the flag alone
    // were reset, the old gold would be paid again.
    EXPECT_FALSE(drops->PaidThisRun());
    EXPECT_EQ(drops->EnemyDropBase_Gold, nullptr);
    EXPECT_TRUE(drops->PlayerGetDropBases.empty());
    CollectARun();
    drops->AddDropItemToOutsideBagPack();
    // Two equal runs of 170 make 340. A flag left set would stop at 170, and gold left over from
    // the first run would push the sum higher.
    EXPECT_EQ(SavedGold(), gold0 + 340);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(Settlement, shouldForgetTheRunItsRangeAndTheSkillWhenLeavingAGameScene) {
    CollectARun();
    // Set directly in place of choosing the skill, so that the reset to -1 further down has
    // something to undo.
    drops->EnemyDeathExDropItemPro = 0.3f;
    drops->AddDropItemToOutsideBagPack();
    EventManager::Call(EventDefine::E_BeforeCallLoadGameLevel(1));
    EXPECT_FALSE(drops->PaidThisRun());
    EXPECT_EQ(drops->EnemyDropBase_Gold, nullptr);
    EXPECT_TRUE(drops->PlayerGetDropBases.empty());
    // The manager keeps the range it found for the chapter. Forgetting it makes the next gold
    // pickup look the range up again, which matters once another chapter is current.
    EXPECT_EQ(drops->CurrentDropGoldFloatInit, nullptr);
    EXPECT_FLOAT_EQ(drops->EnemyDeathExDropItemPro, -1.0f);
    // A second run after the switch shows that the manager still listens and can find its range
    // again: 170 before and 170 after make 340.
    CollectARun();
    drops->AddDropItemToOutsideBagPack();
    EXPECT_EQ(SavedGold(), gold0 + 340);
}

// Nothing was picked, so there is neither a gold record nor a prize when the settlement runs. It
// still has to send its one report, with zeros, and leave the balance as it was.
TEST_F(Settlement, shouldReportAndSaveARunWithoutGold) {
    drops->AddDropItemToOutsideBagPack();
    EXPECT_EQ(SavedGold(), gold0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].iCoinInThisChapter, 0);
    EXPECT_EQ(reports[0].iBlindBoxInThisChapter, 0);
}

// The return value tells whether the prize was gold. A refused prize still creates the gold
// record, with type GOLD and amount 0. A gold prize adds its number as it stands: 7 stays 7,
// without the chapter's factor of 10.
TEST_F(Settlement, shouldAddOnlyGoldPrizesToTheRunsGold) {
    EXPECT_FALSE(drops->AddPlayerGold(*Prize(DROPITEM_PROP_TYPE::D_TYPE_EQUIP, 3001, 7, 1)));
    ASSERT_NE(drops->EnemyDropBase_Gold, nullptr);
    EXPECT_EQ(drops->EnemyDropBase_Gold->dropItemNum, 0);
    EXPECT_EQ(drops->EnemyDropBase_Gold->dropItemType, MAIN_BASE_PROP::GOLD);
    EXPECT_TRUE(drops->AddPlayerGold(*Prize(DROPITEM_PROP_TYPE::D_TYPE_GOLD, 1, 7, 1)));
    EXPECT_EQ(drops->EnemyDropBase_Gold->dropItemNum, 7);
}

}  // namespace
