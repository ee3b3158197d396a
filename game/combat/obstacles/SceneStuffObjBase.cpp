// Creation, activation, the manager's tick, the return to the pool, the cull test and the looks.
#include "game/combat/obstacles/SceneStuffObjBase.h"

#include "core/app/GameSceneManager.h"
#include "core/data/LevelRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/hpbars/UIStuffBaseHPBar.h"

namespace {

// Child looked up by name in Awake and again when OnEnable makes the bar. If it is missing,
// HPBarLocalPoint falls back to the fixed height below.
constexpr const char* kHPBarPosName = "HPBarPos";
constexpr float kHPBarHeightWithoutPoint = 3.0f;  // up the obstacle's own axis, without "HPBarPos"

}  // namespace

// ---- Creation ---------------------------------------------------------------------------------------------

void SceneStuffObjBase::Awake() {
    BaseObject::Awake();
    UsingOnUpdateByManager = true;
    // Runs before OnEnable hangs the HP bar under the obstacle, so a bar made there is not in the
    // lists ShowMySelf switches.
    GatherLooks();
    kCollider_ = GetComponent<engine::Collider>();
    MyChild_ = BodyChild();
    if (engine::Collider* collider = kCollider_.Get()) {
        collider->SetIsTrigger(true);
    } else {
        engine::Log::Warning("SceneStuffObjBase 碰撞器为空，确认？：" + gameObject()->Name());
    }
    hpBarPosTran_ = transform()->Find(kHPBarPosName);
    const std::string& name = gameObject()->Name();
    BuildNameSet(kCollideRoleLayers, kCollideRoleLayersSet_,
                 "SceneStuffObjBase #$%^&*():", "SceneStuffObjBase 7#$%^&*():", name);
    BuildNameSet(kNonBulletAttackRoleLayers, kDicNonBulletAttackRoleLayers_,
                 "SceneStuffObjBase 12#$%^&*():", "SceneStuffObjBase 7#32$%^&*():", name);
}

// Clears both lists before filling them, so a repeated call does not list a renderer or particle
// system twice.
void SceneStuffObjBase::GatherLooks() {
    MyAllParticleSystems_.clear();
    MyAllRenderers_.clear();
    for (engine::ParticleSystem* p : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        MyAllParticleSystems_.emplace_back(p);
    }
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(false)) {
        MyAllRenderers_.emplace_back(r);
    }
}

// Turns an authored name list into a lookup set. Empty and repeated names are logged with their
// index and left out, and the rest still count: {"Player", "", "Player"} gives {"Player"} and two
// errors, for indices 1 and 2.
void SceneStuffObjBase::BuildNameSet(const std::vector<std::string>& _kNames,
                                     std::set<std::string, std::less<>>& _kSet, const char* _strEmptyError,
                                     const char* _strRepeatError, const std::string& _kName) {
    _kSet.clear();
    for (std::size_t i = 0; i < _kNames.size(); ++i) {
        if (_kNames[i].empty()) {
            engine::Log::Error(_strEmptyError + std::to_string(i) + _kName);
        } else if (!_kSet.insert(_kNames[i]).second) {
            engine::Log::Error(_strRepeatError + std::to_string(i) + _kName);
        }
    }
}

// The first child, never the HP bar the obstacle hangs under itself.
engine::Transform* SceneStuffObjBase::BodyChild() const {
    for (int i = 0; i < transform()->ChildCount(); ++i) {
        engine::Transform* child = transform()->GetChild(i);
        if (!child->gameObject()->GetComponent<UIStuffBaseHPBar>()) {
            return child;
        }
    }
    return nullptr;
}

// ---- Spawn and activation ---------------------------------------------------------------------------------

