#include "screens/firstpass/UIFristRewardPanel.h"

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
    ClearData();
}

void UIFristRewardPanel::OnDestroy() {
    pendingShow_.Kill(false);
    UISystemBase::OnDestroy();
}

void UIFristRewardPanel::OnPlayerReceiveFristReward(const std::vector<std::int32_t>& chapterIdList) {
    if (chapterIdList.empty()) {
        return;
    }
    pendingShow_ = UT_Helper::SequenceSingleOP([this, chapterIdList] { FristRewardShow(chapterIdList); },
                                               kShowDelay, this);
}

void UIFristRewardPanel::FristRewardShow(const std::vector<std::int32_t>& chapterIdList) {
    const GameFristPassManager* manager = GameFristPassManager::KInstancs;
    if (!manager || UIFristRewardItems.empty()) {
        return;
    }
    // One running tile index over every chapter of the payment, so no chapter's tiles overwrite another's.
    std::size_t tile = 0;
    for (std::int32_t chapterId : chapterIdList) {
        const auto units = manager->GetFristRewardUnitDicByChapterId(chapterId);
        if (!units) {
            continue;
        }
        for (const FristRewardUnit& unit : *units) {
            if (unit.rewardIconName.empty() && unit.rewardNum == 0) {
                continue;
            }
            if (tile >= UIFristRewardItems.size()) {
                engine::Log::Error("配置的数量多了，超出了放置的显示数量！！不知道是哪个沙雕给我说的不会超过8个");
                ClearData();
                return;
            }
            if (UIFristRewardItem* item = UIFristRewardItems[tile].Get()) {
                const UIFunctionManager* icons = UIFunctionManager::kInstance();
                item->SetUIFristRewardItem(icons ? icons->GetTexICON(unit.rewardIconName) : std::string(),
                                           unit.rewardNum);
            }
            ++tile;
        }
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
