// Starts a private Xvfb display for a test when there is no display, and stops it afterwards.
#pragma once

#include <string>

namespace windowtest {

class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // True when a display is there (an existing one, or the one started here).
    bool Ready() const { return ready_; }
    const std::string& Why() const { return why_; }

private:
    int pid_ = -1;
    bool ready_ = false;
    std::string why_;
};

}  // namespace windowtest
