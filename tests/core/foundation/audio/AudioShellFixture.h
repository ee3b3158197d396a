// A run of the game for the music and sound tests: the tuning values, the app object and the save layer
// on a fresh data directory, with the save loaded (a new record) unless the test asks otherwise.
#pragma once

#include "core/app/ClientApp.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/SaveFileWriter.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <memory>

namespace audio_test {

class AudioShellFixture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        engine::Preferences::Reload();
        rt = std::make_unique<engine::HeadlessRuntime>();
        engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
        app = engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
        saveLayer = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
        if (LoadSaveAtStart()) {
            saveLayer->LoadGameSaveData();
        }
    }
    void TearDown() override {
        rt.reset();
        SaveDirFixture::TearDown();
    }
    virtual bool LoadSaveAtStart() const { return true; }

    cGameSaveData& Record() { return *saveLayer->MyGameSaveData(); }
    // The game at a steady speed (a multiplying request that outlasts the test).
    void SetGameSpeed(float per) { app->AddTimeScale<cSystemTimeScaleByUnit>(per, 1.0e9f); }
    void SetBulletTime(bool on) { EventManager::Call(EventDefine::E_BulletTimeTriggered(on)); }

    std::unique_ptr<engine::HeadlessRuntime> rt;
    ClientApp* app = nullptr;
    SaveLoadData* saveLayer = nullptr;
};

}  // namespace audio_test
