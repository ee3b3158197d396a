// Where a UI element lands in a window picture: the pixel at a place in its rectangle ((0,0) its lower
// left corner, (1,1) its upper right) and the light pixels in it, for the panels' picture tests.
#pragma once

#include "Picture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace windowtest {

inline const unsigned char* PixelOf(const Picture& picture, const engine::GameObject* obj, engine::Vec2 at) {
    const auto p = obj ? engine::UiSystem::Get().ScreenPointOf(obj, at) : std::nullopt;
    EXPECT_TRUE(p) << (obj ? obj->Name() : "no element");
    const float sx = static_cast<float>(picture.Width()) / static_cast<float>(engine::Screen::Width());
    const float sy = static_cast<float>(picture.Height()) / static_cast<float>(engine::Screen::Height());
    const int x = std::clamp(static_cast<int>((p ? p->x : 0) * sx), 0, picture.Width() - 1);
    const int y =
        std::clamp(picture.Height() - 1 - static_cast<int>((p ? p->y : 0) * sy), 0, picture.Height() - 1);
    return picture.At(x, y);
}

inline const unsigned char* PixelOf(const Picture& picture, const std::string& path, engine::Vec2 at) {
    const engine::GameObject* obj = engine::GameObject::Find(path);
    EXPECT_NE(obj, nullptr) << path;
    return PixelOf(picture, obj, at);
}

// Pixels in the rectangle of an element that pass `test` (given the pixel's RGB channels).
template <class F>
int PixelsIn(const Picture& picture, const engine::GameObject* obj, F test) {
    const auto lo = obj ? engine::UiSystem::Get().ScreenPointOf(obj, {0, 0}) : std::nullopt;
    const auto hi = obj ? engine::UiSystem::Get().ScreenPointOf(obj, {1, 1}) : std::nullopt;
    if (!lo || !hi) {
        return 0;
    }
    const float sx = static_cast<float>(picture.Width()) / static_cast<float>(engine::Screen::Width());
    const float sy = static_cast<float>(picture.Height()) / static_cast<float>(engine::Screen::Height());
    int n = 0;
    for (int y = std::max(0, picture.Height() - static_cast<int>(hi->y * sy));
         y < std::min(picture.Height(), picture.Height() - static_cast<int>(lo->y * sy)); ++y) {
        for (int x = std::max(0, static_cast<int>(lo->x * sx));
             x < std::min(picture.Width(), static_cast<int>(hi->x * sx)); ++x) {
            n += test(picture.At(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// Pixels with every channel above `above` in the element's rectangle.
inline int LightPixelsIn(const Picture& picture, const std::string& path, int above = 200) {
    return PixelsIn(picture, engine::GameObject::Find(path),
                    [above](const unsigned char* c) { return c[0] > above && c[1] > above && c[2] > above; });
}

}  // namespace windowtest
