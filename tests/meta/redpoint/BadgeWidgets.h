// The badge widgets hanging on a UI object, for the tests that look for them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "meta/redpoint/UISingleRedPoint.h"

#include <vector>

namespace redpoint_test {

// The widgets that are direct children of the object, shown or not.
inline std::vector<UISingleRedPoint*> WidgetsOn(const engine::Transform* host) {
    std::vector<UISingleRedPoint*> out;
    if (!host) {
        return out;
    }
    for (engine::Transform* child : host->Children()) {
        if (auto* widget = child->gameObject()->GetComponent<UISingleRedPoint>()) {
            out.push_back(widget);
        }
    }
    return out;
}

inline UISingleRedPoint* BadgeOn(const engine::Transform* host) {
    const std::vector<UISingleRedPoint*> widgets = WidgetsOn(host);
    return widgets.empty() ? nullptr : widgets.front();
}

inline bool BadgeShown(const engine::Transform* host) {
    const UISingleRedPoint* badge = BadgeOn(host);
    return badge && badge->gameObject()->ActiveSelf();
}

}  // namespace redpoint_test
