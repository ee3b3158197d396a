/*
 * Turns a payment event into a delayed reward panel. The handler gathers the paid chapters' units
 * in paidUnits_, ShowLater waits kShowDelay, and FristRewardShow asks the gate, fills the tiles
 * and opens the panel. A load away from the lobby stops the wait and marks the gate, and the next
 * lobby scene starts the wait again from the same units. They stay until OK clears them, a new
 * payment replaces them or they overflow the tiles.
 */
#include "screens/firstpass/UIFristRewardPanel.h"

#include "core/app/GameSceneManager.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Messages.h"
#include "meta/firstpass/GameFristPassManager.h"
#include "meta/training/GameTrainingSystemManager.h"

#include <memory>

using namespace EventDefine;

void UIFristRewardPanel::Awake() {
    UISystemBase::Awake();
    engine::Messages::Register(this, "OnClickDefine", [this](const engine::Message&) { OnClickDefine(); });
    AddRegeistID<E_PlayerStartReceiveFristReward>([this](E_PlayerStartReceiveFristReward e) {
        if (e.chapterIdList) {
            OnPlayerReceiveFristReward(*e.chapterIdList);
        }
    });
    // Leaving for a chapter puts a due or open panel off until the next lobby.
    AddRegeistID<E_BeforeCallLoadGameLevel>([this](E_BeforeCallLoadGameLevel e) {
        // The gate hears of the load even with nothing to show, so a payment arriving before the
        // lobby is back is held back.
        gate_.OnLoadAsked(e.iTargetSceneIndex);
        if (GameSceneManager::IfIndexLobby(e.iTargetSceneIndex) || paidUnits_.empty()) {
            return;
        }
        // The timer is stopped first, so it cannot open the panel again once it is closed here.
        pendingShow_.Kill(false);
        CloseSelf();
        gate_.Wait();
    });
    AddRegeistID<E_LoadedGameLevelSuccessful>([this](E_LoadedGameLevelSuccessful e) {
        if (gate_.OnSceneLoaded(e.iSceneIndex)) {
            ShowLater();
        }
    });
    engine::Transform* tiles = itemsBG.Get();
    if (!tiles) {
        engine::Log::Error("首通奖励界面初始化错误!!");
        return;
    }
    UIFristRewardItems.clear();
    for (engine::Transform* child : tiles->Children()) {
        if (auto* tile = child->gameObject()->GetComponent<UIFristRewardItem>()) {
            UIFristRewardItems.emplace_back(tile);
            child->gameObject()->SetActive(false);
        }
    }
    if (UIFristRewardItems.empty()) {
        engine::Log::Error("首通奖励界面初始化错误!!pohdsjfk");
    }
}

void UIFristRewardPanel::OnDisable() {
    UISystemBase::OnDisable();
    // Only the tiles are hidden; paidUnits_ stays, because a panel put off by a load is filled
    // again from it.
    ClearData();
}

void UIFristRewardPanel::OnDestroy() {
    // The delayed callback uses this object, so it must not outlive it.
    pendingShow_.Kill(false);
    UISystemBase::OnDestroy();
}

void UIFristRewardPanel::OnPlayerReceiveFristReward(const std::vector<std::int32_t>& chapterIdList) {
    const GameFristPassManager* manager = GameFristPassManager::KInstancs;
    if (chapterIdList.empty() || !manager) {
        return;
    }
    paidUnits_.clear();
    for (std::int32_t chapterId : chapterIdList) {
        if (const auto units = manager->GetFristRewardUnitDicByChapterId(chapterId)) {
            paidUnits_.insert(paidUnits_.end(), units->begin(), units->end());
        }
    }
    ShowLater();
}

void UIFristRewardPanel::ShowLater() {
    pendingShow_ = UT_Helper::SequenceSingleOP([this] { FristRewardShow(); }, kShowDelay, this);
}

void UIFristRewardPanel::FristRewardShow() {
    // The tiles are checked first, so a panel without any never marks the gate as waiting.
    if (UIFristRewardItems.empty() || gate_.HoldBack()) {
        return;
    }
    // One running tile index over every chapter of the payment, so no chapter's tiles overwrite another's.
    std::size_t tile = 0;
    for (const FristRewardUnit& unit : paidUnits_) {
        // A unit with neither icon nor count takes no tile: a reward, a blank and a reward fill
        // tiles 0 and 1.
        if (unit.rewardIconName.empty() && unit.rewardNum == 0) {
            continue;
        }
        // With 3 tiles, a fourth filled unit hides the three already set, drops the units and
        // returns before the panel opens.
        if (tile >= UIFristRewardItems.size()) {
            engine::Log::Error("配置的数量多了，超出了放置的显示数量！！不知道是哪个沙雕给我说的不会超过8个");
            ClearData();
            paidUnits_.clear();
            return;
        }
        if (UIFristRewardItem* item = UIFristRewardItems[tile].Get()) {
            const UIFunctionManager* icons = UIFunctionManager::kInstance();
            item->SetUIFristRewardItem(icons ? icons->GetTexICON(unit.rewardIconName) : std::string(),
                                       unit.rewardNum);
        }
        ++tile;
    }
    OpenSelf();
    if (UIFunctionManager* sounds = UIFunctionManager::kInstance()) {
        sounds->PlayPointedSoundEffect(kSoundEffect);
    }
    if (engine::SkeletalAnimation2D* skeleton = fristRewardSkeleton.Get()) {
        skeleton->SetAnimation(0, SkeletonAnimName, false);
    }
}

void UIFristRewardPanel::OnClickDefine() {
    CloseSelf();
    // With the units gone, the load handler finds nothing to put off and the confirmed rewards do
    // not return in the next lobby.
    paidUnits_.clear();
    GameFristPassManager* manager = GameFristPassManager::KInstancs;
    if (!manager) {
        return;
    }
    if (!manager->NewSystemFunUnlck()) {
        if (GameTrainingSystemManager* training = GameTrainingSystemManager::KInstance) {
            training->TrainingSystemItemUnLockFun(false);
        }
    }
}

void UIFristRewardPanel::ClearData() {
    for (const engine::Ref<UIFristRewardItem>& ref : UIFristRewardItems) {
        if (UIFristRewardItem* item = ref.Get()) {
            item->gameObject()->SetActive(false);
        }
    }
}
