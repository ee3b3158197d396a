// Every configuration record reads back what it writes, and a field left out of its JSON keeps the
// default the record starts with; the stated defaults are checked against a table.
#include "core/data/BombRecords.h"
#include "core/data/ChapterRecords.h"
#include "core/data/EffectRecords.h"
#include "core/data/IniUnitWrap.h"
#include "core/data/LevelRecords.h"
#include "core/data/RedPointRecords.h"
#include "core/data/RewardRecords.h"
#include "core/data/SmallRecords.h"
#include "core/data/UnitSectionIniMonoHoster.h"
#include "core/data/WeaponSkillRecords.h"
#include "core/data/types/DropItemBase.h"
#include "core/data/types/GuideRecords.h"
#include "engine/content/JsonFields.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using engine::json_detail::IsOptional;
using engine::json_detail::IsRef;
using engine::json_detail::IsSet;
using engine::json_detail::IsSharedPtr;
using engine::json_detail::IsVector;

// Changes every field to a value other than the one it had.
template <class T>
void MutateValue(T& v);

// Visitor that closes the recursion: a record's VisitFields calls it with a field, and it hands
// that field to MutateValue, which descends again when the field is itself a record. The
// declaration above lets the two refer to each other.
struct MutateField {
    template <class F>
    void operator()(const char*, F& f) const {
        MutateValue(f);
    }
};

// Chooses the change by the static type of the value. The branches are resolved at compile time,
// so just the matching one is instantiated for a given type, and code in the others need not be
// valid for it.
template <class T>
void MutateValue(T& v) {
    // bool must be tested before the integral branch, since is_integral also holds for bool: true
    // + 7 converted back to bool would still be true, leaving the field unchanged.
    if constexpr (std::is_same_v<T, bool>) {
        v = !v;
    } else if constexpr (std::is_integral_v<T>) {
        // The sum of a narrow integer type is an int, hence the cast back. A default of 0 becomes
        // 7 and a default of -1 becomes 6.
        v = static_cast<T>(v + 7);
    } else if constexpr (std::is_floating_point_v<T>) {
        v += 1.5f;
    } else if constexpr (std::is_same_v<T, std::string>) {
        v += "x";
    } else if constexpr (std::is_enum_v<T>) {
        // The result need not be a named enumerator. That does no harm here because enums are
        // written as numbers: the type field of cEnemyIniUnit goes from 0 to 1.
        v = static_cast<T>(static_cast<std::underlying_type_t<T>>(v) + 1);
    } else if constexpr (std::is_same_v<T, engine::Vec2> || std::is_same_v<T, engine::Vec3>) {
        v += 1.0f;
    } else if constexpr (IsOptional<T>::value) {
        // A list that starts empty gets an entry; one that starts as none becomes empty.
        if (v) {
            // The optional is taken to hold a list, so the inner value_type is the list's entry
            // type. An optional of a plain number would not compile here.
            typename T::value_type::value_type e{};
            MutateValue(e);
            v->push_back(e);
        } else {
            // Going from none to an empty list is already a visible change, because none is
            // written as null and an empty list as [].
            v.emplace();
        }
    } else if constexpr (IsVector<T>::value) {
        // The entry is changed before it is appended, so a read that restores the right number of
        // entries but leaves them at their defaults still fails the comparison.
        typename T::value_type e{};
        MutateValue(e);
        v.push_back(e);
    } else if constexpr (IsSharedPtr<T>::value) {
        // Changes a copy and then swaps the pointer, so an object that another record might share
        // is left alone. A null pointer gets a newly made object instead.
        auto fresh =
            v ? std::make_shared<typename T::element_type>(*v) : std::make_shared<typename T::element_type>();
        MutateValue(*fresh);
        v = fresh;
    } else if constexpr (IsSet<T>::value) {
        v.insert("x");
    } else if constexpr (IsRef<T>::value) {
        // References need a scene document; they stay empty here.
    } else {
        // Whatever reaches this branch has to be a record. A field of a new type without
        // VisitFields stops the build here instead of being passed over silently.
        v.VisitFields(MutateField{});
    }
}

