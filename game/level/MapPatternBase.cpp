#include "game/level/MapPatternBase.h"

void MapPatternBase::InitThisPartenBase(bool bForce) {
    if (bForce) {
        Inited = false;
        ValidFlag = true;
    } else if (Inited) {
        return;
    }
    Inited = true;
}

std::vector<engine::Vec3> MapPatternBase::GetMyAllMainRebornPoints() {
    return {};
}

const std::vector<engine::Vec3>& MapPatternBase::GetAllEnemyBornPoints() {
    kListTempCache.clear();
    return kListTempCache;
}
