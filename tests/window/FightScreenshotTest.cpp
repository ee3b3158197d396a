// A fight in the game's window: chapter 0 on a fresh data directory, entered by itself, three shooters
// standing ahead of the camera with their HP bars damaged, and a normal and a critical damage number
// popping over them. The frame is saved once the bars have glided to the HP left and the numbers are
// still in flight; the bars' red fill and dark back, and the numbers' white and golden letters, are
// found where the camera puts them.
#include "PanelPixels.h"
#include "Picture.h"
#include "XvfbDisplay.h"
#include "app/GameBoot.h"
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/hpbars/UIEnemyHpBar.h"
#include "meta/guide/BeginnerGuideSystem.h"
#include "screens/inlevel/UILockTarget.h"
#include "screens/inlevel/fontfloat/UIFontFloatControlUnit.h"
#include "screens/inlevel/fontfloat/UIFontHeadFloatManger.h"

#include "tests/core/data/save/SaveDirFixture.h"
#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using KIND = PublicConstTypes::FONT_FLOAT_KIND;

constexpr const char* kPicture = "fight.png";  // left in the build root, where the tests run
// Where the shooters stand in the camera's own space.
constexpr engine::Vec3 kLeft{-1.6f, -2.4f, 16.0f};
constexpr engine::Vec3 kMid{0.0f, -2.4f, 19.0f};
constexpr engine::Vec3 kRight{1.6f, -2.4f, 16.0f};

class FightPicture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        if (!display.Ready()) {
            GTEST_SKIP() << "no display for the fight picture: " << display.Why();
        }
        SaveDirFixture::SetUp();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        // Open before the game boots, as the game's own window is: the app takes its size as the first
        // screen size, which the numbers' canvas is laid out for.
        engine::WindowOptions wo;
        wo.hidden = true;
        if (!window.Open(wo)) {
            GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
        }
        hook = EventManager::Register<EventDefine::E_LevelStartEvent>(
            [this](EventDefine::E_LevelStartEvent) { ++levelStarts; });
        ASSERT_TRUE(GameBoot::Prepare(rt->GetEngine(), false));
        ASSERT_TRUE(StepUntil(*rt, 10.0, [this] { return levelStarts > 0; }));
    }
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
            EventManager::Remove(hook);
            SaveDirFixture::TearDown();
        }
    }

    // A shooter held where it stands, ahead of the camera, fighting, out of its show states, very tough.
    static EnemyRoleBase* Shooter(const std::string& name, const engine::Vec3& ahead, float share) {
        const engine::Camera* camera = ClientApp::kInstance->kSceneMainCamera.Get();
        const engine::Vec3 at = camera->transform()->Position() + camera->transform()->Rotation() * ahead;
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::LoadTemplate("Prefabs/Enemies/Enemy_RangedShooter"), at,
                                engine::Quat{1, 0, 0, 0});
        go->SetName(name);
        EnemyRoleBase* enemy = go->GetComponent<EnemyRoleBase>();
        if (auto* body = go->GetComponent<engine::Rigidbody>()) {
            body->SetIsKinematic(true);
        }
        enemy->ChangeMyRuntimeController(1);
        go->GetComponent<engine::Animator>()->SetEnabled(false);
        enemy->MyAnimatorHelper()->MyCurrentS = PublicConst::ENEMY_STATE_TYPE::ENEMY_STATE_TYPE_E_IDLE;
        enemy->LastTimeChange2HideShow = -10.0f;
        enemy->ShowMeUp(true);
        // Tough enough that the character's gun, firing at them, never shows on their bars.
        enemy->fHPCurrent = 1e7f;
        enemy->EnemyHPBar()->OnReborn2ReInitHPBar();
        enemy->fHPCurrent = 1e7f * share;
        return enemy;
    }

    windowtest::XvfbDisplay display;
    std::unique_ptr<engine::HeadlessRuntime> rt;
    engine::Window window;
    std::uint64_t hook = 0;
    int levelStarts = 0;
};

