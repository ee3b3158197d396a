/*
 * Paints the canvases by replaying the draw list of UiSystem in the order it comes, so later items
 * cover earlier ones. DrawCanvases sets an item's clip rectangle, picks the painter by the
 * graphic's type and takes the clip off again. The painters work in screen pixels with y up, where
 * the layout is done, and turn y over with Flip just as they hand points to ImGui.
 * CollectLabelText stands apart from drawing: it feeds the font atlas, which must hold the
 * characters before a frame begins.
 */
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Drawing.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
}

// Window pixels (origin top left) of a screen point (origin bottom left).
ImVec2 Flip(const Vec2& p, float height) {
    return {p.x, height - p.y};
}

Vec2 Lerp2(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}

// A sprite's picture over the corners (its colour alone when it has none).
void DrawSpriteQuad(const DrawContext& ctx, const Vec2 (&c)[4], const std::string& sprite, ImU32 color) {
    // The function may be unset, and calling an empty std::function throws, so it is tested first.
    void* tex = ctx.spriteTexture && !sprite.empty() ? ctx.spriteTexture(sprite) : nullptr;
    // Reorders the corners from lower left first to upper left, upper right, lower right, lower
    // left, to match the texture coordinates below, where v = 0 is the top of the picture.
    ImVec2 q[4] = {Flip(c[1], ctx.height), Flip(c[2], ctx.height), Flip(c[3], ctx.height),
                   Flip(c[0], ctx.height)};
    if (tex) {
        ctx.list->AddImageQuad(tex, q[0], q[1], q[2], q[3], {0, 0}, {1, 0}, {1, 1}, {0, 1}, color);
    } else {
        ctx.list->AddQuadFilled(q[0], q[1], q[2], q[3], color);
    }
}

void DrawImage(const DrawContext& ctx, const UiSystem::DrawItem& item, const Image& img) {
    // A copy, because a partial fill moves the corners.
    Vec2 c[4] = {item.corners[0], item.corners[1], item.corners[2], item.corners[3]};
    ImU32 color = ToU32(item.color);
    // The fill amount counts just for the Filled type; other types are drawn whole.
    float fill = img.ImageType() == Image::Type::Filled ? img.FillAmount() : 1.0f;
    if (fill <= 0.0f) {
        return;
    }
    if (img.ImageType() == Image::Type::Filled && fill < 1.0f) {
        using FM = Image::FillMethod;
        if (img.Method() == FM::Horizontal) {
            // Origin 1 is the right edge and any other value the left. With x from 100 to 300 and
            // fill 0.25, filling from the left moves the right edge to 150, and from the right
            // moves the left edge to 250.
            bool fromRight = img.FillOrigin() == 1;
            if (fromRight) {
                c[0] = Lerp2(c[3], c[0], fill);
                c[1] = Lerp2(c[2], c[1], fill);
            } else {
                c[3] = Lerp2(c[0], c[3], fill);
                c[2] = Lerp2(c[1], c[2], fill);
            }
        } else if (img.Method() == FM::Vertical) {
            bool fromTop = img.FillOrigin() == 1;
            if (fromTop) {
                c[0] = Lerp2(c[1], c[0], fill);
                c[3] = Lerp2(c[2], c[3], fill);
            } else {
                c[1] = Lerp2(c[0], c[1], fill);
                c[2] = Lerp2(c[3], c[2], fill);
            }
        } else {
            // Radial fills as a fan from the centre, starting at the top, clockwise.
            Vec2 centre = (c[0] + c[2]) * 0.5f;
            // Uses corners 0 and 2 as the low and high ends, as does the clamp below, so this
            // branch expects an upright rectangle.
            Vec2 half = (c[2] - c[0]) * 0.5f;
            const int steps = 48;
            // A full turn has 48 slices and a part has its share, rounded up: fill 0.3 gives 15
            // slices over 108 degrees, 7.2 degrees each.
            int n = std::max(1, static_cast<int>(std::ceil(steps * fill)));
            for (int i = 0; i < n; ++i) {
                float a0 = 2 * math::kPi * fill * static_cast<float>(i) / static_cast<float>(n);
                float a1 = 2 * math::kPi * fill * static_cast<float>(i + 1) / static_cast<float>(n);
                float dir = img.FillClockwise() ? 1.0f : -1.0f;
                // 1.42 is just above the square root of 2, so the ellipse passes outside the
                // rectangle's corners and the clamp brings its points back onto the edges. A
                // smaller factor would leave the corners unfilled. Sine for x and cosine for y
                // make angle 0 the top.
                Vec2 p0 = centre + Vec2{std::sin(a0) * dir * half.x * 1.42f, std::cos(a0) * half.y * 1.42f};
                Vec2 p1 = centre + Vec2{std::sin(a1) * dir * half.x * 1.42f, std::cos(a1) * half.y * 1.42f};
                p0 = glm::clamp(p0, c[0], c[2]);
                p1 = glm::clamp(p1, c[0], c[2]);
                ctx.list->AddTriangleFilled(Flip(centre, ctx.height), Flip(p0, ctx.height),
                                            Flip(p1, ctx.height), color);
            }
            return;
        }
    }
    DrawSpriteQuad(ctx, c, img.Sprite(), color);
}

