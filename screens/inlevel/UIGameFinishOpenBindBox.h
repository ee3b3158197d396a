// The blind box at the end of a run: the moment it opens it lists the run's prizes in its grid and pays
// them (once per run: a later opening of a run already paid closes again at once), then lets each prize
// fly out of the box into its cell, one after the other, scrolling the grid a row once the two visible
// rows are full. At the end, or when the player skips, it asks for the settlement. No prizes, or no
// drops manager, go on to the settlement after a moment.
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "screens/inlevel/SettlementCells.h"
#include "screens/inlevel/UISettlementItem.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class UIGameFinishOpenBindBox : public UISystemBase<UIGameFinishOpenBindBox> {
public:
    static constexpr std::int32_t ciVisibleCells = 8;  // two rows of four
    static constexpr std::int32_t ciRowCells = 4;
    static constexpr float cfEmptyCloseDelay = 0.2f;
    static constexpr float cfRevealDelay = 0.5f;
    static constexpr float cfScrollTimeLen = 0.1f;
    static constexpr float cfStartScale = 0.5f;
    static constexpr const char* kItemChildName = "DrpoItem";

    // One step of the reveal: a prize's flight into a slot, or a scroll that shows the next row.
    struct MoveStep {
        bool bScroll = false;
        std::int32_t index = 0;  // the prize (flight) or the first cell of the row (scroll)
        std::int32_t slot = 0;   // where the prize lands among the visible cells
    };

    engine::Ref<engine::GameObject> ItemListPanel;  // the grid's content; each cell's "DrpoItem" is its item
    engine::Ref<engine::ScrollRect> itemListView;
    engine::Ref<engine::GameObject> startPos;  // the box
    engine::Ref<engine::ParticleSystem> openEffect;
    engine::Ref<engine::GameObject> define;  // a confirm button, only ever hidden
    engine::Ref<engine::GameObject> jumpToNext;
    float runTimeLen = 0.5f;
    std::string openBlindboxSoundEffect;
    std::int32_t iCellsPerRow = ciRowCells;
    engine::Vec2 kCellStep{220.0f, 220.0f};

    std::vector<engine::Ref<engine::GameObject>> dropItemCoteList;
    std::vector<engine::Ref<UISettlementItem>> itemList;
    std::vector<engine::Vec3> dropItemCotePosList;
    std::int32_t count = 0;
    std::deque<MoveStep> ItemMovequeue;

    SB_COMPONENT_DERIVED(UIGameFinishOpenBindBox, UISystemBase<UIGameFinishOpenBindBox>, ItemListPanel,
                         itemListView, startPos, openEffect, define, jumpToNext, runTimeLen,
                         openBlindboxSoundEffect, iCellsPerRow, kCellStep)
    std::string TypeName() const override { return "UIGameFinishOpenBindBox"; }

    void OnClickDefine() { CloseToNextPanel(); }
    void OnClickJump() { CloseToNextPanel(); }
    void CloseToNextPanel();

    // Prizes that have landed in their cells in this opening.
    std::int32_t LandedCount() const { return landed_; }
    bool Revealing() const { return flying_.has_value() || scrolling_ || revealIn_ >= 0.0f; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Flight {
        MoveStep step;
        engine::Ref<engine::GameObject> cell;
        engine::Vec3 from;
        engine::Vec3 to;
        float elapsed = 0.0f;
    };

    void SetPanelList();
    void StartReveal();
    void DropItemMoveTween();
    void RunNextStep();
    void StartFlight(const MoveStep& _kStep);
    void StartScroll(const MoveStep& _kStep);
    void StepFlight(float _fDelta);
    void StepScroll(float _fDelta);
    // Puts the flying prize down in its cell, at its slot, full size.
    void LandTheFlight();
    // Ends the reveal where it is (the prize in flight landed) and hides the buttons.
    void StopTheReveal();
    void ShowCell(std::int32_t _iIndex, bool _bShow);
    void SetScrollable(bool _bVertical);
    UISettlementItem* ItemAt(std::int32_t _iIndex) const;

    std::optional<Flight> flying_;
    bool scrolling_ = false;
    float scrollElapsed_ = 0.0f;
    float scrollFrom_ = 1.0f;
    float closeIn_ = -1.0f;       // seconds to the settlement when there is nothing to show; -1 idle
    float revealIn_ = -1.0f;      // seconds to the reveal's start; -1 idle
    bool bCloseUnshown_ = false;  // an opening of a run already paid: closed on the next frame
    std::int32_t landed_ = 0;
};
