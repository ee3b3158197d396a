// The game booted into the lobby on a written save, work unlocked as the first-pass step unlocks it, and
// the work screen's parts found by path, with the job badges and retired badges recorded: what the work
// screen's test and its window picture share.
#pragma once

#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/UIGetPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "meta/work/GameWorkManager.h"
#include "screens/work/WorkInrerface.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace work_screen_test {

inline constexpr const char* kScreen = "UIRoot/UILobby/VariableInterface/WorkInterface";
inline constexpr const char* kWorkTab = "UIRoot/UILobby/UIUnder/Tab0/ButtonSrc";
inline constexpr std::int32_t kBrick = 2001;  // the first row: 600 s at level 0, five levels

inline std::string At(const std::string& path) {
    return std::string(kScreen) + "/" + path;
}
inline std::string RowPath(int row, const std::string& part) {
    return At("List/Row" + std::to_string(row) + "/" + part);
}

class WorkScreen : public lobby_test::LobbyBoot {
protected:
    void SetUp() override {
        LobbyBoot::SetUp();
        using namespace EventDefine;
        ids_.push_back(EventManager::Register<E_SetSingelRedPoint2Hoster>(
            [this](E_SetSingelRedPoint2Hoster e) { placed_.push_back(e.iRedPointID); }));
        ids_.push_back(EventManager::Register<E_AchieveRedPoint>([this](E_AchieveRedPoint e) {
            if (e.kRedPointID) {
                achieved_.insert(achieved_.end(), e.kRedPointID->begin(), e.kRedPointID->end());
            }
        }));
    }
    // The lobby on its save with work unlocked now.
    void BootUnlocked() {
        ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
        ASSERT_NE(GameWorkManager::KInstance, nullptr);
        GameWorkManager::KInstance->UnLockWorkingSystem();
        // As the first-pass step announces it, so the work tab can be pressed.
        EventManager::Call(EventDefine::E_NewSystemFunUnLock(
            std::make_shared<std::vector<PublicConstTypes::SYSTEM_FUN_TYPE>>(
                1, PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK)));
        ASSERT_NO_FATAL_FAILURE(PressThroughUnlockPages());  // the work page the announcement opens
    }
    void OpenTheWorkScreen() {
        ASSERT_NO_FATAL_FAILURE(Press(kWorkTab));
        rt_->RunFor(2.0);  // the screen switch
        ASSERT_TRUE(Find(kScreen) && Find(kScreen)->gameObject()->ActiveInHierarchy());
    }
    static engine::Transform* Find(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        return object ? object->transform() : nullptr;
    }
    static bool Shown(const std::string& path) {
        engine::Transform* t = Find(path);
        return t && t->gameObject()->ActiveInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        engine::Transform* t = Find(path);
        const auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return label ? label->GetText() : "<none>";
    }
    static bool Interactable(const std::string& path) {
        engine::Transform* t = Find(path);
        const auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
        return button && button->Interactable();
    }
    static WorkSaveDataUnit& Unit(std::int32_t id) {
        return *GameWorkManager::KInstance->GetWorkSaveDataUnitById(id);
    }

    std::vector<std::int32_t> placed_;
    std::vector<std::int32_t> achieved_;
};

}  // namespace work_screen_test
