// A PNG the window wrote, read back as RGB for the picture tests: its pixels and how varied it is.
#pragma once

#include <stb_image.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>

namespace windowtest {

class Picture {
public:
    explicit Picture(const std::string& file)
        : pixels_(stbi_load(file.c_str(), &w_, &h_, &channels_, 3), &stbi_image_free) {}

    bool Loaded() const { return pixels_ != nullptr; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    // The red, green and blue of a pixel; rows count from the top.
    const unsigned char* At(int x, int y) const {
        return pixels_.get() + (static_cast<std::size_t>(y) * w_ + x) * 3;
    }
    // The number of colours among the pixels on a grid of that step: a blank picture has one or two.
    std::size_t DistinctColours(int step) const {
        std::set<int> colours;
        for (int y = 0; y < h_; y += step) {
            for (int x = 0; x < w_; x += step) {
                const unsigned char* p = At(x, y);
                colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            }
        }
        return colours.size();
    }

private:
    int w_ = 0;
    int h_ = 0;
    int channels_ = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels_;
};

}  // namespace windowtest
