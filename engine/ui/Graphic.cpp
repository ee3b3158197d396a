/*
 * Looks up a graphic's rectangle and canvas, and turns a label's text into runs, one unstyled run
 * when rich text is off.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>(true);
}

std::vector<TextRun> Text::Runs() const {
    if (richText_) {
        return ParseRichText(text_);
    }
    return {TextRun{text_, std::nullopt, std::nullopt, false}};
}

}  // namespace engine
