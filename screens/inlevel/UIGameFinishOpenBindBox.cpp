/*
 * Plays the opening of the blind box: the run's drops fly one at a time from the start point into
 * their cells, with the list scrolling whenever a new row begins. OnEnable fills the cells and
 * sets a delay, StartReveal turns the prizes into a queue of steps, and RunNextStep starts the
 * front one. Update drives the delays, flights and scrolls, and each finished step calls
 * RunNextStep again. An empty queue leads to CloseToNextPanel, which raises the settlement event
 * and closes the panel. dropItemCoteList and itemList share one index, so they must grow together.
 */
#include "screens/inlevel/UIGameFinishOpenBindBox.h"

#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/drops/LevelItemDropsManager.h"

#include <algorithm>

using namespace EventDefine;

void UIGameFinishOpenBindBox::Awake() {
    SetInstance(this);
    UISystemBase::Awake();
    engine::Messages::Register(this, "OnClickDefine", [this](const engine::Message&) { OnClickDefine(); });
    engine::Messages::Register(this, "OnClickJump", [this](const engine::Message&) { OnClickJump(); });
    ItemMovequeue.clear();
    if (engine::GameObject* panel = ItemListPanel.Get()) {
        for (engine::Transform* cell : panel->transform()->Children()) {
            engine::Transform* item = cell->Find(kItemChildName);
            UISettlementItem* found = item ? item->gameObject()->GetComponent<UISettlementItem>() : nullptr;
            if (!found) {
                // A child without a settlement item is left out of both lists, which keeps their
                // indices matched.
                continue;
            }
            dropItemCoteList.emplace_back(cell->gameObject());
            itemList.emplace_back(found);
            cell->gameObject()->SetActive(false);
            item->gameObject()->SetActive(false);
        }
    }
    for (const auto& button : {define, jumpToNext}) {
        if (button) {
            button->SetActive(false);
        }
    }
}

void UIGameFinishOpenBindBox::OnEnable() {
    UISystemBase::OnEnable();
    landed_ = 0;
    const LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
    if (drops && drops->PaidThisRun()) {
        // The run's result has been shown and paid already.
        engine::Log::Warning("本局掉落已结算，忽略重复的结算界面");
        // The closing waits for the next Update instead of happening while the panel is still
        // being enabled.
        bCloseUnshown_ = true;
        return;
    }
    SetPanelList();
    if (LevelItemDropsManager* manager = LevelItemDropsManager::KInstance) {
        // Comes after SetPanelList has read the drops, and at opening rather than after the
        // reveal, so cutting the animation short doesn't affect it.
        manager->AddDropItemToOutsideBagPack();
    }
}

void UIGameFinishOpenBindBox::SetPanelList() {
    if (engine::ParticleSystem* effect = openEffect.Get()) {
        effect->Stop();
    }
    const LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
    if (!drops) {
        engine::Log::Error("没有物品掉落管理器");
        // With nothing to reveal, the panel still moves on to the next one by itself after this
        // delay.
        closeIn_ = cfEmptyCloseDelay;
        return;
    }
    const std::int32_t n = static_cast<std::int32_t>(drops->PlayerGetDropBases.size());
    if (n == 0) {
        closeIn_ = cfEmptyCloseDelay;
        return;
    }
    const std::int32_t cells = static_cast<std::int32_t>(dropItemCoteList.size());
    // Grows by the shortage alone: 12 prizes with 8 cells make 4 clones. They stay in the lists,
    // so a later opening with 12 prizes needs none.
    if (cells < n && ItemListPanel) {
        for (engine::Transform* clone : settlement_cells::GrowByCloning(ItemListPanel->transform(), n - cells,
                                                                        {iCellsPerRow, kCellStep})) {
            engine::Transform* item = clone->Find(kItemChildName);
            dropItemCoteList.emplace_back(clone->gameObject());
            // A null entry is added when the clone has no item, because skipping it would shift
            // the later items against their cells.
            itemList.emplace_back(item ? item->gameObject()->GetComponent<UISettlementItem>() : nullptr);
        }
    }
    for (std::int32_t a = 0; a < n; ++a) {
        const auto& prize = drops->PlayerGetDropBases[static_cast<std::size_t>(a)];
        UISettlementItem* item = ItemAt(a);
        if (!prize || !item) {
            continue;
        }
        item->SetSettlementItem(prize->dropItemBgName, prize->dropItemIconName, prize->dropItemNum);
        // Cells past the visible ones stay hidden until the scroll step for their row shows them.
        if (a < ciVisibleCells) {
            ShowCell(a, true);
        }
    }
    count = n;
    revealIn_ = cfRevealDelay;
}

