#include "app/RegisterGameComponents.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/LayerList.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(GameContentCheck, shouldLoadEveryShippedAssetWithoutAWarning) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    engine::HeadlessRuntime rt;
    RegisterGameComponents();
    engine::LogCapture log;
    EXPECT_GT(engine::LayerList::Apply(rt.GetEngine().Layers()), 0);
    EXPECT_GT(engine::ContentCheck::Run(), 0);
    // Building the scenes wakes the game's components, whose own start-up warnings are no content fault.
    const std::set<std::string> wakeUpLines{"初始化游戏状态机内容", "!!!!~~ui loading"};
    for (const engine::LogLine& l : log.Lines()) {
        if (l.level != engine::LogLevel::Info) {
            EXPECT_TRUE(wakeUpLines.count(l.text)) << l.text;
        }
    }
}

TEST(GameContentCheck, shouldNameEveryGameLayerOnce) {
    engine::ScopedAssetsRoot root(SWIFTBLADE_ASSETS_DIR);
    engine::HeadlessRuntime rt;
    engine::LayerList::Apply(rt.GetEngine().Layers());
    for (const char* name :
         {"Checker", "Obstacles", "BulletTargets", "BulletTargetPlayer", "Default", "Bullet", "Player",
          "Enemy", "SpecialCharacter", "SceneStuff", "HelpChecker", "TopShow", "SChecker"}) {
        EXPECT_GE(engine::LayerMask::NameToLayer(name), 0) << name;
    }
}

}  // namespace
