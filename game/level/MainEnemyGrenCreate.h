// One timed group of a wave: the units of a wave that share a wait value, spawned together when the
// wave spawner's countdown reaches that value. A spawn action looks its born-grid cell up when it runs,
// so the units follow the moving grid.
#pragma once

#include <functional>
#include <vector>

class MainEnemyGrenCreate {
public:
    using SpawnAction = std::function<void()>;

    float NextcreateDelayLen = 0.0f;            // the group's wait key, seconds after the wave was queued
    std::vector<SpawnAction> createActionList;  // enemies first, then obstacles, each in unit order

    // Runs the actions in list order, skipping missing ones.
    void OnCreate() const {
        for (const SpawnAction& action : createActionList) {
            if (action) {
                action();
            }
        }
    }
};
