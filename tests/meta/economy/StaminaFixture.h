// A loaded save layer, the stamina component and a scene manager on a fake wall clock, with the stamina
// announcements recorded: what the stamina tests and the top bar's share.
#pragma once

#include "core/app/GameSceneManager.h"
#include "core/data/PublicConst.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "meta/economy/GamePhy_PowerSystem.h"
#include "tests/core/data/save/SaveDirFixture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace stamina_test {

struct PowerChange {
    bool added;
    std::int32_t num;
    bool operator==(const PowerChange&) const = default;
};

class StaminaFixture : public save_file_test::SaveDirFixture {
protected:
    void SetUp() override {
        SaveDirFixture::SetUp();
        rt_ = std::make_unique<engine::HeadlessRuntime>(1.0 / 60.0);
        engine::GameObject::Create("PublicConst")->AddComponent<PublicConst>();
        scenes_ = engine::GameObject::Create("GameSceneManager")->AddComponent<GameSceneManager>();
        scenes_->CurrentSceneIndex = GameSceneManager::StartSceneIndex;
        power_ = engine::GameObject::Create("GamePhy_PowerSystem")->AddComponent<GamePhy_PowerSystem>();
        listener_ = EventManager::Register<EventDefine::E_PlayerPhy_PowerChange>(
            [this](EventDefine::E_PlayerPhy_PowerChange e) {
                changes_.push_back({e.AddOrCut, e.PowerNum});
            });
        save_ = engine::GameObject::Create("SaveLoadData")->AddComponent<SaveLoadData>();
    }
    void TearDown() override {
        EventManager::Remove(listener_);
        rt_.reset();
        SaveDirFixture::TearDown();
    }

    // Loads (a new save), then forgets what the load announced.
    void Load() {
        save_->LoadGameSaveData();
        changes_.clear();
    }
    Phy_PowerUnitData& Section() const { return *save_->MyGameSaveData()->kPhy_PowerUnitData; }
    static std::int64_t Now() { return GamePhy_PowerSystem::NowTime(); }
    // Sets the saved stamina as a save read from disk would hold it.
    void SetStamina(std::int32_t current, std::int32_t limit, std::int64_t lastReplyTime) const {
        Section().Phy_PowerUpperLimit = limit;
        Section().CurrentPhy_Power = current;
        Section().lastReplyTime = lastReplyTime;
    }

    engine::FakeWallClock clock_{engine::DateTime::FromCivil({2026, 12, 28, 9, 0, 0, 0})};
    std::unique_ptr<engine::HeadlessRuntime> rt_;
    GameSceneManager* scenes_ = nullptr;
    GamePhy_PowerSystem* power_ = nullptr;
    SaveLoadData* save_ = nullptr;
    std::vector<PowerChange> changes_;
    std::uint64_t listener_ = 0;
};

}  // namespace stamina_test