void UIGameFinishOpenBindBox::StartReveal() {
    dropItemCotePosList.clear();
    // The landing places are world positions taken before any scrolling. Later rows are scrolled
    // into view and land on these same places.
    const std::int32_t slots =
        std::min<std::int32_t>(ciVisibleCells, static_cast<std::int32_t>(dropItemCoteList.size()));
    for (std::int32_t i = 0; i < slots; ++i) {
        dropItemCotePosList.push_back(dropItemCoteList[static_cast<std::size_t>(i)]->transform()->Position());
    }
    DropItemMoveTween();
    if (jumpToNext) {
        jumpToNext->SetActive(true);
    }
    SetScrollable(false);
}

void UIGameFinishOpenBindBox::DropItemMoveTween() {
    ItemMovequeue.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        // Each row beyond the visible cells gets a scroll step before its first flight. If
        // ciVisibleCells were 8 and ciRowCells 4, items 0 to 7 would use slots 0 to 7, item 8
        // would queue a scroll and then use slot 4, and item 9 would use slot 5.
        if (i >= ciVisibleCells && i % ciRowCells == 0) {
            ItemMovequeue.push_back({true, i, 0});
        }
        const std::int32_t slot = i < ciVisibleCells ? i : ciRowCells + i % ciRowCells;
        ItemMovequeue.push_back({false, i, slot});
    }
    RunNextStep();
}

void UIGameFinishOpenBindBox::RunNextStep() {
    if (ItemMovequeue.empty()) {
        SetScrollable(true);
        CloseToNextPanel();
        return;
    }
    const MoveStep step = ItemMovequeue.front();
    ItemMovequeue.pop_front();
    step.bScroll ? StartScroll(step) : StartFlight(step);
}

void UIGameFinishOpenBindBox::StartScroll(const MoveStep& _kStep) {
    // The whole row is shown, including cells past the last prize, as far as cells exist.
    for (std::int32_t i = _kStep.index; i < _kStep.index + ciRowCells; ++i) {
        if (i < static_cast<std::int32_t>(dropItemCoteList.size())) {
            ShowCell(i, true);
        }
    }
    scrolling_ = true;
    scrollElapsed_ = 0.0f;
    scrollFrom_ = itemListView ? itemListView->VerticalNormalizedPosition() : 0.0f;
}

void UIGameFinishOpenBindBox::StartFlight(const MoveStep& _kStep) {
    UISettlementItem* item = ItemAt(_kStep.index);
    if (!item || _kStep.slot >= static_cast<std::int32_t>(dropItemCotePosList.size()) || !startPos) {
        engine::Log::Error("盲盒物品{}没有可落下的格子：{}", _kStep.index, _kStep.slot);
        // Nothing else would advance the queue after a flight that can't start, so the next step
        // is begun here and the reveal doesn't stall.
        RunNextStep();
        return;
    }
    if (engine::ParticleSystem* effect = openEffect.Get()) {
        effect->Play();
    }
    if (UIFunctionManager* ui = UIFunctionManager::kInstance(); ui && !openBlindboxSoundEffect.empty()) {
        ui->PlayPointedSoundEffect(openBlindboxSoundEffect);
    }
    engine::Transform* moving = item->transform();
    // The item's parent cell is recorded before the item moves under the start point, because
    // LandTheFlight needs it to put the item back.
    Flight flight{
        _kStep, engine::Ref<engine::GameObject>(moving->Parent() ? moving->Parent()->gameObject() : nullptr),
        startPos->transform()->Position(), dropItemCotePosList[static_cast<std::size_t>(_kStep.slot)], 0.0f};
    moving->SetParent(startPos->transform(), true);
    moving->SetPosition(flight.from);
    moving->SetLocalScale({cfStartScale, cfStartScale, cfStartScale});
    item->gameObject()->SetActive(true);
    flying_ = flight;
}

void UIGameFinishOpenBindBox::Update() {
    // Unscaled time keeps the reveal running while the game's time scale is 0.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (bCloseUnshown_) {
        bCloseUnshown_ = false;
        CloseSelf();
        return;
    }
    // A negative timer is off. With 0.05 left and a frame of 0.1 it drops to -0.05 and fires once,
    // then stays off.
    if (closeIn_ >= 0.0f && (closeIn_ -= dt) < 0.0f) {
        CloseToNextPanel();
        return;
    }
    if (revealIn_ >= 0.0f && (revealIn_ -= dt) < 0.0f) {
        StartReveal();
        return;
    }
    if (flying_) {
        StepFlight(dt);
    } else if (scrolling_) {
        StepScroll(dt);
    }
}

