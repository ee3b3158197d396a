// Turns the engine's state into Dear ImGui draw lists: the scene from the main camera as flat-shaded
// shapes, then every canvas. Coordinates are window pixels, origin top left.
#pragma once

#include <functional>
#include <string>

struct ImDrawList;
struct ImFont;

namespace engine {

struct DrawContext {
    ImDrawList* list = nullptr;
    ImFont* font = nullptr;
    float width = 0;  // pixels
    float height = 0;
    // Texture of a sprite image, or null when the sprite has none (then its colour is used).
    std::function<void*(const std::string& sprite)> spriteTexture;
};

// Shapes of every visible renderer and billboards of live particle systems, far to near.
void DrawScene(const DrawContext& ctx);
// Every active canvas in sibling order: images, fills, masks and labels.
void DrawCanvases(const DrawContext& ctx);
// Every character the active labels show, as UTF-8 text (for the font atlas).
std::string CollectLabelText();

}  // namespace engine
