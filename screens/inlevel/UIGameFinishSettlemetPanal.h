// The settlement at the end of a run: whether the chapter was passed, the level reached (recorded as
// the chapter's best when higher, with a new-record sign), a boast line, the gold total and the run's
// prizes merged by kind, and two ways on: back to the lobby, or the same chapter once more for its
// stamina cost.
#pragma once

#include "core/foundation/ui/UISystemBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"
#include "screens/inlevel/UISettlementItem.h"

#include <cstdint>
#include <string>
#include <vector>

class UIGameFinishSettlemetPanal : public UISystemBase<UIGameFinishSettlemetPanal> {
public:
    static constexpr const char* kPassedTitle = "恭喜通关";
    static constexpr const char* kFailedTitle = "挑战失败";

    engine::Ref<engine::GameObject> itemListPanel;
    std::vector<engine::Ref<UISettlementItem>> items;
    engine::Ref<engine::Text> titleText;  // passed or failed
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> beatText;
    engine::Ref<engine::GameObject> newRecord;
    engine::Ref<engine::Text> againPowerText;
    std::int32_t beatNum = 99;
    engine::Color beatColor{1.0f, 0.8f, 0.2f, 1.0f};
    float fNeedLoadingUICacheTimeLen = 1.5f;
    std::int32_t iCellsPerRow = 4;
    engine::Vec2 kCellStep{220.0f, 220.0f};

    SB_COMPONENT_DERIVED(UIGameFinishSettlemetPanal, UISystemBase<UIGameFinishSettlemetPanal>, itemListPanel,
                         titleText, levelText, beatText, newRecord, againPowerText, beatNum, beatColor,
                         fNeedLoadingUICacheTimeLen, iCellsPerRow, kCellStep)
    std::string TypeName() const override { return "UIGameFinishSettlemetPanal"; }

    void OnClickReturn();
    void OnClickOnceAgain();
    // Whether a cell of that index exists; an index out of range is logged.
    bool TheIndexIsValid(std::int32_t _index) const;
    // The boast line's colour tag: six upper-case hex digits RRGGBB.
    static std::string ColorHex(const engine::Color& _kColor);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void NewRecordShow();
    void WriteLevelMassage();
    void SetPanelList();
    void HideCells();
    void ShowCell(std::int32_t _index, bool _bShow);

    bool bPassed_ = false;  // the outcome of the run that ended last
};
