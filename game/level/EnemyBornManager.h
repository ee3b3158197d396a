// The born grid: a rectangle of spawn points laid out over the grid object's local scale, kept a fixed
// distance ahead of the main character along +Z once a level has started. The level tables number its
// cells row by row; the wave spawner asks it for the world position of a cell.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

class EnemyBornManager : public EventIDDestroierAndRecorder {
public:
    static constexpr std::int32_t ciMinGridSide = 2;  // the spacing divides by columns - 1 and rows - 1

    static inline EnemyBornManager* KInstance = nullptr;  // cleared when it goes

    bool isStartGame = false;                                // the grid follows the main character
    float fDistanseOfZForPlayer = 50.0f;                     // how far ahead of the character in z
    engine::Vec2 arrayRange{5.0f, 3.0f};                     // x columns, y rows
    bool bUseRandom = false;                                 // every request gets a random point
    engine::Vec3 deviationPos{0.0f};                         // the grid position last computed
    std::vector<engine::Ref<engine::GameObject>> posGoLest;  // row by row

    SB_COMPONENT(EnemyBornManager, fDistanseOfZForPlayer, arrayRange, bUseRandom)

    ~EnemyBornManager() override;

    std::int32_t ColumnCount() const { return static_cast<std::int32_t>(arrayRange.x); }
    std::int32_t RowCount() const { return static_cast<std::int32_t>(arrayRange.y); }

    // The world position of point `index`; an index outside the grid logs and gives the nearest end
    // point. A grid that was refused (below 2 x 2) logs and gives the grid object's own position.
    engine::Vec3 FindOneBornPointPos(std::int32_t _iIndex) const;
    // num point positions (none for num <= 0); see the source for the rules past the grid's end.
    std::optional<std::vector<engine::Vec3>> FindAllEnemyBornPointPos(std::int32_t _iNum) const;
    // The main character's transform, or none.
    static engine::Transform* PlayerTran();
    // Own x and y, the character's z + the distance; stored in deviationPos. Zero without a character.
    engine::Vec3 TranPos();

    // Builds the points (once, when it first starts).
    void InitThis();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelGameStart();
    void OnMainPlayerEnterSceneLoaded();
    engine::Vec3 PointPos(std::size_t _iIndex) const;
};
