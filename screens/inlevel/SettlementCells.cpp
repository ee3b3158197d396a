/*
 * Extends a grid of cells by cloning its first child, placing the clones by arithmetic from that
 * child's position, then raises the content's height to fit the rows.
 */
#include "screens/inlevel/SettlementCells.h"

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace settlement_cells {

std::vector<engine::Transform*> GrowByCloning(engine::Transform* parent, std::int32_t _iCount,
                                              const GridLayout& _kGrid) {
    std::vector<engine::Transform*> clones;
    if (!parent || parent->ChildCount() == 0 || _iCount <= 0) {
        return clones;
    }
    engine::GameObject* first = parent->GetChild(0)->gameObject();
    auto* firstRect = first->GetComponent<engine::RectTransform>();
    // Keeps the division and remainder below valid when the layout gives zero or less.
    const std::int32_t perRow = std::max<std::int32_t>(1, _kGrid.perRow);
    for (std::int32_t i = 0; i < _iCount; ++i) {
        // Read before the clone joins the parent, so it is the clone's own place. With 8 children,
        // 4 per row and a step of 220, the next index is 8: column 0, row 2, which is 440 below
        // the first cell.
        const std::int32_t index = parent->ChildCount();
        engine::GameObject* clone = engine::Instantiate(first, parent, false);
        clone->SetName(first->Name() + "new" + std::to_string(i));
        if (auto* rect = clone->GetComponent<engine::RectTransform>(); rect && firstRect) {
            const engine::Vec2 at = firstRect->AnchoredPosition();
            rect->SetAnchoredPosition({at.x + _kGrid.step.x * static_cast<float>(index % perRow),
                                       at.y - _kGrid.step.y * static_cast<float>(index / perRow)});
        }
        clones.push_back(clone->transform());
    }
    if (auto* content = parent->gameObject()->GetComponent<engine::RectTransform>()) {
        // Rounds up: 10 cells at 4 per row give (10 + 3) / 4 = 3 rows, 660 high at a step of 220.
        // A content that is already taller keeps its height.
        const std::int32_t rows = (parent->ChildCount() + perRow - 1) / perRow;
        const engine::Vec2 size = content->SizeDelta();
        content->SetSizeDelta({size.x, std::max(size.y, _kGrid.step.y * static_cast<float>(rows))});
    }
    return clones;
}

}  // namespace settlement_cells
