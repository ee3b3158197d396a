// Screen captures asked for by game code, kept by the running engine; the window writes them as PNG
// files after it has drawn a frame. Without a window they stay pending and nothing is written.
#pragma once

#include <string>
#include <vector>

namespace engine {

class ScreenCapture {
public:
    static void Request(std::string file);
    // The pending requests, in order; the list is empty afterwards.
    static std::vector<std::string> TakeRequests();
};

}  // namespace engine
