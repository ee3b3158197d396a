// Developer script: F writes a numbered screen capture under the data directory's "Screenshots"
// folder; the number carries on across runs through the preference "Index".
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

#include <string>

class PrintScreen : public engine::Behaviour {
public:
    static constexpr const char* kIndexKey = "Index";
    static constexpr const char* kFolder = "Screenshots";
    static constexpr const char* kFirstIndex = "1";

    // Where capture number n goes.
    std::string CaptureFile(int n) const;

    std::string name;   // file name stem, set on the object
    std::string index;  // the stored number as text
    int x = 0;          // the running picture number

    SB_COMPONENT(PrintScreen, name)

protected:
    void Start() override;
    void Update() override;
};
