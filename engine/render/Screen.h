// Screen size of the running engine, in pixels. Screen points have their origin at the bottom left.
#pragma once

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetResolution(int width, int height);
};

}  // namespace engine
