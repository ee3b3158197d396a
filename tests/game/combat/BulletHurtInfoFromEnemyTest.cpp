// The hurt enemies file for their bullets: found by the bullet's id, refused when it makes no sense,
// and given back to the bullets' record pool when the bullet goes home or a scene load begins.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletHurtInfoFromEnemy.h"

#include <gtest/gtest.h>

namespace {

class BulletHurtInfo : public ::testing::Test {
protected:
    BulletsBase* NewBullet() { return engine::GameObject::Create("Bullet")->AddComponent<BulletsBase>(); }
    static bool File(const BulletsBase* bullet, float hurt) {
        return BulletHurtInfoFromEnemy::AddBulletHurtInfoFromEnemy(
            BulletsBase::GenerateBulletRunningInfoAfterHitTarget(bullet, hurt));
    }
    void TearDown() override { EventManager::Call(EventDefine::E_BeforeCallLoadGameLevel(3)); }

    engine::HeadlessRuntime rt{0.02};
};

TEST_F(BulletHurtInfo, shouldFindTheFiledHurtRefuseBadRecordsAndGiveRecordsBack) {
    engine::LogCapture log(false);
    BulletsBase* a = NewBullet();
    BulletsBase* b = NewBullet();
    const std::size_t freeBefore = BulletsBase::FreeHitRecordCount();
    EXPECT_TRUE(File(a, 40.0f));
    EXPECT_FALSE(File(a, 50.0f)) << "one record per bullet";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AddBulletHurtInfoFromEnemy _kBullet 重复"));
    EXPECT_FALSE(File(b, -1.0f));
    EXPECT_FALSE(BulletHurtInfoFromEnemy::AddBulletHurtInfoFromEnemy(nullptr));
    EXPECT_FLOAT_EQ(BulletHurtInfoFromEnemy::FindBulletHurtInfoFromEnemy(a->MyLocalSID()), 40.0f);
    EXPECT_FLOAT_EQ(BulletHurtInfoFromEnemy::FindBulletHurtInfoFromEnemy(b->MyLocalSID()), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, BulletHurtInfoFromEnemy::kNotFoundText));
    EXPECT_EQ(BulletsBase::FreeHitRecordCount(), freeBefore - 1) << "refused records went back";

    // The bullet going home gives its record back; a scene load gives back all.
    EXPECT_TRUE(File(b, 10.0f));
    EventManager::Call(EventDefine::E_BaseObjectOnReturn2Pool(a->MyLocalSID()));
    EXPECT_EQ(BulletHurtInfoFromEnemy::FindBulletHurtInfoFromEnemy_BBR(a->MyLocalSID()), nullptr);
    EXPECT_NE(BulletHurtInfoFromEnemy::FindBulletHurtInfoFromEnemy_BBR(b->MyLocalSID()), nullptr);
    EventManager::Call(EventDefine::E_BeforeCallLoadGameLevel(3));
    EXPECT_EQ(BulletHurtInfoFromEnemy::Count(), 0u);
    EXPECT_EQ(BulletsBase::FreeHitRecordCount(), freeBefore);
}

}  // namespace
