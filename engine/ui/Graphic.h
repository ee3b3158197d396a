// What a UI element shows: images (a sprite by name, a colour, a fill amount) and text labels.
// A mask clips what its children show and where they can be touched.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"
#include "engine/render/Material.h"
#include "engine/ui/RichText.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Only pointers to these two are used here, so the declarations are enough; code that calls into
// them includes their headers, as Graphic.cpp does.
class RectTransform;
class Canvas;

// Common base of Image and Text, holding the tint and the raycast flag. Position and size live in
// the RectTransform on the same object, which Rect() looks up on each call.
class Graphic : public Behaviour {
public:
    const Color& GetColor() const { return color_; }
    // Stored as given, without the clamp SetAlpha applies: a colour with alpha 1.2 stays at 1.2
    // here, while SetAlpha(1.2) stores 1.
    void SetColor(const Color& c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = math::Clamp01(a); }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    RectTransform* Rect() const;
    Canvas* GetCanvas() const;

protected:
    // Image and Text pull these two fields into their own lists through SB_BASE_FIELDS(Graphic).
    SB_NAMED_FIELDS(Graphic, SB_FIELD("color", color_) SB_FIELD("raycastTarget", raycastTarget_))

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

class Image : public Graphic {
public:
    std::string TypeName() const override { return "Image"; }

    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    Type ImageType() const { return type_; }
    // Changes the type alone; the fill settings keep their values and are there again when the
    // type goes back to Filled.
    void SetImageType(Type t) { type_ = t; }
    FillMethod Method() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float FillAmount() const { return fillAmount_; }
    // Clamped, so a tween whose curve overshoots to 1.1 stores 1 and a negative value stores 0.
    void SetFillAmount(float f) { fillAmount_ = math::Clamp01(f); }
    int FillOrigin() const { return fillOrigin_; }
    // Kept as a plain number with no range check, and not reset when the fill method changes.
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    // The image's own material, whose named parameters game code sets at run time (data only: the
    // window draws the colour and fill).
    Material& GetMaterial() { return material_; }
    // Lets code that holds a const Image read the material without being able to change it.
    const Material& GetMaterial() const { return material_; }

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(Image,
                    SB_BASE_FIELDS(Graphic) SB_FIELD("sprite", sprite_) SB_FIELD("imageType", type_)
                        SB_FIELD("fillMethod", fillMethod_) SB_FIELD("fillAmount", fillAmount_)
                            SB_FIELD("fillOrigin", fillOrigin_) SB_FIELD("fillClockwise", fillClockwise_))

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    // Left out of the field list above, unlike the other members.
    Material material_;
};

// Ordered row by row from the top, left to right within a row, so value / 3 is the row and value %
// 3 the column: MiddleRight is 5, row 1 and column 2.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string TypeName() const override { return "Text"; }

    // The text as it was set, tags included; use VisibleText for what is shown.
    const std::string& GetText() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    // What a reader sees: rich-text tags removed when rich text is on.
    std::string VisibleText() const { return richText_ ? StripRichText(text_) : text_; }
    // Parsed anew on each call and returned by value, so keep the result when it is needed
    // repeatedly. Empty text gives no runs with rich text on, but one empty run with it off.
    std::vector<TextRun> Runs() const;
    float FontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s; }
    bool RichTextEnabled() const { return richText_; }
    void SetRichText(bool v) { richText_ = v; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(Text, SB_BASE_FIELDS(Graphic) SB_FIELD("text", text_) SB_FIELD("fontSize", fontSize_)
                              SB_FIELD("richText", richText_) SB_FIELD("alignment", alignment_))

private:
    // The single source for VisibleText and Runs: nothing is cached, so changing the text or the
    // rich-text flag takes effect on their next call.
    std::string text_;
    float fontSize_ = 28.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
};

// Holds one flag and no clipping code. It is a Behaviour rather than a Graphic, so it carries no
// colour or raycast flag of its own.
class Mask : public Behaviour {
public:
    std::string TypeName() const override { return "Mask"; }
    bool ShowMaskGraphic() const { return showGraphic_; }
    void SetShowMaskGraphic(bool v) { showGraphic_ = v; }

    // Content form (see UiContent.cpp).
    SB_NAMED_FIELDS(Mask, SB_FIELD("showMaskGraphic", showGraphic_))

private:
    bool showGraphic_ = true;
};

}  // namespace engine
