/*
 * Shows unlock pages one after another on a single panel. System types queue in systemTypeList; a
 * click on a system page takes the next one, and after the last the training items follow on their
 * own page, whose click closes the panel. Both kinds of page open through OpenPageLater, which
 * remembers the page as due, so a load away from the lobby can put it off and the next lobby can
 * open it again. UnLockFun carries the fact that a system page came first, which sends
 * OnClickDefine on to the training items.
 */
#include "screens/firstpass/UISystemFunUnLockPanel.h"

#include "core/app/GameSceneManager.h"
#include "core/data/save/TrainingItemUintBase.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Messages.h"
#include "meta/training/GameTrainingSystemManager.h"

#include <algorithm>

using namespace EventDefine;

void UISystemFunUnLockPanel::Awake() {
    UISystemBase::Awake();
    engine::Messages::Register(this, "OnClickDefine", [this](const engine::Message&) { OnClickDefine(); });
    engine::Messages::Register(this, "OnClickTraingItemDefine",
                               [this](const engine::Message&) { OnClickTraingItemDefine(); });
    AddRegeistID<E_NewSystemFunUnLock>([this](E_NewSystemFunUnLock e) {
        // A null list counts as an empty one: it clears the queue and shows nothing.
        OnNewSystemFunUnLock(e.systemTypeList ? *e.systemTypeList : std::vector<SYSTEM_FUN_TYPE>{});
    });
    AddRegeistID<E_NewTrainingItemUnLock>([this](E_NewTrainingItemUnLock) { OnNewTrainingItemUnLock(); });
    AddRegeistID<E_BeforeCallLoadGameLevel>([this](E_BeforeCallLoadGameLevel e) {
        gate_.OnLoadAsked(e.iTargetSceneIndex);
        if (!GameSceneManager::IfIndexLobby(e.iTargetSceneIndex)) {
            PutOffPage();
        }
    });
    AddRegeistID<E_LoadedGameLevelSuccessful>([this](E_LoadedGameLevelSuccessful e) {
        // The gate must be asked before duePage_ is tested, since OnSceneLoaded also updates the
        // gate's state and would otherwise be skipped.
        if (gate_.OnSceneLoaded(e.iSceneIndex) && duePage_) {
            OpenPageLater(duePage_, dueSkeleton_, dueDelay_);
        }
    });
    // The two pages are found by path under this object; a missing one is logged and its reference
    // stays empty.
    if (engine::Transform* page = transform()->Find(kSystemPanelPath)) {
        SystemPanel = engine::Ref<engine::GameObject>(page->gameObject());
    } else {
        engine::Log::Error("UISystemFunUnLockPanel: no \"{}\" under {}", kSystemPanelPath, Name());
    }
    if (engine::Transform* page = transform()->Find(kItemPanelPath)) {
        ItemPanel = engine::Ref<engine::GameObject>(page->gameObject());
    } else {
        engine::Log::Error("UISystemFunUnLockPanel: no \"{}\" under {}", kItemPanelPath, Name());
    }
    uITrainingUnlockItems.clear();
    if (engine::Transform* tiles = ItemBg.Get()) {
        for (engine::Transform* child : tiles->Children()) {
            child->gameObject()->SetActive(false);
            if (auto* tile = child->gameObject()->GetComponent<UITrainingUnlockItem>()) {
                uITrainingUnlockItems.emplace_back(tile);
            }
        }
    }
}

void UISystemFunUnLockPanel::OnDestroy() {
    // The delayed callback uses this object, so it is stopped before the panel goes.
    pendingPage_.Kill(false);
    UISystemBase::OnDestroy();
}

void UISystemFunUnLockPanel::OnNewSystemFunUnLock(const std::vector<SYSTEM_FUN_TYPE>& types) {
    systemTypeList = types;
    if (!systemTypeList.empty()) {
        NewSystemFunUnLockShow();
    }
}

bool UISystemFunUnLockPanel::NewSystemFunUnLockShow() {
    if (systemTypeList.empty()) {
        return false;
    }
    const SYSTEM_FUN_TYPE type = systemTypeList.front();
    // The type leaves the queue before its page is looked up, so each call moves the queue on by
    // one even when the lookup fails.
    systemTypeList.erase(systemTypeList.begin());
    auto unit = std::find_if(uISystemFunUnLockUnits.begin(), uISystemFunUnLockUnits.end(),
                             [type](const UISystemFunUnLockUnit& u) { return u.systemType == type; });
    if (unit == uISystemFunUnLockUnits.end()) {
        engine::Log::Error("UISystemFunUnLockPanel: no page for system {}", static_cast<std::int32_t>(type));
        systemTypeList.clear();
        return false;
    }
    UnLockFun = true;
    SetFunUnLockPanel(*unit);
    OpenPageLater(SystemPanel, UnLockFunSkeleton, UnLockFundelayTime);
    return true;
}

