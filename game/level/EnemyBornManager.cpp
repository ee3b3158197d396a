/*
 * Lays out a grid of spawn points under its own transform and hands out their positions, while
 * keeping itself a set distance from the player along z. Start builds the grid from the
 * transform's scale; the points are its children, so moving the manager moves them. Two events
 * drive the rest: entering the scene places the manager by the player, and the start of weapon
 * selection sets isStartGame, after which Update follows the player in in-game scenes.
 */
#include "game/level/EnemyBornManager.h"

#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefineCombat.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/player/RoleBodyShellMain.h"

#include <algorithm>
#include <string>

EnemyBornManager::~EnemyBornManager() {
    // Another manager may have taken KInstance in its Awake, so only the current holder clears it.
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void EnemyBornManager::Awake() {
    using namespace EventDefine;
    KInstance = this;
    AddRegeistID<E_MainPlayerStartSelectWeapon>(
        [this](E_MainPlayerStartSelectWeapon) { OnLevelGameStart(); });
    AddRegeistID<E_MainPlayerEnterSceneLoaded>(
        [this](E_MainPlayerEnterSceneLoaded) { OnMainPlayerEnterSceneLoaded(); });
}

void EnemyBornManager::Start() {
    InitThis();
}

void EnemyBornManager::OnDestroy() {
    EventIDDestroierAndRecorder::OnDestroy();
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void EnemyBornManager::Update() {
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    if (isStartGame && scenes && scenes->CurrentInGameScene()) {
        transform()->SetPosition(TranPos());
    }
}

void EnemyBornManager::InitThis() {
    deviationPos = engine::Vec3(0.0f);
    const std::int32_t columns = ColumnCount();
    const std::int32_t rows = RowCount();
    // The spacing below divides by columns - 1 and rows - 1, so a side of 1 would divide by zero.
    if (columns < ciMinGridSide || rows < ciMinGridSide) {
        engine::Log::Error("敌人生成网格至少要2x2: {}x{}，不生成出生点", columns, rows);
        return;
    }
    const engine::Vec3 scale = transform()->LocalScale();
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            engine::GameObject* point =
                engine::GameObject::Create("BornPos" + std::to_string(row) + "_" + std::to_string(column));
            // Spreads the points evenly from minus half the scale to plus half: scale.x 10 with 3
            // columns gives x of -5, 0 and 5.
            point->transform()->SetPosition(
                engine::Vec3(scale.x / static_cast<float>(columns - 1) * column - scale.x * 0.5f, 0.0f,
                             scale.z / static_cast<float>(rows - 1) * row - scale.z * 0.5f));
            point->transform()->SetParent(transform(), true);
            posGoLest.emplace_back(point);
        }
    }
}

engine::Vec3 EnemyBornManager::PointPos(std::size_t _iIndex) const {
    const engine::GameObject* point = posGoLest[_iIndex].Get();
    return point ? point->transform()->Position() : transform()->Position();
}

engine::Vec3 EnemyBornManager::FindOneBornPointPos(std::int32_t _iIndex) const {
    if (posGoLest.empty()) {
        engine::Log::Error("敌人生成网格没有出生点:{}", _iIndex);
        return transform()->Position();
    }
    const auto last = static_cast<std::int32_t>(posGoLest.size()) - 1;
    if (bUseRandom) {
        return PointPos(static_cast<std::size_t>(engine::Random::Range(0, last + 1)));
    }
    if (_iIndex < 0 || _iIndex > last) {
        engine::Log::Error("敌人生成位置序号出错:{}", _iIndex);
    }
    // An index out of range goes to the nearest end: with 4 points, -1 gives point 0 and 9 gives
    // point 3.
    return PointPos(static_cast<std::size_t>(std::clamp(_iIndex, 0, last)));
}

std::optional<std::vector<engine::Vec3>> EnemyBornManager::FindAllEnemyBornPointPos(
    std::int32_t _iNum) const {
    // No value means nothing was asked for, while an empty list means the grid has no points.
    if (_iNum <= 0) {
        return std::nullopt;
    }
    std::vector<engine::Vec3> out;
    if (posGoLest.empty()) {
        engine::Log::Error("敌人生成网格没有出生点:{}", _iNum);
        return out;
    }
    const auto count = static_cast<std::int32_t>(posGoLest.size());
    if (_iNum > count) {
        engine::Log::Error("创建敌人数量超界了");
    }
    out.reserve(static_cast<std::size_t>(_iNum));
    if (bUseRandom) {
        // Distinct points while the grid has them (in random order), then the last drawn one again,
        // as the grid's end stands in without random mode: asking for more never draws for ever.
        std::vector<std::size_t> order(posGoLest.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        for (std::int32_t i = 0; i < std::min(_iNum, count); ++i) {
            // Drawing only from position i onward keeps used points out: if the first draw swaps 2
            // to the front of 0 1 2 3, the next one picks among 1 0 3.
            const auto pick = static_cast<std::size_t>(engine::Random::Range(i, count));
            std::swap(order[static_cast<std::size_t>(i)], order[pick]);
            out.push_back(PointPos(order[static_cast<std::size_t>(i)]));
        }
    } else {
        for (std::int32_t i = 0; i < std::min(_iNum, count); ++i) {
            out.push_back(PointPos(static_cast<std::size_t>(i)));
        }
    }
    // The list has at least one entry here, since both the number asked for and the grid are above
    // zero; 6 asked of 4 points repeats the last one twice.
    while (static_cast<std::int32_t>(out.size()) < _iNum) {
        out.push_back(out.back());
    }
    return out;
}

engine::Transform* EnemyBornManager::PlayerTran() {
    const ClientApp* app = ClientApp::kInstance;
    RoleBodyShellMain* hero = app ? app->kCurrentMainPlayer.Get() : nullptr;
    return hero ? hero->transform() : nullptr;
}

engine::Vec3 EnemyBornManager::TranPos() {
    const engine::Transform* player = PlayerTran();
    if (!player) {
        engine::Log::Error("找不到主角色");
        deviationPos = engine::Vec3(0.0f);
        return deviationPos;
    }
    const engine::Vec3 own = transform()->Position();
    // Only z follows the player: player z 20 and a distance of 30 put the manager at z 50, with
    // its own x and y kept.
    deviationPos = engine::Vec3(own.x, own.y, player->Position().z + fDistanseOfZForPlayer);
    return deviationPos;
}

void EnemyBornManager::OnLevelGameStart() {
    if (!PlayerTran()) {
        engine::Log::Error("没有找到主控玩家~R%……&T");
        return;
    }
    isStartGame = true;
}

void EnemyBornManager::OnMainPlayerEnterSceneLoaded() {
    const engine::Transform* player = PlayerTran();
    if (!player) {
        engine::Log::Error("没有找到主控玩家~R%……&T");
        return;
    }
    transform()->SetPosition(player->Position());
    // TranPos keeps the x and y of the current place, so the move onto the player must come first
    // to line them up.
    transform()->SetPosition(TranPos());
}
