// Chapter 0 in the game's window: a first start on a fresh data directory enters the chapter by itself;
// the test announces the test arena as the in-level screens announce a map, presses the start key by its
// path, and saves frames through the window: the character running a moment after the start, and the
// course with its terrain features while the character climbs.
#include "Picture.h"
#include "XvfbDisplay.h"
#include "app/GameBoot.h"
#include "core/app/ClientApp.h"
#include "core/data/LevelRecords.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "game/combat/drops/OnGroundDroppedItemManager.h"
#include "game/combat/drops/cDroppedItemRunTimeIniInfoUnit.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/UILoading.h"

#include "tests/game/ChapterZeroBoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStartKey = "UIRoot/UIJoy/StartKey";
constexpr const char* kPicture = "chapter0.png";  // left in the build root, where the tests run
constexpr const char* kCoursePicture = "chapter0_course.png";
constexpr const char* kObstaclesPicture = "chapter0_obstacles.png";
constexpr float kCourseCameraAt[3] = {9, 17, 112};  // behind the climb wall, up and to the right
constexpr float kCourseCameraPitch = 24;
constexpr float kCourseCameraYaw = -13;

RoleBodyShellMain* Character() {
    return CurrentCharacter();
}

// The character's body colour, whatever the light and also seen through the joystick's translucent
// panel, which the follow camera puts it behind: red well above green, green above blue.
bool IsBodyColour(const unsigned char* p) {
    const float r = p[0], g = p[1], b = p[2];
    return r > 60 && g > 0.35f * r && g < 0.8f * r && b < 0.9f * g && r - b > 0.4f * r;
}

// Chapter 0 running in a hidden window on a fresh data directory: a first start enters the chapter by
// itself, the map is announced as the in-level screens do, the start key starts the run.
class ChapterZeroPicture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.Ready()) {
            GTEST_SKIP() << "no display for the chapter picture: " << display.Why();
        }
        dir = fs::temp_directory_path() / ("sb_chapter0_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::DataDirectory::Set(dir.string());
        engine::Preferences::Reload();
        rt = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0, 7);
        hook = LayTheTestCourseOnEntry();
        ASSERT_TRUE(GameBoot::Prepare(rt->GetEngine(), false));
        ASSERT_TRUE(StepUntil(*rt, 6.0, [] { return Character() && Character()->MainPlayerReallyStarted; }))
            << "a new save enters chapter 0 by itself";
        ASSERT_TRUE(StepUntil(*rt, 2.0,
                              [] { return UILoading::Instance() && !UILoading::Instance()->SelfActived(); }));
        MarkTheLevelHintsSeen();
        ASSERT_TRUE(engine::UiSystem::Get().Click(kStartKey));
        ASSERT_TRUE(StepUntil(*rt, 0.5, [] { return Character()->RunStarted; }));
    }
    void TearDown() override {
        if (rt) {
            rt->GetEngine().Shutdown();
            EventManager::Remove(hook);
        }
        engine::DataDirectory::Set("");
        if (!dir.empty()) {
            fs::remove_all(dir);
        }
    }

    // One frame through the window into `name` in the build root; false (and the test skipped) when
    // the display has no OpenGL 3.3. `view` is where the character's middle is then.
    bool Shoot(const char* name, engine::Vec3& view) {
        engine::Window window;
        engine::WindowOptions wo;
        wo.hidden = true;
        if (!window.Open(wo)) {
            return false;
        }
        shot = fs::current_path() / name;
        EXPECT_TRUE(window.SaveScreenshot(rt->GetEngine(), shot.string()));
        const engine::Vec3 middle = Character()->CurrentPos() + engine::Vec3{0, 0.9f, 0};
        view = engine::Camera::Main()->WorldToViewportPoint(middle);
        return true;
    }
    // Pixels of the character's colour in a square around where it is in the picture.
    static int BodyPixels(const windowtest::Picture& picture, const engine::Vec3& view, int half) {
        const int w = picture.Width(), h = picture.Height();
        const int cx = static_cast<int>(view.x * static_cast<float>(w));
        const int cy = static_cast<int>((1.0f - view.y) * static_cast<float>(h));
        int body = 0;
        for (int y = std::max(0, cy - half); y <= std::min(h - 1, cy + half); ++y) {
            for (int x = std::max(0, cx - half); x <= std::min(w - 1, cx + half); ++x) {
                body += IsBodyColour(picture.At(x, y)) ? 1 : 0;
            }
        }
        return body;
    }
    // Pixels anywhere in the picture of an authored colour under any light: each channel over the
    // brightest within 0.12 of the colour's own share (dark pixels are left out).
    static int PixelsLike(const windowtest::Picture& picture, float r, float g, float b) {
        return PixelsLikeIn(picture, 0, 0, picture.Width() - 1, picture.Height() - 1, r, g, b);
    }
    // The same in a square around a viewport point.
    static int PixelsLikeNear(const windowtest::Picture& picture, const engine::Vec3& view, int half, float r,
                              float g, float b) {
        const int cx = static_cast<int>(view.x * static_cast<float>(picture.Width()));
        const int cy = static_cast<int>((1.0f - view.y) * static_cast<float>(picture.Height()));
        return PixelsLikeIn(picture, std::max(0, cx - half), std::max(0, cy - half),
                            std::min(picture.Width() - 1, cx + half),
                            std::min(picture.Height() - 1, cy + half), r, g, b);
    }
    static int PixelsLikeIn(const windowtest::Picture& picture, int x0, int y0, int x1, int y1, float r,
                            float g, float b) {
        const float top = std::max({r, g, b});
        int n = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const unsigned char* p = picture.At(x, y);
                const float bright = std::max({p[0], p[1], p[2]});
                if (bright < 30) {
                    continue;
                }
                n += std::fabs(p[0] / bright - r / top) < 0.12f &&
                             std::fabs(p[1] / bright - g / top) < 0.12f &&
                             std::fabs(p[2] / bright - b / top) < 0.12f
                         ? 1
                         : 0;
            }
        }
        return n;
    }

    windowtest::XvfbDisplay display;
    fs::path dir;
    fs::path shot;
    std::unique_ptr<engine::HeadlessRuntime> rt;
    std::uint64_t hook = 0;
};