void UISystemFunUnLockPanel::SetFunUnLockPanel(const UISystemFunUnLockUnit& unit) {
    if (engine::Image* image = UnLockFunImage.Get()) {
        const UIFunctionManager* icons = UIFunctionManager::kInstance();
        image->SetSprite(icons ? icons->GetTexICON(unit.systemTypeIconName) : std::string());
    }
    if (engine::Text* name = UnLockFunNameText.Get()) {
        name->SetText(unit.systemTypeName);
    }
    if (engine::Text* text = UnLockFunDestribeText.Get()) {
        text->SetText(unit.systemTypeDestribe);
    }
}

void UISystemFunUnLockPanel::OpenPageLater(const engine::Ref<engine::GameObject>& page,
                                           const engine::Ref<engine::SkeletalAnimation2D>& skeleton,
                                           float delay) {
    // These are set before the timer starts, so a load during the delay already finds a page to
    // put off. The lobby handler passes these same members in, which makes the assignments change
    // nothing.
    duePage_ = page;
    dueSkeleton_ = skeleton;
    dueDelay_ = delay;
    pendingPage_ = UT_Helper::SequenceSingleOP(
        [this, page, skeleton] {
            // When held back, the due fields stay set and the gate is marked as waiting, so the
            // next lobby scene starts the delay again.
            if (gate_.HoldBack()) {
                return;
            }
            if (engine::GameObject* shown = page.Get()) {
                shown->SetActive(true);
            }
            OpenSelf();
            if (engine::SkeletalAnimation2D* s = skeleton.Get()) {
                s->SetAnimation(0, SkeletonAnimName, false);
            }
            if (UIFunctionManager* sounds = UIFunctionManager::kInstance()) {
                sounds->PlayPointedSoundEffect(kSoundEffect);
            }
        },
        delay, this);
}

void UISystemFunUnLockPanel::PutOffPage() {
    if (!duePage_) {
        return;
    }
    // Stops a page still in its delay and hides one already open. duePage_ is kept on purpose,
    // because the lobby handler opens the page again from it.
    pendingPage_.Kill(false);
    if (engine::GameObject* page = duePage_.Get()) {
        page->SetActive(false);
    }
    CloseSelf();
    gate_.Wait();
}

void UISystemFunUnLockPanel::OnClickDefine() {
    if (engine::GameObject* page = SystemPanel.Get()) {
        page->SetActive(false);
    }
    // The page is confirmed, so a load from here on must not bring it back; a following page sets
    // the field anew.
    duePage_.Reset();
    // A later system without a page ends the pages here, so the open panel is never left without one.
    if (!systemTypeList.empty() && NewSystemFunUnLockShow()) {
        // The panel is not closed here, so it stays open while the next page waits out its delay.
        return;
    }
    if (!UnLockFun) {
        CloseSelf();
        return;
    }
    // Cleared before moving on, so the training items are reached once per run of system pages.
    UnLockFun = false;
    SetTrainingItemUnLockList();
}

void UISystemFunUnLockPanel::OnNewTrainingItemUnLock() {
    // While the panel is active the message is passed over; OnClickDefine reads the manager's list
    // itself after the last system page.
    if (!SelfActived()) {
        SetTrainingItemUnLockList();
    }
}

void UISystemFunUnLockPanel::SetTrainingItemUnLockList() {
    const GameTrainingSystemManager* training = GameTrainingSystemManager::KInstance;
    // OnClickDefine has already hidden the system page when it comes here, so with no items the
    // panel must close rather than stay open empty.
    if (!training || training->TrainingItemUintList.empty()) {
        CloseSelf();
        return;
    }
    const auto& items = training->TrainingItemUintList;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i >= uITrainingUnlockItems.size()) {
            engine::Log::Error("解锁的训练项目过多，显示列表无法完全显示");
            // Items beyond the tiles are logged one by one: with 6 tiles and 8 items, two messages
            // appear and the first six can still be shown.
            continue;
        }
        UITrainingUnlockItem* tile = uITrainingUnlockItems[i].Get();
        if (!tile || !items[i]) {
            // Item and tile share an index, so a null item leaves its tile as it was and later
            // items do not move up.
            continue;
        }
        tile->SetTrainingUnlockItem(items[i]->TrainingItemIconName, items[i]->TrainingItemName);
        tile->gameObject()->SetActive(true);
    }
    OpenPageLater(ItemPanel, TrainingItemSkeleton, TrainingItemdelayTime);
}

void UISystemFunUnLockPanel::HideTrainingTiles() {
    for (const engine::Ref<UITrainingUnlockItem>& ref : uITrainingUnlockItems) {
        if (UITrainingUnlockItem* tile = ref.Get()) {
            // Tiles are hidden after use, or a shorter list next time would still show the old
            // ones behind its own.
            tile->gameObject()->SetActive(false);
        }
    }
}

void UISystemFunUnLockPanel::OnClickTraingItemDefine() {
    // Once confirmed, the item page is no longer due, so a later load leaves it alone.
    duePage_.Reset();
    HideTrainingTiles();
    if (engine::GameObject* page = ItemPanel.Get()) {
        page->SetActive(false);
    }
    CloseSelf();
}
