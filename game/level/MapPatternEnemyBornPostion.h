// Marks an enemy born point of a map unit in the authored patterns. The unit finds its born points by
// their tag "EnemyBornPoint"; this marker only names them in the content.
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class MapPatternEnemyBornPostion : public engine::Component {
public:
    SB_COMPONENT_EMPTY(MapPatternEnemyBornPostion)
};