void SceneStuffObjBase::OnInitOnBorn(const ObstacleGrowthUint& _kGrowth) {
    DropItemPackId = _kGrowth.dropItemPackId;
    fIniHP = _kGrowth.fObstacleGrowth_Hp;
    // Current HP starts at 0, which Dead() reads as dead, so the row's max is copied over at once.
    // OnReborn refills from fIniHP again, so the row's value also holds if activation comes later.
    fCurrentHP_ = fIniHP;
    BLKDMG = _kGrowth.fEnemyGrowth_CollideHurt;
    // A pooled clone is created at its first show, after this: its body is found here too.
    if (engine::Transform* body = MyChild_.Get() ? MyChild_.Get() : BodyChild()) {
        // A hit tween killed on the return to the pool may leave the body squashed or shifted.
        // Without this reset the next life would start in that pose.
        body->SetLocalScale({1.0f, 1.0f, 1.0f});
        body->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void SceneStuffObjBase::OnEnable() {
    BaseObject::OnEnable();
    // The bar is kept across pool trips, so it is made once. After a failed attempt the reference
    // stays null and the next enable tries again.
    if (StuffBaseHPBar_) {
        return;
    }
    engine::GameObject* object = UIStuffBaseHPBar::StuffHpBarResoulseLoud();
    if (!object) {
        return;
    }
    UIStuffBaseHPBar* bar = object->GetComponent<UIStuffBaseHPBar>();
    if (!bar) {
        // Nothing else holds the loaded object, so one without the bar component would stay behind
        // in the scene.
        engine::Destroy(object);
        return;
    }
    StuffBaseHPBar_ = engine::Ref<UIStuffBaseHPBar>(bar);
    hpBarPosTran_ = transform()->Find(kHPBarPosName);
    bar->InitObjHPBar(this, HPBarLocalPoint());
}

UIStuffBaseHPBar* SceneStuffObjBase::StuffBaseHPBar() const {
    return StuffBaseHPBar_.Get();
}

void SceneStuffObjBase::StuffBaseHPBar(UIStuffBaseHPBar* _kBar) {
    StuffBaseHPBar_ = engine::Ref<UIStuffBaseHPBar>(_kBar);
}

engine::Vec3 SceneStuffObjBase::HPBarLocalPoint() const {
    const engine::Transform* point = hpBarPosTran_.Get();
    return point ? transform()->InverseTransformPoint(point->Position())
                 : engine::Vec3{0.0f, kHPBarHeightWithoutPoint, 0.0f};
}

engine::Vec3 SceneStuffObjBase::HPBarWorldPoint() const {
    const engine::Transform* point = hpBarPosTran_.Get();
    // The fallback goes through the obstacle's transform, so its rotation and scale apply:
    // unrotated and unscaled at (0, 0, 10), the point is (0, 3, 10).
    return point ? point->Position() : transform()->TransformPoint(HPBarLocalPoint());
}

// Wipes what the previous life left: HP, contact cool-downs, the bomb flag and the life time. The
// move chain is only marked for restart here.
void SceneStuffObjBase::OnReborn() {
    BaseObject::OnReborn();
    fCurrentHP_ = fIniHP;
    ShowMySelf(true);
    kCollidRoleTimeColder_.clear();
    kCollidRoleTimeColderCache_.clear();
    fCollidTimer = -1.0f;
    bBombSelfReady = false;
    // Overwrites the life time on each activation, so a spawn-specific value has to be set after
    // this call.
    kLifeTime_ = fDefaultLifeTime;
    // Empties the shared vector in place, so whoever still holds the pointer sees it emptied too.
    kBombUnitsCacheTemp_->clear();
    RestartMoveOnActivation();
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    UIStuffBaseHPBar* bar = StuffBaseHPBar_.Get();
    if (bar && scenes && scenes->CurrentInGameScene()) {
        bar->OnReborn2ReInitHPBar();
    }
}

void SceneStuffObjBase::ShowMySelf(bool _bShow) {
    for (const auto& ref : MyAllRenderers_) {
        if (engine::Renderer* r = ref.Get()) {
            r->SetEnabled(_bShow);
        }
    }
    for (const auto& ref : MyAllParticleSystems_) {
        if (engine::ParticleSystem* p = ref.Get()) {
            // Particles are cleared and stopped for showing as well as hiding; only the renderers
            // follow the flag.
            p->Clear();
            p->Stop();
        }
    }
}

// ---- The manager's tick -----------------------------------------------------------------------------------

void SceneStuffObjBase::OnUpdateCall(float _fTimeDlt) {
    // A dead obstacle may still be ticked before it leaves the scene; stopping here keeps its life
    // time from running out and killing it again.
    if (Dead() || !ValidInUpdate()) {
        return;
    }
    if (UIStuffBaseHPBar* bar = StuffBaseHPBar_.Get()) {
        bar->OnUpdate();
    }
    kLifeTime_ -= _fTimeDlt;
    // The test is strict, so a life of exactly 0 lasts one more tick. With 0.25 s left and 0.1 s
    // steps the values are 0.15, 0.05 and -0.05, and the third tick kills it.
    if (kLifeTime_ < 0.0f) {
        KillMySelf(true);
        // The obstacle has just died, so it must not move or touch a role in the same tick.
        return;
    }
    // Moving comes before the contact check, so roles are tested against the place reached in this
    // tick.
    OnLoopMove(_fTimeDlt);
    if (bChargeCollidRoleLogic) {
        OnCollidRoleCheck(_fTimeDlt);
    }
}

// ---- Return to the pool -----------------------------------------------------------------------------------

void SceneStuffObjBase::OnBeforeReturn() {
    BaseObject::OnBeforeReturn();
    OnBeforeReturn_InitBaseData();
    OnBeforeReturn2ResetMove();
}

void SceneStuffObjBase::OnBeforeReturn_InitBaseData() {
    DropItemPackId = 0;
    // Drops the level row's max HP, so a later spawn without a row starts from the default 32
    // rather than the previous row's value.
    fIniHP = cfDefaultIniHP;
    bBombSelfReady = false;
    // Stops a running hit tween, which would otherwise go on changing the body while the obstacle
    // rests in the pool.
    sequenceMgr_.Kill();
}

void SceneStuffObjBase::OnBeforeReturn2ResetMove() {
    if (bCouldAutoMove) {
        ClearMove();
    }
    // Cleared even for obstacles that don't move by themselves, so no restart request outlives the
    // return.
    bMoveRestartPending_ = false;
}

// ---- Cull -------------------------------------------------------------------------------------------------

bool SceneStuffObjBase::IfCheckDistance2DestroySelf(const engine::Vec3& _vMainPlayerPos) const {
    const engine::Collider* collider = kCollider_.Get();
    // A negative distance switches the cull off. An obstacle without a collider is not culled here
    // either, since the test needs its bounds; its life time still ends it.
    if (fDistanceLessThanMainPlayer2DestroySelf < 0.0f || Destroing || !collider) {
        return false;
    }
    // Compares the bounds centre, not the pivot, and only along z. With the point at z 100 and a
    // distance of 30, a centre at 69.9 is culled and one at exactly 70 stays.
    return collider->GetBounds().center.z < _vMainPlayerPos.z - fDistanceLessThanMainPlayer2DestroySelf;
}

// ---- Looks ------------------------------------------------------------------------------------------------

void SceneStuffObjBase::PlayAt(const PlayAtAction& _kAction, const std::string& _kName) const {
    // An empty name means no effect was authored. The callback is tested too, because calling an
    // unset std::function throws.
    if (!_kName.empty() && _kAction) {
        _kAction(_kName, transform()->Position());
    }
}

void SceneStuffObjBase::PlayDeathEffect() {
    PlayAt(ActionPlayEffect, kEffectWhenDeath);
    PlayAt(ActionPlaySoundEffect, kSoundEffectWhenDeath);
}

void SceneStuffObjBase::PlayCollidEffect() {
    PlayAt(ActionPlayEffect, kOnCollidEffect);
    PlayAt(ActionPlaySoundEffect, kOnCollidSoundEffect);
}

// Default reaction to touching a role; a derived obstacle can override it and still call
// PlayCollidEffect.
void SceneStuffObjBase::OnColliderRole2ActMyStyle() {
    PlayCollidEffect();
}

void SceneStuffObjBase::OnAttacked2ActMyStyle() {
    PlayAt(ActionPlayEffect, kOnHitEffect);
    PlayAt(ActionPlaySoundEffect, kOnHitSoundEffect);
    PlayHitTween();
}
