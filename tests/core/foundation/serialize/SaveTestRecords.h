// Records shaped like the save (sections by pointer, lists of records, of ints and of strings, derived
// sections, a section left empty, a record held twice) for the serialiser tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/foundation/serialize/NrbfTypes.h"
#include "engine/reflect/Fields.h"

namespace save_test {

// The values run from 0 to 3 without a gap, which MakeSave relies on when it casts i % 4 to this
// type: item 6 gives 6 % 4 = 2, Helmet.
enum class EItemKind : std::int32_t { None = 0, Weapon = 1, Helmet = 2, Cloth = 3 };
SB_ENUM(EItemKind)

struct cSaveDataBase {
    // Both derived sections start with this value; MakeSave changes it in the guide snapshot
    // alone, so the two guide sections differ in a base field.
    std::int32_t MyBornVer = 2031;
    SB_RECORD(cSaveDataBase, MyBornVer)
};

struct cSingleItemUnit {
    std::int32_t iIniID = 0;
    std::uint64_t ulSID = 0;
    std::int32_t iNum = 1;
    std::string strContent;
    std::int64_t lRedPointTime = 0;
    EItemKind eKind = EItemKind::None;
    SB_RECORD(cSingleItemUnit, iIniID, ulSID, iNum, strContent, lRedPointTime, eKind)
};

struct cItemPackage {
    // Held by pointer, so a slot can be null and still take its place in the list.
    std::vector<std::shared_ptr<cSingleItemUnit>> kItemsInPackage;
    std::int64_t kCreateTime = -1;
    std::uint64_t ulSIDEquipedNearWeapon = 0;
    std::uint64_t ulSIDEquipedHelmet = 0;
    std::uint64_t ulSIDEquipedCloth = 0;
    SB_RECORD(cItemPackage, kItemsInPackage, kCreateTime, ulSIDEquipedNearWeapon, ulSIDEquipedHelmet,
              ulSIDEquipedCloth)
};

// MakeSave fills this record by position in braces, so reordering the members would change which
// value lands where.
struct WorkSaveDataUnit {
    std::int32_t iWorkID = 0;
    std::int64_t lStartTime = 0;
    bool bFinished = false;
    double dRate = 0.0;
    SB_RECORD(WorkSaveDataUnit, iWorkID, lStartTime, bFinished, dRate)
};

struct WorkSaveLoadData {
    bool workSystemUnLock = false;
    // Held by value, unlike the item list: an entry cannot be null or shared with another list.
    std::vector<WorkSaveDataUnit> workSaveDataUnits;
    SB_RECORD(WorkSaveLoadData, workSystemUnLock, workSaveDataUnits)
};

// Also filled by position in MakeSave, so the member order matters here too.
struct cRedPointSaveDataUnit {
    std::int32_t iRedPointID = 0;
    bool bActivated = false;
    bool bAchieved = false;
    std::int64_t lActivatedTime = 0;
    SB_RECORD(cRedPointSaveDataUnit, iRedPointID, bActivated, bAchieved, lActivatedTime)
};

struct cAllRedPointSaveData : cSaveDataBase {
    std::int64_t lMyCreateTime = 0;
    std::vector<std::shared_ptr<cRedPointSaveDataUnit>> kMyAllRedPoints;
    SB_RECORD_DERIVED(cAllRedPointSaveData, cSaveDataBase, lMyCreateTime, kMyAllRedPoints)
};

struct cBeginnerGuideUnit {
    std::int32_t iIniID = 0;
    std::int32_t iStepIndex = 0;
    SB_RECORD(cBeginnerGuideUnit, iIniID, iStepIndex)
};

struct cAllBeginnerGuideSaveData : cSaveDataBase {
    std::int64_t kCreatedTimeStamp = 0;
    // Copying the section copies these pointers and not the entries, which is how MakeSave gets
    // two sections with common entries.
    std::vector<std::shared_ptr<cBeginnerGuideUnit>> kAllFinishedGuidData;
    SB_RECORD_DERIVED(cAllBeginnerGuideSaveData, cSaveDataBase, kCreatedTimeStamp, kAllFinishedGuidData)
};

struct CStoryPadContentUnit {
    std::int32_t iStoryID = 0;
    std::int32_t iNum = 0;
    SB_RECORD(CStoryPadContentUnit, iStoryID, iNum)
};

struct CTotalStoryPadContentUnit {
    std::vector<CStoryPadContentUnit> kAll;
    SB_RECORD(CTotalStoryPadContentUnit, kAll)
};

struct GoldsUnitData {
    std::int32_t playerGoldsNum = 0;
    SB_RECORD(GoldsUnitData, playerGoldsNum)
};

struct cTestSaveData {
    std::int32_t iSaveVerison = 0;
    // Starts as true so that a key missing from the JSON text can be told from a flag read as
    // false.
    bool bFirstCreateSaveFlag = true;
    std::int64_t lFirstCreateSaveTimeStamp = 0;
    std::string strLastLoadTime;
    std::string strLastSaveTime;
    float fCameraHight = 0.0f;
    float fMusicEffectVolume = 0.0f;
    double dPlayTime = 0.0;
    std::uint32_t uFlags = 0;
    std::vector<std::int32_t> kChapterIds;
    std::vector<std::string> kPlayerNames;
    // Has three states to keep apart: absent, present but empty, and filled. MakeSave leaves it
    // absent.
    std::optional<std::vector<std::int64_t>> kOptionalTimes;
    std::shared_ptr<GoldsUnitData> playerGoldsUnitData;
    std::shared_ptr<GoldsUnitData> playerVipCardUnitData;  // left empty: a null section
    // Held by value, so this section cannot be null, unlike the pointer sections around it.
    CTotalStoryPadContentUnit kShowedStoryPadContents;
    std::shared_ptr<cItemPackage> kMyBackPackage;
    std::shared_ptr<WorkSaveLoadData> kWorkSaveLoadData;
    std::shared_ptr<cAllRedPointSaveData> kMyRedPointData;
    std::shared_ptr<cAllBeginnerGuideSaveData> kMyBeginnerGuideData;
    std::shared_ptr<cAllBeginnerGuideSaveData> kGuideSnapshot;  // shares its entries with the one above
    SB_RECORD(cTestSaveData, iSaveVerison, bFirstCreateSaveFlag, lFirstCreateSaveTimeStamp, strLastLoadTime,
              strLastSaveTime, fCameraHight, fMusicEffectVolume, dPlayTime, uFlags, kChapterIds, kPlayerNames,
              kOptionalTimes, playerGoldsUnitData, playerVipCardUnitData, kShowedStoryPadContents,
              kMyBackPackage, kWorkSaveLoadData, kMyRedPointData, kMyBeginnerGuideData, kGuideSnapshot)
};

// A filled save: `items` backpack items, `jobs` work records, `badges` badge records.
inline cTestSaveData MakeSave(int items = 12, int jobs = 4, int badges = 6) {
    // Built from constants and the three counts alone, with no clock or random source, so equal
    // arguments give equal graphs. A count of 0 leaves that list empty, but its section still
    // exists.
    cTestSaveData s;
    s.iSaveVerison = 2031;
    s.bFirstCreateSaveFlag = false;
    // Above 2^53. Doubles of this size lie 128 apart, so a reader that went through double would
    // change the last digits.
    s.lFirstCreateSaveTimeStamp = 638'712'345'678'901'234;
    s.strLastLoadTime = "638712345678901234";
    s.strLastSaveTime = "存档时间：638712349999999999";
    s.fCameraHight = 7.25f;
    s.fMusicEffectVolume = 0.4f;
    // Takes 17 significant digits, so text written with fewer would read back as another double.
    s.dPlayTime = 12345.678901234567;
    // Above the signed 32-bit maximum, so a trip through a signed integer would show up as a
    // negative number.
    s.uFlags = 0xF00DBEEFu;
    s.kChapterIds = {1001, 1002, 1003, -4, 2147483647};
    // Covers multi-byte text, quotes and a newline, which JSON has to escape, and a character that
    // takes four bytes in UTF-8.
    s.kPlayerNames = {"剑客", "", "blade \"runner\"\n", "😀"};
    s.playerGoldsUnitData = std::make_shared<GoldsUnitData>(GoldsUnitData{987654});
    s.kShowedStoryPadContents.kAll = {{7, 2}, {9, 1}};

    auto pack = std::make_shared<cItemPackage>();
    pack->kCreateTime = 638'700'000'000'000'000;
    for (int i = 0; i < items; ++i) {
        auto item = std::make_shared<cSingleItemUnit>();
        item->iIniID = 10000 + i;
        // Beyond the signed 64-bit range, so the ids check that the full unsigned width is kept.
        item->ulSID = 0xFEDC'BA98'7654'3210ull + static_cast<std::uint64_t>(i);
        // Cycles through 1 to 7: item 6 gets 7 and item 7 gets 1 again.
        item->iNum = i % 7 + 1;
        item->strContent = i % 3 == 0 ? "" : "强化+" + std::to_string(i) + " 的长剑";
        item->lRedPointTime = -static_cast<std::int64_t>(i);
        item->eKind = static_cast<EItemKind>(i % 4);
        pack->kItemsInPackage.push_back(std::move(item));
    }
    // The slot replaces item 1 and the list keeps its length: 12 items leave 11 records and one
    // null. With two items or fewer there is no empty slot.
    if (items > 2) {
        pack->kItemsInPackage[1] = nullptr;  // an empty slot, as lists of the save may have
    }
    pack->ulSIDEquipedNearWeapon = 0xFFFF'FFFF'FFFF'FFFFull;
    pack->ulSIDEquipedHelmet = 1;
    s.kMyBackPackage = pack;

    auto work = std::make_shared<WorkSaveLoadData>();
    work->workSystemUnLock = true;
    for (int i = 0; i < jobs; ++i) {
        // For i = 3 this is {4, 63871234570, false, 0.375}. Multiples of 0.125 are exact in
        // binary, so the rate itself brings in no rounding.
        work->workSaveDataUnits.push_back({i + 1, 63'871'234'567 + i, i % 2 == 0, 0.125 * i});
    }
    s.kWorkSaveLoadData = work;

    auto redPoints = std::make_shared<cAllRedPointSaveData>();
    redPoints->lMyCreateTime = 638'712'000'000'000'000;
    for (int i = 0; i < badges; ++i) {
        // For i = 3 this is {3, true, true, 3000}. Over six records the two flags meet in all four
        // combinations.
        redPoints->kMyAllRedPoints.push_back(std::make_shared<cRedPointSaveDataUnit>(
            cRedPointSaveDataUnit{i, i % 2 == 1, i % 3 == 0, i * 1000ll}));
    }
    s.kMyRedPointData = redPoints;

    auto guide = std::make_shared<cAllBeginnerGuideSaveData>();
    guide->kCreatedTimeStamp = 5;
    guide->kAllFinishedGuidData = {std::make_shared<cBeginnerGuideUnit>(cBeginnerGuideUnit{301, 2}),
                                   std::make_shared<cBeginnerGuideUnit>(cBeginnerGuideUnit{302, 0})};
    s.kMyBeginnerGuideData = guide;
    auto snapshot = std::make_shared<cAllBeginnerGuideSaveData>(*guide);  // new list, same entries
    // Set after the copy, so the original guide section keeps 2031.
    snapshot->MyBornVer = 2040;
    s.kGuideSnapshot = snapshot;
    return s;
}

// Field-by-field equality that follows pointers and lists.
template <class T>
bool DeepEqual(const T& a, const T& b);

// Picks its comparison from the type at compile time and recurses through members, pointers and
// elements. It compares content and not identity: one shared entry equals two separate copies of
// it. Nothing tracks visited records, so a graph that pointed back to itself would recurse without
// end.
template <class T>
bool DeepEqual(const T& a, const T& b) {
    if constexpr (engine::reflect::Record<T>) {
        // The fields of both records have to be walked together, but VisitFields walks one object.
        // The first pass stores the addresses of b's fields; the second visits a and pairs by
        // position, which relies on both visits using the same order.
        std::vector<const void*> other;
        b.VisitFields([&](const char*, const auto& m) { other.push_back(&m); });
        std::size_t i = 0;
        bool equal = true;
        a.VisitFields([&](const char*, const auto& m) {
            using M = std::remove_cvref_t<decltype(m)>;
            // The cast is valid because a and b have the same type, so field i has type M in both.
            // After the first difference the && skips the rest, and i no longer advances.
            equal = equal && DeepEqual(m, *static_cast<const M*>(other[i++]));
        });
        return equal;
    } else if constexpr (PublicLib::nrbf::SharedRecordTraits<T>::value ||
                         PublicLib::nrbf::OptionalVectorTraits<T>::value) {
        // Two empty sides are equal and one empty side is not; past this point both can be
        // dereferenced. An absent optional therefore differs from one holding an empty list.
        if (!a || !b) {
            return !a && !b;
        }
        return DeepEqual(*a, *b);
    } else if constexpr (PublicLib::nrbf::VectorTraits<T>::value) {
        // Checked first so that b[i] stays in range below.
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!DeepEqual<typename T::value_type>(a[i], b[i])) {
                return false;
            }
        }
        return true;
    } else {
        // For floating-point fields this is the plain ==: -0.0 equals 0.0, and NaN differs even
        // from itself. Tests that care about either need a check of their own.
        return a == b;
    }
}

}  // namespace save_test