// Used for records that have no table below, such as EnemyGrowthUpUnit. With no keys to go
// through, their default test passes at once, and the two read-back tests are what covers them.
template <class T>
struct PartDefaults {
    static constexpr const char* kJson = "{}";
};
// A raw string literal is a single preprocessing token, so the commas inside the JSON do not split
// the macro's arguments. A specialization has to appear before the first use of PartDefaults for
// its type.
#define SB_PART_DEFAULTS(Type, Json)               \
    template <>                                    \
    struct PartDefaults<Type> {                    \
        static constexpr const char* kJson = Json; \
    };

// Keys that a record writes but its table omits are not compared. The decimals in these tables,
// such as 4.5 and 8.5, are exact in binary, so a float field widened to double equals the parsed
// number; 0.15f widened that way would not equal 0.15. A null marks a list or part that starts as
// none, while [] marks one that starts empty.
SB_PART_DEFAULTS(CChapterUnit, R"({"kChapterName": "新章节", "kChapterId": 0, "enterChapterUsedPower": 2,
    "kTotalLevelUnit": [], "kSideLevelUnit": [], "kObstacleLevelUint": [], "kChioseStartLevelInit": [],
    "kChapterMapPatterns": [], "TotalGenerateIdList": [], "UnLock": false})")
SB_PART_DEFAULTS(CLevelUnit, R"({"enemyIndexUnits": []})")
SB_PART_DEFAULTS(EnemyWavesUnit, R"({"enemyUnits": []})")
SB_PART_DEFAULTS(EnemyUnit, R"({"enemyGrowthUpUnit": null})")
SB_PART_DEFAULTS(CLevelObstacleUint, R"({"ObstacleIndexUnits": []})")
SB_PART_DEFAULTS(ObstacleWavesUnit, R"({"obstacleUints": []})")
SB_PART_DEFAULTS(ObstacleUint, R"({"obstacleGrowthUint": null})")
SB_PART_DEFAULTS(CSideLevelUnit, R"({"sideEnemyIndexUnits": []})")
SB_PART_DEFAULTS(CsideEnemyWavesUnit, R"({"sideEnemyUnits": []})")
SB_PART_DEFAULTS(SideEnemyUnit, R"({"enemyGrowthUpUnit": null})")
SB_PART_DEFAULTS(CLevelEnemyGrowthUpUnit, R"({"enemyGrowthUpUnits": []})")
SB_PART_DEFAULTS(CLevelObstacleGrowthUint, R"({"obstacleGrowthUints": []})")
SB_PART_DEFAULTS(CChapterMapPattern, R"({"levelIndex": 0, "clevelMapPattern": null})")
SB_PART_DEFAULTS(ClevelMapPattern,
                 R"({"kMapPatternPrefabName": "", "kMapBGPrefabName": "", "deviationDis": 0.0})")
SB_PART_DEFAULTS(cMapBGUnit, R"({"kSrcInstance": null, "fMyLength": 0.0, "fZMaxForShow": 100.0,
    "fZMinForShow": -50.0, "fBeyondDistanceOfZ2CreateNew": 200.0})")
SB_PART_DEFAULTS(MainRoleLVUpUnit, R"({"chapterId": 0, "McLvExp": []})")
SB_PART_DEFAULTS(ChapterDropGoldFloatInit, R"({"dropItem_GoldFloatMin": 8, "dropItem_GoldFloatMax": 10})")
SB_PART_DEFAULTS(CChapterRewardUnit, R"({"kChapterLevelFristRewardUnits": []})")
SB_PART_DEFAULTS(CChapterLevelFristRewardUnit, R"({"fristPassRewardUnits": []})")
SB_PART_DEFAULTS(FristRewardUnit, R"({"fristRewardType": -1, "propId": 0, "rewardNum": 0})")
SB_PART_DEFAULTS(CWeaponUnit, R"({"weaponWeights": 1, "UnlockWeapIdGroup": []})")
SB_PART_DEFAULTS(CWeaponMainUnit, R"({"weaponWeights": 1, "UnlockWeapIdGroup": [], "bUsedLevelStart": true})")
SB_PART_DEFAULTS(CWeaponPairUnit, R"({"weaponWeights": 1, "canReplace": false, "replaceMainWeapon": false,
    "beReplaceWeaponId": 0, "clashWeaponIdGroup": []})")
