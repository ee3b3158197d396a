// The guns in the game as it runs: booted to chapter 0 on a fresh data directory, the character's
// default gun in its hand fires the authored bullet from its start point with the chapter's muzzle
// flash and shot sound, and an enemy's gun firing the authored split bullet makes its children
// through the same gun.
#include "core/foundation/util/UT_Helper.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletsManager.h"
#include "game/player/GunBase.h"
#include "game/player/RoleBodyShellMain.h"
#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"
#include "tests/game/combat/BulletTestScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class ChapterGuns : public save_file_test::SaveDirFixture {
protected:
    static std::string TemplateOf(const BulletsBase* b) {
        const std::string& n = b->gameObject()->Name();
        return n.substr(0, n.rfind('-'));
    }
    // The bullets of the gun still listed with the manager, by template.
    static std::map<std::string, int> FlyingFrom(const GunBase* gun) {
        std::map<std::string, int> out;
        for (const engine::Ref<BulletsBase>& ref : BulletsManager::MyInstance()->kMyUsingObject) {
            if (const BulletsBase* b = ref.Get(); b && !b->InPool && b->SIDGun == gun->MyLocalSID()) {
                ++out[TemplateOf(b)];
            }
        }
        return out;
    }
};

TEST_F(ChapterGuns, shouldFireTheCharactersDefaultGunAndSplitAnEnemyGunsAuthoredBullet) {
    engine::LogCapture log(false);
    engine::HeadlessRuntime rt(1.0 / 60.0, 7);
    ASSERT_NO_FATAL_FAILURE(BootIntoChapterZero(rt));
    engine::GameObject* hero = engine::GameObject::Find("MainPlayer");
    ASSERT_NE(hero, nullptr);
    engine::Transform* hand = UT_Helper::FindFirstRightChildTransByName(hero->transform(), "Bip_Hand_Gun");
    engine::Transform* back =
        UT_Helper::FindFirstRightChildTransByName(hero->transform(), "MC_Spine_Gun_001");
    ASSERT_TRUE(hand && back);
    const int groups = hand->Find("MyAssistantGunGroupRoot") ? 1 : 0;
    EXPECT_EQ(hand->ChildCount() - groups, back->ChildCount()) << "the assistant group is no gun in hand";
    engine::Transform* gunNode = hand->Find("Gun_1011000");
    ASSERT_NE(gunNode, nullptr);
    auto* gun = gunNode->gameObject()->GetComponent<GunBase>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->iGunIniID, 1011000);
    EXPECT_NE(gunNode->Find("AimTransform"), nullptr);

    // The character's gun, wired as the character wires it; its own firing decision is switched off, so
    // the test alone drives the gun.
    hero->GetComponent<RoleBodyShellMain>()->SetEnabled(false);
    GunBase::SetActionAndFunForGun(gun);
    gun->kHosterType = WeaponHosterType::RoleBodyShellMain;
    gun->SIDUser = hero->GetInstanceID();
    bullettest::Heard<EventDefine::E_GunShoot> volleys;
    gun->bAutoShoot = true;
    rt.Step();
    ASSERT_EQ(volleys.events.size(), 1u);
    EXPECT_EQ(FlyingFrom(gun), (std::map<std::string, int>{{"PlayerBullet_Default", 1}}));
    const BulletsBase* shot = BulletsManager::MyInstance()->kMyUsingObject.back().Get();
    EXPECT_EQ(shot->MyRealStartPosFromTransform.Get(), gun->kBaseBulletStartPos[0].Get());
    EXPECT_EQ(shot->transform()->Parent()->Name(), "FlyingBullets");
    EXPECT_EQ(shot->MyGunFather(), gun);
    ASSERT_EQ(gun->AllGunMuzzelsGB().size(), 1u);
    EXPECT_EQ(gun->AllGunMuzzelsGB()[0]->Name().rfind("Effect_GunMuzzle", 0), 0u);
    EXPECT_TRUE(gun->InShootSoundCold());
    rt.RunFor(1.0);
    EXPECT_GE(volleys.events.size(), 5u) << "every 0.2 s";
    gun->bAutoShoot = false;
    rt.RunFor(0.5);
    EXPECT_TRUE(gun->AllGunMuzzelsGB().empty()) << "the flashes went home after their life";

    // An enemy's gun high above the course, firing the authored split bullet.
    engine::GameObject* enemyGun = engine::GameObject::Create("EnemyGun");
    enemyGun->SetActive(false);
    enemyGun->transform()->SetPosition({0, 40, 0});
    auto* foe = enemyGun->AddComponent<GunBase>();
    engine::GameObject* start = engine::GameObject::Create("Start", enemyGun->transform());
    engine::GameObject* aim = engine::GameObject::Create("Aim", enemyGun->transform());
    aim->transform()->SetLocalPosition({0, 0, 1});
    foe->kBaseBulletStartPos = {start->transform()};
    foe->kDstDirCaculatePos = {aim->transform()};
    foe->kBulletSrc = {engine::Resources::LoadTemplate("Prefabs/Bullets/Enemy/EnemyBullet_Split")};
    foe->iUseBulletSrcIndex = 0;
    foe->kHosterType = WeaponHosterType::EnemyRoleBase;
    std::map<std::string, int> made;
    foe->Func2TellUserTriggeredSingleBullet = [&](BulletsBase* b) {
        ++made[TemplateOf(b)];
        return true;
    };
    GunBase::SetActionAndFunForGun(foe);
    enemyGun->SetActive(true);
    ASSERT_TRUE(foe->ShootOnce(true, true));
    rt.RunFor(1.5);
    EXPECT_EQ(made, (std::map<std::string, int>{{"EnemyBullet_Split", 1}, {"EnemyBullet_Circle1", 5}}));
    EXPECT_EQ(FlyingFrom(foe), (std::map<std::string, int>{{"EnemyBullet_Circle1", 5}}));
    for (const engine::LogLine& l : log.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
    rt.GetEngine().Shutdown();
}

}  // namespace
