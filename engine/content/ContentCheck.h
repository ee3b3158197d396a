// Loads every shipped content file once (all JSON parses, every listed scene builds, every template
// under Resources loads), so a test can fail on any warning it logs. Needs a running engine; the
// objects it builds stay in that engine.
#pragma once

namespace engine {

class ContentCheck {
public:
    // Returns the number of files looked at.
    static int Run();
};

}  // namespace engine