SB_PART_DEFAULTS(CRoleSkillUnit, R"({"TLTType": 0, "TLTUnlock": true, "TLTWeight": 1, "TLTJellyColor": [],
    "TLTTriesLimit": 0, "bUsedExtraUnit": false, "TLTExtraUnit": {"ExtraValueList": []}})")
SB_PART_DEFAULTS(CRoleSkillExtraUnit, R"({"ExtraValueList": []})")
SB_PART_DEFAULTS(cBeginnerGuideIniData, R"({"iIniID": 0, "kContents": "", "kSteps": null})")
SB_PART_DEFAULTS(cGuidStepDetail, R"({"kType": 0, "fMaxWaitTimeLen": 0.0, "iStoryIDForStoryPrefab": 0})")
SB_PART_DEFAULTS(cGuidIniUnit, R"({"iStoryIniID": 0, "kUnits": []})")
SB_PART_DEFAULTS(cGuidTalkShowUnit, R"({"kNPCHeadICON": "", "kNPCName": "", "kShowPicName": "",
    "kShowPicDelay": 0.0, "kContents": ""})")
SB_PART_DEFAULTS(LevelGuideUnit, R"({"chapterId": 0, "levelGuideInis": []})")
SB_PART_DEFAULTS(LevelGuideIni, R"({"levelndex": 0, "DialogId": 0})")
SB_PART_DEFAULTS(CRedPointTypeUnit, R"({"redPointType": 0, "kPrefabName": "SingleRedPoint"})")
SB_PART_DEFAULTS(cBombIniInfoForEidt, R"({"kBombR": 0.0, "kBombEffect": "", "kBombSoundEffect": "",
    "emCameraShakeKind": -1, "emPhoneShakeKind": -1})")
SB_PART_DEFAULTS(cBulletBombIniUnit, R"({"emCameraShakeKind": -1, "emPhoneShakeKind": -1,
    "kBombDltPostion": [0.0, 0.0, 0.0], "kBombDelay": 0.0, "BLTBLKDMGRate": 1.0})")
SB_PART_DEFAULTS(cSceneStuffBombIniUnit, R"({"emCameraShakeKind": -1, "kBombDltPostion": [0.0, 0.0, 0.0],
    "kBombDelay": 0.0})")
SB_PART_DEFAULTS(cEnemiesBomberIniUnit,
                 R"({"emPhoneShakeKind": -1, "iBombIniID": -1, "fBombHurt2MainRole": 2.0,
    "kTargetLayers": [], "kTags": []})")
SB_PART_DEFAULTS(cBombIniInfo, R"({"iBombIniID": -1, "fBombR": 0.0, "kBombTargetsLayers": [],
    "kBombTargetsNotTheTags": [], "kBombEffect": "", "kBombSoundEffect": "", "emCameraShakeKind": -1,
    "emPhoneShakeKind": -1})")
SB_PART_DEFAULTS(cNearAttackedEffectIni, R"({"kPostion": null, "kEffectName": ""})")
SB_PART_DEFAULTS(cDroppedItemEffectIniUnit, R"({"kDropType": 0, "bHang2DstItem": false})")
SB_PART_DEFAULTS(cSceneStuffMoveIniUnit, R"({"kMoveDir": [-1.0, 0.0, 0.0], "kStopType": 3, "fStopValue": 0.0,
    "fMoveSpeed": 0.0})")
