// A small run for the map tests: the shipped components, layers and templates, the app object and a
// bare main character (no body parts: it stays exactly where the test puts it), under a fixed step and
// the runtime's fake clock. The character's complaints about its missing parts are logged before the
// test starts listening.
#pragma once

#include "app/RegisterGameComponents.h"
#include "core/app/ClientApp.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "engine/content/Assets.h"
#include "engine/content/LayerList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/level/MapPatternBase.h"
#include "game/player/RoleBodyShellMain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace map_run_rig {

class MapRun : public ::testing::Test {
protected:
    explicit MapRun(double step = 0.02) : rt(step) {}

    void SetUp() override {
        engine::LogCapture quiet(false);
        RegisterGameComponents();
        engine::LayerList::Apply(rt.GetEngine().Layers());
        engine::GameObject* app = engine::GameObject::Create("ClientApp");
        app->SetTag("AppSection");
        app->AddComponent<ClientApp>();
        hero = engine::GameObject::Create("Hero")->AddComponent<RoleBodyShellMain>();
        MapPatternBase::siTotalCreatedMiddle = 0;
        ids.push_back(EventManager::Register<EventDefine::E_PatternCreated_1>(
            [this](EventDefine::E_PatternCreated_1) { ++created; }));
        ids.push_back(EventManager::Register<EventDefine::E_PatternInvalid>(
            [this](EventDefine::E_PatternInvalid e) { invalid.push_back(e.iMySID); }));
        rt.Step();
        ASSERT_EQ(RoleBodyShellMain::Current(), hero);
    }
    void TearDown() override {
        for (std::uint64_t id : ids) {
            EventManager::Remove(id);
        }
    }

    void HeroAt(float z, float x = 0.0f, float y = 0.0f) { hero->transform()->SetPosition({x, y, z}); }
    // The errors logged since `log` began, but the app object's about the save it lacks here.
    static std::vector<std::string> Errors(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const engine::LogLine& l : log.Lines()) {
            if (l.level == engine::LogLevel::Error && l.text != "Start Load Game Data: no SaveLoadData") {
                out.push_back(l.text);
            }
        }
        return out;
    }

    engine::ScopedAssetsRoot root{SWIFTBLADE_ASSETS_DIR};
    engine::HeadlessRuntime rt;
    RoleBodyShellMain* hero = nullptr;
    int created = 0;                    // E_PatternCreated_1 heard
    std::vector<std::int32_t> invalid;  // E_PatternInvalid heard, by pattern id
    std::vector<std::uint64_t> ids;
};

}  // namespace map_run_rig