TEST_F(FightPicture, shouldShowTheBarsNumbersAndLockIconOverTheFight) {
    rt->RunFor(3.0);  // the camera settles behind the character and the level banner crosses and goes
    // A fourth shooter further on, made as a wave makes it, for the character's guns to lock.
    RoleBodyShellMain* hero = CurrentCharacter();
    ASSERT_NE(hero, nullptr);
    EmptyTheChapterLevels();
    EnemyRoleBase* target = EnemiesManager::kEnemyManagerInstance()->CreateSingleEnemyByPrefabName(
        hero->MyLogicPostion() + engine::Vec3{0, 0, 66}, "Enemy_RangedShooter");
    ASSERT_NE(target, nullptr);
    rt->RunFor(0.6);
    MarkTheLevelHintsSeen();
    ASSERT_NO_FATAL_FAILURE(PressTheStartKey(*rt, *hero));
    // The start key also starts the first level's beginner hints; they would cover the fight.
    BeginnerGuideSystem::Instance->ClearCurrentGoingGuid(true);
    const UILockTarget* lock = engine::GameObject::Find("UIRoot/UILockTarget")->GetComponent<UILockTarget>();
    ASSERT_TRUE(StepUntil(*rt, 1.5, [&] {
        return hero->LockEnemyForAutoAim.Get() == target && lock->IconShown();
    })) << "the guns lock the shooter further on";
    std::vector<EnemyRoleBase*> shooters = {Shooter("FightShooterLeft", kLeft, 0.3f),
                                            Shooter("FightShooterMid", kMid, 0.6f),
                                            Shooter("FightShooterRight", kRight, 0.8f)};
    std::vector<engine::Ref<EnemyRoleBase>> refs(shooters.begin(), shooters.end());
    // Nobody steps these shooters; their bars are driven as their manager drives them. The camera runs
    // on with the character: the shooters keep their places ahead of it.
    const engine::Vec3 places[] = {kLeft, kMid, kRight};
    const auto frame = [&] {
        const engine::Transform* eye = ClientApp::kInstance->kSceneMainCamera->transform();
        for (std::size_t i = 0; i < refs.size(); ++i) {
            refs[i]->transform()->SetPosition(eye->Position() + eye->Rotation() * places[i]);
            refs[i]->EnemyHPBar()->OnUpdate();
        }
        rt->Step();
    };
    for (int f = 0; f < 20; ++f) {
        frame();
    }
    EventManager::Call(
        EventDefine::E_EnemyRoleTakeDamageDisplayEvent(KIND::FONT_FLOAT_KIND_NORMAL, 37, refs[0]));
    EventManager::Call(
        EventDefine::E_EnemyRoleTakeDamageDisplayEvent(KIND::FONT_FLOAT_KIND_CRIT, 256, refs[2]));
    for (int f = 0; f < 10; ++f) {
        frame();
    }
    const fs::path shot = fs::current_path() / kPicture;
    ASSERT_TRUE(window.SaveScreenshot(rt->GetEngine(), shot.string()));

    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    for (const EnemyRoleBase* enemy : shooters) {
        const UIEnemyHpBar* bar = enemy->EnemyHPBar();
        ASSERT_TRUE(bar->HPSlider->gameObject()->ActiveInHierarchy()) << enemy->gameObject()->Name();
        const float value = bar->HPSlider->Value();
        const engine::GameObject* back = bar->HPSlider->gameObject();
        const unsigned char* fill = windowtest::PixelOf(picture, back, {value * 0.5f, 0.5f});
        EXPECT_TRUE(fill[0] > 150 && fill[1] < 90 && fill[2] < 90)
            << "the red fill of " << enemy->gameObject()->Name();
        const unsigned char* lost = windowtest::PixelOf(picture, back, {value + (1.0f - value) * 0.5f, 0.5f});
        EXPECT_TRUE(lost[0] < 60 && lost[1] < 60 && lost[2] < 70)
            << "the dark back of " << enemy->gameObject()->Name();
    }
    const UIFontHeadFloatManger* numbers = UIFontHeadFloatManger::kInstance;
    ASSERT_NE(numbers, nullptr);
    // The guns' hits on the shooter further on pop their own numbers; these two are the test's.
    const engine::GameObject* normal = nullptr;
    const engine::GameObject* crit = nullptr;
    for (const auto& ref : numbers->kUsingFontFloat) {
        const engine::GameObject* label = ref->theText->gameObject();
        const std::string text = ref->theText->GetText();
        if (ref->kFontFloatKind == KIND::FONT_FLOAT_KIND_CRIT && text.find("256") != std::string::npos) {
            crit = label;
        } else if (ref->kFontFloatKind == KIND::FONT_FLOAT_KIND_NORMAL &&
                   text.find("37") != std::string::npos) {
            normal = label;
        }
    }
    ASSERT_TRUE(normal && crit);
    ASSERT_TRUE(lock->IconShown());
    const unsigned char* icon = windowtest::PixelOf(picture, "UIRoot/UILockTarget/Locked", {0.5f, 0.5f});
    EXPECT_TRUE(icon[0] > 150 && icon[1] < 140 && icon[2] < 140) << "the lock icon's red";
    EXPECT_GT(
        windowtest::PixelsIn(picture, normal,
                             [](const unsigned char* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }),
        20)
        << "the white normal number";
    EXPECT_GT(
        windowtest::PixelsIn(picture, crit,
                             [](const unsigned char* c) { return c[0] > 200 && c[1] > 160 && c[2] < 90; }),
        60)
        << "the golden critical number";
}

}  // namespace