SB_PART_DEFAULTS(PublicConst,
                 R"({"ciGameCurrentVerison": 2031, "cfA_StepEmptyJump": -32.0, "cfB_StepEmptyJump": 20.0,
    "cfC_StepEmptyJump": 3.0, "bJoyUseDynamicalSpeedRule": true, "fJoySpeedControler_B": 24.0,
    "fJoySpeedControler_C": 2.0, "bUseJoyControlerMask": false, "fUseDynamicJoyWidth": 700.0,
    "cfSlashAbsDistancePixMin": 200.0, "cfSlashAbsDistancePixMinForHoldScreenCheck": 150.0,
    "cfSlashAbsAngleForHoldSlash": 10.0, "fCameraHight": 4.5, "fCameraDistanceFromMainRole": 8.5,
    "fCameraFOV": 40.0, "fMinDistanceZAwayFromMainPlayer": 40.0, "fMaxDistanceZAwayFromMainPlayer": 80.0,
    "fEnemyRebornZDistance": 9.0, "eSingleLevelDelay": 2.0, "eGameFinishDelay": 2.0, "fDeathAniParemeter_NEAR": 1.0,
    "kUIWidthHeightBaseSize": [9.0, 16.0]})")
SB_PART_DEFAULTS(UnitSectionIniMonoHosterEnemyIni, R"({"kMyIniUnitSrc": []})")
SB_PART_DEFAULTS(cEnemyIniUnit, R"({"iID": 0, "kPrefabName": "", "type": 0})")

template <class T>
class IniRecordJson : public ::testing::Test {};

using IniRecordTypes = ::testing::Types<
    // chapters and levels
    CChapterUnit, CLevelUnit, EnemyWavesUnit, EnemyUnit, EnemyGrowthUpUnit, CLevelObstacleUint,
    ObstacleWavesUnit, ObstacleUint, ObstacleGrowthUint, CSideLevelUnit, CsideEnemyWavesUnit, SideEnemyUnit,
    CLevelEnemyGrowthUpUnit, CLevelObstacleGrowthUint, ChioseStartLevelInit, CChapterMapPattern,
    ClevelMapPattern, cMapBGUnit,
    // growth, drops, rewards, offers
    MainRoleLVUpUnit, ChapterDropGoldFloatInit, CChapterRewardUnit, CChapterLevelFristRewardUnit,
    FristRewardUnit, CWeaponUnit, CWeaponMainUnit, CWeaponPairUnit, CRoleSkillUnit, CRoleSkillExtraUnit,
    // guide, badges, bombs, effects, id-keyed and small records
    cBeginnerGuideIniData, cGuidStepDetail, cBeginnerGuideUnit, cGuidIniUnit, cGuidTalkShowUnit,
    LevelGuideUnit, LevelGuideIni, CRedPointTypeUnit, cRedPointIniDataUnit, cBombIniInfoForEidt,
    cBulletBombIniUnit, cSceneStuffBombIniUnit, cEnemiesBomberIniUnit, cBombIniInfo, cNearAttackedEffectIni,
    cDroppedItemEffectIniUnit, cSceneStuffMoveIniUnit, cIniUnitBase, cEnemyIniUnit, cVector4Int, PropUnitBase,
    DropItemBase,
    // components whose fields scenes set
    PublicConst, UnitSectionIniMonoHosterEnemyIni>;

// GoogleTest calls GetName with a type's index in the list. The index is ignored and the record's
// own name becomes part of the suite name, so a failure names the record instead of a position
// that shifts when the list changes. A type added to the list therefore needs a kRecordName.
class RecordNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::string(T::kRecordName);
    }
};

TYPED_TEST_SUITE(IniRecordJson, IniRecordTypes, RecordNames);

TYPED_TEST(IniRecordJson, shouldStartWithTheStatedDefaults) {
    const nlohmann::json written = engine::ToJson(TypeParam{});
    const nlohmann::json expected = nlohmann::json::parse(PartDefaults<TypeParam>::kJson);
    // Walks the expected table and not the written JSON, so extra keys in the record are accepted.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // Indexing a const json object requires the key to exist, so the fatal check comes first
        // and ends the test when the key is absent.
        ASSERT_TRUE(written.contains(it.key())) << it.key();
        EXPECT_EQ(written[it.key()], it.value()) << it.key();
    }
}