// The skeleton's current picture over its rectangle, tinted like an image.
void DrawSkeleton(const DrawContext& ctx, const UiSystem::DrawItem& item,
                  const SkeletalAnimation2D& skeleton) {
    const Vec2 c[4] = {item.corners[0], item.corners[1], item.corners[2], item.corners[3]};
    DrawSpriteQuad(ctx, c, skeleton.CurrentSprite(), ToU32(item.color));
}

void DrawText(const DrawContext& ctx, const UiSystem::DrawItem& item, const Text& text) {
    if (!ctx.font) {
        return;
    }
    auto runs = text.Runs();
    float baseSize = text.FontSize() * item.scale;
    // Lay the runs out in lines: measure first, then place by the alignment.
    struct Piece {
        std::string text;
        float size;
        ImU32 color;
        bool bold;
        float width;
    };
    // Starts with one line, since lines.back() needs one. A run goes on where the last one
    // stopped: "a\nb" followed by "c" gives the lines "a" and "bc".
    std::vector<std::vector<Piece>> lines(1);
    for (const TextRun& r : runs) {
        Color c = r.color ? *r.color : text.GetColor();
        // The item's alpha already holds the text's own, so dividing by that leaves the groups'
        // part: 0.25 / 0.5 = 0.5, which then also fades runs with their own colour. The floor
        // avoids dividing by zero.
        c.a *= item.color.a / std::max(text.GetColor().a, 1e-4f);  // the canvas groups' share
        float size = (r.size ? *r.size * item.scale : baseSize);
        std::size_t start = 0;
        // start is at most the size, even after a closing line break, so the loop ends by the
        // break below. An empty part adds no piece, but its line still counts.
        while (start <= r.text.size()) {
            auto nl = r.text.find('\n', start);
            std::string part = r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.empty()) {
                // The huge width limit and wrap width 0 switch wrapping off, so lines end just at
                // line breaks.
                float w = ctx.font->CalcTextSizeA(size, 1e9f, 0, part.c_str()).x;
                lines.back().push_back({part, size, ToU32(c), r.bold, w});
            }
            if (nl == std::string::npos) {
                break;
            }
            lines.emplace_back();
            start = nl + 1;
        }
    }
    Vec2 lo =
        glm::min(glm::min(item.corners[0], item.corners[1]), glm::min(item.corners[2], item.corners[3]));
    Vec2 hi =
        glm::max(glm::max(item.corners[0], item.corners[1]), glm::max(item.corners[2], item.corners[3]));
    float rectW = hi.x - lo.x, rectH = hi.y - lo.y;
    float totalH = 0;
    std::vector<float> lineH;
    for (auto& l : lines) {
        // An empty line keeps the height of the base size; a larger run makes its line taller.
        float h = baseSize;
        for (auto& p : l) {
            h = std::max(h, p.size);
        }
        lineH.push_back(h);
        totalH += h;
    }
    int a = static_cast<int>(text.Alignment());
    // Alignment 5 is column 2 (right) and row 1 (middle).
    int col = a % 3, row = a / 3;  // row 0 upper, 1 middle, 2 lower (screen y up)
    // With a rectangle 100 high and text 40 high, the top sits 0, 30 or 60 below the upper edge.
    // Text too tall for the rectangle makes the difference negative, so middle text sticks out
    // evenly at both ends.
    float top = hi.y - (rectH - totalH) * 0.5f * static_cast<float>(row);
    float y = top;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float w = 0;
        for (auto& p : lines[li]) {
            w += p.width;
        }
        float x = lo.x + (rectW - w) * 0.5f * static_cast<float>(col);
        for (auto& p : lines[li]) {
            ImVec2 pos = Flip({x, y - (lineH[li] - p.size)}, ctx.height);
            ctx.list->AddText(ctx.font, p.size, pos, p.color, p.text.c_str());
            if (p.bold) {
                // Bold is a second copy slightly to the right: 1 pixel up to size 28, 2 pixels at
                // size 56. The measured width stays that of one copy.
                ctx.list->AddText(ctx.font, p.size, {pos.x + std::max(1.0f, p.size / 28.0f), pos.y}, p.color,
                                  p.text.c_str());
            }
            x += p.width;
        }
        y -= lineH[li];
    }
}

}  // namespace

void DrawCanvases(const DrawContext& ctx) {
    if (!ctx.list) {
        return;
    }
    for (const UiSystem::DrawItem& item : UiSystem::Get().CollectDrawList()) {
        bool clipped = item.clip.has_value();
        if (clipped) {
            const UiRect& r = *item.clip;
            // The top edge in window pixels comes from the rectangle's upper y: window height 600,
            // y 100 and height 200 give 300 to 500. The last argument intersects it with the clip
            // already in force. The pop below must match this push, or later items would be cut as
            // well.
            ctx.list->PushClipRect({r.x, ctx.height - (r.y + r.height)}, {r.x + r.width, ctx.height - r.y},
                                   true);
        }
        if (auto* img = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(ctx, item, *img);
        } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
            DrawText(ctx, item, *text);
        } else if (auto* skeleton = dynamic_cast<const SkeletalAnimation2D*>(item.graphic)) {
            DrawSkeleton(ctx, item, *skeleton);
        }
        if (clipped) {
            ctx.list->PopClipRect();
        }
    }
}

std::string CollectLabelText() {
    std::string all;
    Engine::Current().WalkObjects([&](GameObject* g) {
        for (Text* t : g->GetComponents<Text>()) {
            // Repeated characters stay in; the caller looks up which ones the font lacks.
            all += t->VisibleText();
        }
        return true;
    });
    return all;
}

}  // namespace engine