TEST_F(ChapterZeroPicture, shouldShowTheCharacterRunningOnTheFirstCourse) {
    rt->RunFor(0.25);
    engine::Vec3 view;
    if (!Shoot(kPicture, view)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    ASSERT_GT(view.z, 0.0f) << "the character is in front of the camera";
    EXPECT_GT(BodyPixels(picture, view, 25), 40) << "the character's body is drawn";
    // The first features ahead (Look/Features of the map).
    EXPECT_GT(PixelsLike(picture, 0.85f, 0.12f, 0.1f), 3) << "the trap's spikes";
    EXPECT_GT(PixelsLike(picture, 0.85f, 0.55f, 0.15f), 10) << "the slide-under bar";
}

// The course from behind the climb wall, the character on it: the wall-run panel over its pit, the
// big-jump pad and the speed zone further on.
// The test takes the main camera off its follow place for this overview (no frame runs before the shot).
TEST_F(ChapterZeroPicture, shouldShowTheCoursesTerrainFeaturesWithTheCharacterOnTheClimbWall) {
    ASSERT_TRUE(StepUntil(*rt, 10.0, [] {
        return Character()->InClimbing() && Character()->CurrentPos().y > 4;
    })) << "the run reaches the climb wall";
    engine::Transform* camera = engine::Camera::Main()->transform();
    camera->SetPosition({kCourseCameraAt[0], kCourseCameraAt[1], kCourseCameraAt[2]});
    camera->SetEulerAngles({kCourseCameraPitch, kCourseCameraYaw, 0});
    engine::Vec3 view;
    if (!Shoot(kCoursePicture, view)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    ASSERT_GT(view.z, 0.0f);
    EXPECT_GT(BodyPixels(picture, view, 12), 8) << "the character on the wall";
    // Each feature in its authored colour (Look/Features of the map).
    EXPECT_GT(PixelsLike(picture, 0.6f, 0.58f, 0.68f), 2000) << "the climb wall's face";
    EXPECT_GT(PixelsLike(picture, 0.25f, 0.6f, 0.65f), 100) << "the wall-run panel";
    EXPECT_GT(PixelsLike(picture, 0.3f, 0.85f, 0.35f), 20) << "the big-jump pad";
    EXPECT_GT(PixelsLike(picture, 0.95f, 0.9f, 0.3f), 20) << "the speed zone";
}

// Obstacles and gold ahead of the running character, made as a wave and a broken crate make them: a
// crate and a barrel on either side, a moving barrier further on, and coins lying on the course.
TEST_F(ChapterZeroPicture, shouldShowObstaclesAndGoldOnTheCourseAhead) {
    rt->RunFor(0.25);
    SceneStuffManager* stuffs = SceneStuffManager::MyInstance();
    ASSERT_NE(stuffs, nullptr);
    const engine::Vec3 here = Character()->MyLogicPostion();
    auto make = [&](int _iId, float _fAhead, float _fX) {
        const std::string* name = stuffs->GetSceneStuffNameById(_iId);
        EXPECT_NE(name, nullptr) << _iId;
        ObstacleGrowthUint growth;
        growth.fObstacleGrowth_Hp = 30.0f;
        SceneStuffObjBase* stuff =
            name ? stuffs->GenerateSceneStuffObj(*name, {_fX, 0.0f, here.z + _fAhead}, &growth, -1.0f)
                 : nullptr;
        EXPECT_NE(stuff, nullptr) << _iId;
        return stuff;
    };
    SceneStuffObjBase* crate = make(1, 16.0f, -2.0f);
    SceneStuffObjBase* barrel = make(3, 16.0f, 2.0f);
    SceneStuffObjBase* barrier = make(2, 26.0f, 0.0f);
    ASSERT_TRUE(crate && barrel && barrier);
    auto entry = std::make_shared<DropItemBase>();
    entry->dropItemNum = 1;
    const auto coin = std::make_shared<cDroppedItemRunTimeIniInfoUnit>(
        EM_DROP_ITEM_SHOW_TYPE::EM_DROP_ITEM_TYPE_SHOW_CAP_SMALL, "DropItem_GoldSmall", entry);
    const engine::Vec3 goldAt{0.0f, 0.5f, here.z + 11.0f};
    ASSERT_NE(OnGroundDroppedItemManager::kInstance, nullptr);
    ASSERT_NE(OnGroundDroppedItemManager::kInstance->GenerateOnGroundItems(coin, goldAt, 3), nullptr);
    rt->Step();

    engine::Vec3 view;
    if (!Shoot(kObstaclesPicture, view)) {
        GTEST_SKIP() << "the display has no OpenGL 3.3 for the window";
    }
    const windowtest::Picture picture(shot.string());
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GT(picture.DistinctColours(7), 8u) << "the picture is not blank";
    auto seen = [](engine::Transform* _kAt, float _fUp) {
        return engine::Camera::Main()->WorldToViewportPoint(_kAt->Position() + engine::Vec3{0, _fUp, 0});
    };
    EXPECT_GT(PixelsLikeNear(picture, seen(crate->transform(), 0.5f), 20, 0.62f, 0.45f, 0.25f), 20)
        << "the crate";
    EXPECT_GT(PixelsLikeNear(picture, seen(barrel->transform(), 0.6f), 20, 0.85f, 0.15f, 0.1f), 20)
        << "the barrel";
    EXPECT_GT(PixelsLikeNear(picture, seen(barrier->transform(), 0.5f), 20, 0.75f, 0.2f, 0.15f), 10)
        << "the moving barrier";
    int gold = 0;
    for (engine::Transform* item : OnGroundDroppedItemManager::kInstance->UsingSection()->Children()) {
        if (item->gameObject()->ActiveInHierarchy()) {
            gold += PixelsLikeNear(picture, seen(item, 0.0f), 12, 1.0f, 0.84f, 0.2f);
        }
    }
    EXPECT_GT(gold, 10) << "the coins on the ground";
}

}  // namespace