void UIGameFinishOpenBindBox::StepFlight(float _fDelta) {
    Flight& flight = *flying_;
    flight.elapsed += _fDelta;
    // A flight time of zero or less lands the item on its first step, and the cap keeps a long
    // frame from carrying it past its cell.
    const float k = runTimeLen > 0.0f ? std::min(1.0f, flight.elapsed / runTimeLen) : 1.0f;
    if (UISettlementItem* item = ItemAt(flight.step.index)) {
        // Grows from the start scale to 1 along with the movement: if cfStartScale were 0.2, the
        // scale halfway would be 0.6.
        const float scale = cfStartScale + (1.0f - cfStartScale) * k;
        item->transform()->SetPosition(flight.from + (flight.to - flight.from) * k);
        item->transform()->SetLocalScale({scale, scale, scale});
    }
    if (k >= 1.0f) {
        if (engine::ParticleSystem* effect = openEffect.Get()) {
            effect->Stop();
        }
        // Landing comes first because RunNextStep may put the next flight into flying_. The flight
        // reference points into flying_, so it can't be used after this call.
        LandTheFlight();
        RunNextStep();
    }
}

void UIGameFinishOpenBindBox::StepScroll(float _fDelta) {
    scrollElapsed_ += _fDelta;
    const float k = std::min(1.0f, scrollElapsed_ / cfScrollTimeLen);
    if (engine::ScrollRect* view = itemListView.Get()) {
        // The content moves while vertical scrolling is off for the player.
        view->SetVertical(true);
        // Runs from the position at the scroll's start down to 0, the bottom of the list: starting
        // at 1, it stands at 0.5 halfway.
        view->SetVerticalNormalizedPosition(scrollFrom_ * (1.0f - k));
        view->SetVertical(false);
    }
    if (k >= 1.0f) {
        scrolling_ = false;
        RunNextStep();
    }
}

void UIGameFinishOpenBindBox::LandTheFlight() {
    if (!flying_) {
        return;
    }
    // Copied before the reset, which ends the flight's storage. Clearing flying_ also makes a
    // second call do nothing.
    const Flight flight = *flying_;
    flying_.reset();
    UISettlementItem* item = ItemAt(flight.step.index);
    if (!item) {
        return;
    }
    engine::Transform* moving = item->transform();
    moving->SetPosition(flight.to);
    moving->SetLocalScale({1, 1, 1});
    if (engine::GameObject* cell = flight.cell.Get()) {
        // Keeps the world position, so the item stays where it landed while it becomes the cell's
        // child again and scrolls with it.
        moving->SetParent(cell->transform(), true);
    }
    ++landed_;
}

// Ends the reveal at whatever point it has reached. An item in flight is landed rather than
// dropped, or it would stay under the start point and be missing from its cell at the next
// opening. Both CloseToNextPanel and OnDisable call this; a second run finds nothing left to stop.
void UIGameFinishOpenBindBox::StopTheReveal() {
    ItemMovequeue.clear();
    LandTheFlight();
    scrolling_ = false;
    closeIn_ = -1.0f;
    revealIn_ = -1.0f;
    for (const auto& button : {define, jumpToNext}) {
        if (button) {
            button->SetActive(false);
        }
    }
}

void UIGameFinishOpenBindBox::CloseToNextPanel() {
    StopTheReveal();
    SetScrollable(true);
    EventManager::Call(E_UIGameFinishSettmentDisplayEvent());
    CloseSelf();
}

// Returns the panel to its state before opening, however it was closed: items and cells hidden,
// slot positions forgotten and the list back at the top. The grown cells are kept.
void UIGameFinishOpenBindBox::OnDisable() {
    UISystemBase::OnDisable();
    StopTheReveal();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(dropItemCoteList.size()); ++i) {
        if (UISettlementItem* item = ItemAt(i)) {
            item->gameObject()->SetActive(false);
        }
        ShowCell(i, false);
    }
    dropItemCotePosList.clear();
    if (engine::ScrollRect* view = itemListView.Get()) {
        view->SetVerticalNormalizedPosition(1.0f);
    }
}

void UIGameFinishOpenBindBox::ShowCell(std::int32_t _iIndex, bool _bShow) {
    if (_iIndex < 0 || _iIndex >= static_cast<std::int32_t>(dropItemCoteList.size())) {
        engine::Log::Error("盲盒格子序号超出范围：{}", _iIndex);
        return;
    }
    if (engine::GameObject* cell = dropItemCoteList[static_cast<std::size_t>(_iIndex)].Get()) {
        cell->SetActive(_bShow);
    }
}

UISettlementItem* UIGameFinishOpenBindBox::ItemAt(std::int32_t _iIndex) const {
    // The index is checked against itemList, and a valid index can still give null when the cell
    // has no item or the item has gone, so callers test the result.
    if (_iIndex < 0 || _iIndex >= static_cast<std::int32_t>(itemList.size())) {
        engine::Log::Error("盲盒物品序号超出范围：{}", _iIndex);
        return nullptr;
    }
    return itemList[static_cast<std::size_t>(_iIndex)].Get();
}

void UIGameFinishOpenBindBox::SetScrollable(bool _bVertical) {
    if (engine::ScrollRect* view = itemListView.Get()) {
        view->SetVertical(_bVertical);
    }
}
