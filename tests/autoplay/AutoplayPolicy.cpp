/*
 * Turns one look at the running level into one action on the joystick. Look collects the nearest
 * things ahead into a LevelView, and Play picks from it in a fixed order: a roll, then a strike,
 * then steering. A roll or strike first lifts a held finger through LetGo, which may step several
 * frames. The intervals between actions are measured on frame_, which counts calls to Play and the
 * rest frames of LetGo, not the runtime's own frames.
 */
#include "tests/autoplay/AutoplayPolicy.h"

#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/BulletsManager.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/WeaponBase.h"
#include "tests/game/ChapterZeroBoot.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace autoplay {

namespace {

constexpr float kLookAhead = 40.0f;  // how far ahead the policy looks for enemies
constexpr float kRoadHalfWidth = 4.0f;

// Keeps the nearer of two things ahead.
void KeepNearest(std::optional<engine::Vec3>& _kBest, const engine::Vec3& _kHero, const engine::Vec3& _kAt) {
    // Things up to one unit behind still count: with the character at z 10, the range is 9 to 50.
    if (_kAt.z < _kHero.z - 1.0f || _kAt.z > _kHero.z + kLookAhead) {
        return;
    }
    // The distance is signed, so a thing just behind wins over one ahead: from z 10, 9.5 gives
    // -0.5 and beats 12, which gives 2. On a tie the first one found stays.
    if (!_kBest || _kAt.z - _kHero.z < _kBest->z - _kHero.z) {
        _kBest = _kAt;
    }
}

}  // namespace

std::optional<LevelView> AutoplayPolicy::Look() {
    const RoleBodyShellMain* hero = CurrentCharacter();
    if (!hero || !hero->MainPlayerReallyStarted || !hero->RunStarted || hero->Dead()) {
        return std::nullopt;
    }
    LevelView view;
    view.hero = hero->MyLogicPostion();
    if (EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance()) {
        for (const auto& ref : enemies->kMyUsingObject) {
            if (const EnemyRoleBase* e = ref.Get(); e && !e->Dead() && e->ValidInUpdate()) {
                KeepNearest(view.enemy, view.hero, e->MyLogicPos());
            }
        }
    }
    if (const BulletsManager* bullets = BulletsManager::MyInstance()) {
        std::vector<engine::Ref<BulletsBase>> near;
        bullets->FindDistancedAliveBulletsFromTypeT(WeaponHosterType::EnemyRoleBase, &near, view.hero, 12.0f,
                                                    0.0f, true);
        for (const auto& ref : near) {
            if (const BulletsBase* b = ref.Get()) {
                KeepNearest(view.bullet, view.hero, b->MyLogicPos());
            }
        }
    }
    if (SceneStuffManager* stuff = SceneStuffManager::MyInstance()) {
        for (const auto& ref : stuff->kMyUsingObject) {
            if (const SceneStuffObjBase* s = ref.Get(); s && !s->Dead() && s->ValidInUpdate()) {
                KeepNearest(view.obstacle, view.hero, s->MyBasePostion());
            }
        }
    }
    return view;
}

float AutoplayPolicy::AwayFrom(const engine::Vec3& _kHero, const engine::Vec3& _kThreat) {
    // Within one unit of the edge the threat's side no longer matters: at x 3.2 the answer is -1
    // even if the threat is further left.
    if (std::abs(_kHero.x) > kRoadHalfWidth - 1.0f) {
        return _kHero.x > 0 ? -1.0f : 1.0f;  // no room on the wall's side
    }
    return _kThreat.x > _kHero.x ? -1.0f : 1.0f;
}

float AutoplayPolicy::SteerTowards(const engine::Vec3& _kHero, float _fX) {
    // The target is held on the road first. From x 1 towards 2 the deflection is 0.5, and two
    // units or more give full deflection; under a tenth of a unit counts as there, so the stick
    // does not tremble around the target.
    const float target = std::clamp(_fX, -kRoadHalfWidth, kRoadHalfWidth);
    const float d = (target - _kHero.x) * kSteerGain;
    return std::abs(d) < 0.05f ? 0.0f : std::clamp(d, -1.0f, 1.0f);
}