// Compares the JSON of both objects, so records need no equality operator. A new field is covered
// as soon as the record's VisitFields reports it.
TYPED_TEST(IniRecordJson, shouldReadBackEveryFieldItWrites) {
    TypeParam changed;
    // The object read into starts from the defaults, so the written values must differ from them;
    // otherwise a field that was skipped on reading would still match.
    MutateValue(changed);
    const nlohmann::json written = engine::ToJson(changed);
    engine::JsonDiagnostics diag;
    TypeParam back;
    engine::FromJson(written, back, diag);
    EXPECT_TRUE(diag.Clean());
    EXPECT_EQ(engine::ToJson(back), written);
}

// Leaves out one key at a time and checks the whole record after each read. For cEnemyIniUnit the
// changed values are iID 7, kPrefabName "x" and type 1; without iID the read must give 0, "x" and
// 1. This catches both a lost default and an absent key that disturbs its neighbours.
TYPED_TEST(IniRecordJson, shouldKeepTheDefaultOfAFieldLeftOut) {
    TypeParam changed;
    MutateValue(changed);
    const nlohmann::json written = engine::ToJson(changed);
    const nlohmann::json defaults = engine::ToJson(TypeParam{});
    for (auto left = written.begin(); left != written.end(); ++left) {
        // Starts again from the full JSON in each round, so exactly one key is absent at a time.
        nlohmann::json partial = written;
        partial.erase(left.key());
        engine::JsonDiagnostics diag;
        TypeParam read;
        engine::FromJson(partial, read, diag);
        // An absent key counts as normal content, so it must leave no diagnostic behind.
        EXPECT_TRUE(diag.Clean()) << left.key();
        const nlohmann::json got = engine::ToJson(read);
        for (auto it = written.begin(); it != written.end(); ++it) {
            const nlohmann::json& want = it.key() == left.key() ? defaults[it.key()] : it.value();
            EXPECT_EQ(got[it.key()], want) << "left out " << left.key() << ", field " << it.key();
        }
    }
}

TEST(IniListJson, shouldTellANoneListFromAnEmptyOneAndCountNoneAsZero) {
    struct Case {
        const char* json;
        bool present;
        std::int32_t count;
    };
    // The list of CChapterUnit starts present and empty, so leaving the key out gives the same
    // result as []. An explicit null alone turns it into none, and both none and empty count as 0.
    for (const Case& c :
         {Case{R"({"kTotalLevelUnit": null})", false, 0}, Case{R"({"kTotalLevelUnit": []})", true, 0},
          Case{R"({})", true, 0}, Case{R"({"kTotalLevelUnit": [{"iIndex": 4}]})", true, 1}}) {
        engine::JsonDiagnostics diag;
        CChapterUnit chapter;
        engine::FromJson(nlohmann::json::parse(c.json), chapter, diag);
        EXPECT_TRUE(diag.Clean()) << c.json;
        EXPECT_EQ(chapter.kTotalLevelUnit.has_value(), c.present) << c.json;
        EXPECT_EQ(chapter.TotalLevelUnitNum(), c.count) << c.json;
        // None has to be written as null again, or a save and reload would turn it into an empty
        // list.
        EXPECT_EQ(engine::ToJson(chapter)["kTotalLevelUnit"].is_null(), !c.present) << c.json;
    }
    // A list that starts as none stays none when the content leaves it out.
    engine::JsonDiagnostics diag;
    // kSteps starts as none here, unlike the list of CChapterUnit, so the same omission must give
    // the opposite has_value result.
    cBeginnerGuideIniData guide;
    engine::FromJson(nlohmann::json::parse(R"({"iIniID": 3})"), guide, diag);
    EXPECT_FALSE(guide.kSteps.has_value());
    EXPECT_FALSE(guide.HasSteps());
}

}  // namespace
