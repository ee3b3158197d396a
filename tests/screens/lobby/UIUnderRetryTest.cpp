// A tab bar shown before the level tables exist checks its tabs again until they do.
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/level/LevelSettingManager.h"
#include "screens/lobby/UIUnder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The bar is built and stepped while no level tables exist, then the tables are added and the bar
// is left to notice them without any call or event from the test. The first checks fix the
// starting state, so the later change can only come from the bar looking again.
TEST(UIUnderRetry, shouldCheckTheTabsAgainOnceTheLevelTablesHaveCome) {
    engine::HeadlessRuntime rt(1.0 / 60.0);
    engine::GameObject* bar = engine::GameObject::Create("UIUnder");
    bar->SetActive(false);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* tab = engine::GameObject::Create("Tab" + std::to_string(i), bar->transform());
        tab->AddComponent<engine::RectTransform>();
        engine::GameObject* src = engine::GameObject::Create("ButtonSrc", tab->transform());
        src->AddComponent<engine::RectTransform>();
        src->AddComponent<engine::Button>();
    }
    UIUnder* under = bar->AddComponent<UIUnder>();
    bar->SetActive(true);
    rt.Step();
    ASSERT_EQ(under->buttons.size(), 4u);
    EXPECT_TRUE(under->buttons[UIUnder::kPlayTab]->Interactable());
    EXPECT_FALSE(under->buttons[UIUnder::kEquipTab]->Interactable());

    // The tables must arrive after the bar's first step; created earlier, they would let the first
    // check succeed and leave the retry untested.
    auto* tables = engine::GameObject::Create("GameManagers")->AddComponent<LevelSettingManager>();
    for (int i = 0; i < 2; ++i) {
        auto chapter = std::make_shared<CChapterUnit>();
        chapter->kChapterId = i;
        chapter->UnLock = true;
        tables->kChapterUnitList->push_back(chapter);
    }
    // These frames give the bar time to repeat its check. Both chapters are unlocked, which opens
    // the equipment tab, while training depends on the save and stays shut.
    rt.RunFor(0.2);
    EXPECT_TRUE(under->buttons[UIUnder::kEquipTab]->Interactable()) << "the second chapter is open";
    EXPECT_FALSE(under->buttons[UIUnder::kTrainingTab]->Interactable()) << "no save: training is locked";
}

}  // namespace