void AutoplayPolicy::Play(engine::HeadlessRuntime& _kRuntime, const LevelView& _kView) {
    ++frame_;
    // The stick is made on first use and after Forget. Until the scene has its joystick, a frame
    // still has to pass or the caller's wait would not move on.
    if (!stick_) {
        if (!UIFunctionManager::kInstance() || !UIFunctionManager::kInstance()->kMyJoyStick.Get()) {
            _kRuntime.Step();
            return;
        }
        stick_ = std::make_unique<ChapterStick>();
    }
    if (_kView.bullet) {
        ++bulletsSeen_;
    }
    const bool bulletInLine = _kView.bullet && _kView.bullet->z - _kView.hero.z < kRollReach &&
                              std::abs(_kView.bullet->x - _kView.hero.x) < kInLine;
    // A roll comes before a strike, and a bullet met within the interval falls through to the
    // choices below.
    if (bulletInLine && frame_ - lastRoll_ >= kRollEvery) {
        LetGo(_kRuntime);
        stick_->Swipe(_kRuntime, {AwayFrom(_kView.hero, *_kView.bullet) * kSwipeStroke, 0.0f});
        // Taken after LetGo, which may have moved frame_ on.
        lastRoll_ = frame_;
        ++swipes_;
        return;
    }
    const bool enemyClose = _kView.enemy && _kView.enemy->z - _kView.hero.z < kTapReach;
    if (enemyClose && frame_ - lastTap_ >= kTapEvery) {
        LetGo(_kRuntime);
        stick_->Tap(_kRuntime);
        lastTap_ = frame_;
        ++taps_;
        return;
    }
    // Round an obstacle in line, else towards the nearest enemy, else back to the middle.
    float deflection = 0.0f;
    if (_kView.obstacle && _kView.obstacle->z - _kView.hero.z < kDodgeReach &&
        std::abs(_kView.obstacle->x - _kView.hero.x) < kInLine + 0.5f) {
        deflection = AwayFrom(_kView.hero, *_kView.obstacle);
    } else {
        deflection = SteerTowards(_kView.hero, _kView.enemy ? _kView.enemy->x : 0.0f);
    }
    if (deflection == 0.0f) {
        LetGo(_kRuntime);
        _kRuntime.Step();
        return;
    }
    if (!holding_) {
        // The press gets a frame of its own; the deflection follows on a later call.
        stick_->Press();
        holding_ = true;
        lastMove_ = frame_;
        _kRuntime.Step();
        return;
    }
    // Small changes are not sent. Each one sent also restarts the rest that LetGo must wait out.
    if (std::abs(deflection - deflection_) > 0.1f) {
        stick_->Deflect(deflection);
        deflection_ = deflection;
        lastMove_ = frame_;
    }
    _kRuntime.Step();
}

void AutoplayPolicy::LetGo(engine::HeadlessRuntime& _kRuntime) {
    if (!holding_ || !stick_) {
        holding_ = false;
        return;
    }
    // The finger rests a moment before it lifts, so the lift reads as no flick (a roll).
    for (; frame_ - lastMove_ <= kRestFrames; ++frame_) {
        // With the last move at frame 100 and the lift asked for at 103, this steps 11 frames and
        // leaves at 114.
        _kRuntime.Step();
    }
    stick_->Release();
    _kRuntime.Step();
    holding_ = false;
    deflection_ = 0.0f;
}

// The old stick is dropped without a release. The counters and frame_ run on, so the intervals
// hold across scenes.
void AutoplayPolicy::Forget() {
    stick_.reset();
    holding_ = false;
}

}  // namespace autoplay
