/*
 * Checks how an explosion's source record is recovered from a type-erased `std::any` and then
 * narrowed to the record of one kind. AsBombSrcInfo gives a base pointer or null, and
 * BombSrcOfKind accepts a record when both the tag in kSrcType and the object's real type agree.
 * The last test also pins the rounding of ExplosionHurt.
 */
#include "game/combat/BombSrcInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SRC = cRunningTimeBombSrcInfoBase::SRC_TYPE;

TEST(BombSrcInfo, shouldFindSourceRecordWhicheverPointerTypeTheSenderStored) {
    auto stuff = std::make_shared<cRunningTimeBombSrcInfo_SceneStuff>(0.3f);
    // An `any` gives its content back by the exact type stored, so a pointer stored as derived and
    // one stored as base are two separate cases.
    const std::any asDerived = stuff;
    const std::any asBase = std::shared_ptr<cRunningTimeBombSrcInfoBase>(stuff);
    ASSERT_EQ(AsBombSrcInfo(asDerived), stuff.get());
    ASSERT_EQ(AsBombSrcInfo(asBase), stuff.get());
    EXPECT_EQ(AsBombSrcInfo(asDerived)->kSrcType, SRC::SRC_TYPE_SCENE_STUFF);
}

TEST(BombSrcInfo, shouldAnswerNoSourceForEmptyOrForeignObjects) {
    struct cForeignHurtRecord {
        float fHurt2Main = 2.0f;
    };
    EXPECT_EQ(AsBombSrcInfo(std::any{}), nullptr);
    EXPECT_EQ(AsBombSrcInfo(std::any{std::make_shared<cForeignHurtRecord>()}), nullptr);
    EXPECT_EQ(AsBombSrcInfo(std::any{std::string("x")}), nullptr);
}

TEST(BombSrcInfo, shouldStampEachSourceWithItsKind) {
    EXPECT_EQ(cRunnintTimeBombSrcInfo_MainPlayerBullet(2.0f, 30.0f).kSrcType, SRC::SRC_TYPE_MAIN_BULLET);
    EXPECT_EQ(cRunnintTimeBombSrcInfo_EnemyBullet(2.0f, 30.0f).kSrcType, SRC::SRC_TYPE_ENEMY_BULLET);
    EXPECT_EQ(cEnemyBombHurtRunningInfo().kSrcType, SRC::SRC_TYPE_ENEMY);
    EXPECT_FLOAT_EQ(cEnemyBombHurtRunningInfo(7.5f).fHurt2Main, 7.5f);
    EXPECT_FLOAT_EQ(cRunningTimeBombSrcInfo_SceneStuff().BLKDMG, 1.0f);
    const cRunnintTimeBombSrcInfo_MainPlayerBullet main(2.5f, 40.0f);
    EXPECT_FLOAT_EQ(main.BLTBLKDMGRate, 2.5f);
    EXPECT_FLOAT_EQ(main.MCATK, 40.0f);
}

TEST(BombSrcInfo, shouldReadASourceAsItsKindsRecordOnlyWhenItIsThatRecord) {
    const cRunnintTimeBombSrcInfo_EnemyBullet bullet(1.5f, 7.0f);
    EXPECT_EQ(BombSrcOfKind<cRunnintTimeBombSrcInfo_EnemyBullet>(&bullet, SRC::SRC_TYPE_ENEMY_BULLET),
              &bullet);
    EXPECT_EQ(BombSrcOfKind<cRunnintTimeBombSrcInfo_EnemyBullet>(&bullet, SRC::SRC_TYPE_MAIN_BULLET),
              nullptr);
    cRunningTimeBombSrcInfo_SceneStuff relabelled;
    // The right tag on the wrong object: a check of kSrcType alone would hand out a scene record
    // as a bullet's.
    relabelled.kSrcType = SRC::SRC_TYPE_ENEMY_BULLET;
    EXPECT_EQ(BombSrcOfKind<cRunnintTimeBombSrcInfo_EnemyBullet>(&relabelled, SRC::SRC_TYPE_ENEMY_BULLET),
              nullptr);
    EXPECT_EQ(BombSrcOfKind<cEnemyBombHurtRunningInfo>(nullptr, SRC::SRC_TYPE_ENEMY), nullptr);
    // 1.5 × 7 = 10.5 rounds up to 11; -10.5 rounds up to -10, whose size is 10.
    EXPECT_FLOAT_EQ(ExplosionHurt(1.5f, 7.0f), 11.0f);
    EXPECT_FLOAT_EQ(ExplosionHurt(-1.5f, 7.0f), 10.0f) << "the size of the rounded-up product";
}

}  // namespace
