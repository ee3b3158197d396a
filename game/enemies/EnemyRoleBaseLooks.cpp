// What of the enemy is seen: attack warnings, body, weapons, state-effect groups, the hurt flash and
// where the hit box sits while a clip moves it.
#include "core/app/ClientApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/EffectsManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/enemies/states/AnimatorHelperEnemyRoleBase.h"
#include "game/hpbars/UIEnemyHpBar.h"
#include "game/player/GunBase.h"

#include <string>

// ---- Creation -------------------------------------------------------------------------------------------

void EnemyRoleBase::OnCreateLooksPart() {
    // Empty slots in either list are logged and skipped, so one gap does not keep the remaining
    // entries from being set up.
    for (const std::shared_ptr<cSingleEnemyAttackRange>& range : kAttackLogicRange) {
        if (!range) {
            engine::Log::Warning("OnInitNAAttackRange存在空");
            continue;
        }
        range->InitEnemyAttackRange();
    }
    for (const std::shared_ptr<cSingleEnemyWarnningShow>& warning : kWarnningShow) {
        if (!warning) {
            engine::Log::Warning("OnInitNAWarnningShow");
            continue;
        }
        warning->InitWarnningShow();
    }
    // The groups must be collected before they can be switched off; in the other order the list
    // would still be empty and effects active in the prefab would stay visible.
    InitStateEffectSystems();
    DisableAllStateEffectShow();
    // Emptied before refilling, so a second call does not list the same material twice. Null slots
    // are left out below, and SetShaderEffect relies on that when it uses each entry without a
    // check.
    kMyHurtMaterial_.clear();
    for (const engine::Ref<engine::SkinnedMeshRenderer>& ref : kMyAllSkinnedMeshRenderer_) {
        if (engine::SkinnedMeshRenderer* r = ref.Get()) {
            // Each slot becomes this enemy's own copy, so a flash never reaches another enemy.
            for (const std::shared_ptr<engine::Material>& m : r->Materials()) {
                if (m) {
                    kMyHurtMaterial_.push_back(m);
                }
            }
        }
    }
    // The three handlers capture this enemy's pointer, so they must not be called after it is
    // gone. The first two pass on the integer carried by the message, and the reset takes none.
    engine::Messages::Register(this, "AE_ShowEWS",
                               [this](const engine::Message& m) { AE_ShowEWS(m.intParameter); });
    engine::Messages::Register(this, "AE_EChangeBTT",
                               [this](const engine::Message& m) { AE_EChangeBTT(m.intParameter); });
    engine::Messages::Register(this, "AE_EResetBTT", [this](const engine::Message&) { AE_EResetBTT(); });
}

void EnemyRoleBase::InitStateEffectSystems() {
    kStateEffectSystems_.clear();
    // Looked up by name under the enemy. If it is missing, the list stays empty and the activate
    // and inactivate calls log an error instead of indexing into it.
    MoveEffectShowRoot_ = transform()->Find(StateEffectShowSectionRoot);
    engine::Transform* root = MoveEffectShowRoot_.Get();
    if (!root) {
        return;
    }
    // Each direct child becomes one group, in child order, so the index given to
    // ActivateStateEffectShow is the child's position. Reordering the children in the prefab
    // changes which effect an index means.
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject* group = root->GetChild(i)->gameObject();
        cStateEffectGroup entry;
        entry.kObject = group;
        for (engine::ParticleSystem* p : group->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            entry.kSystems.emplace_back(p);
        }
        kStateEffectSystems_.push_back(std::move(entry));
    }
}

// ---- Warnings ---------------------------------------------------------------------------------------------

bool EnemyRoleBase::InWarnningHiddenState() const {
    using KIND = PublicConst::ENEMY_STATE_TYPE;
    const AnimatorHelperEnemyRoleBase* helper = MyAnimatorHelper();
    // Without an animator helper there is no state to read, and the warnings are not hidden on
    // that account.
    if (!helper) {
        return false;
    }
    const KIND state = helper->MyCurrentS;
    return state == KIND::ENEMY_STATE_TYPE_E_HIDE || state == KIND::ENEMY_STATE_TYPE_E_SHOW ||
           state == KIND::ENEMY_STATE_TYPE_E_SHOW_WAIT;
}

void EnemyRoleBase::OnLoopWarnningShow() {
    // Worked out anew on each call, and one true condition is enough to hide the warnings. A
    // warning switched on by ShowPointedWarnningShow is therefore switched off again here while
    // one of them holds.
    const bool hide = bRealHideFlag || InWarnningHiddenState() || CurrentAnimatorIndex() == 0 ||
                      InChange2HideShowColdTime();
    const float dt = engine::Time::DeltaTime();
    for (const std::shared_ptr<cSingleEnemyWarnningShow>& warning : kWarnningShow) {
        if (!warning) {
            continue;
        }
        if (hide) {
            warning->ShowMeUp(false);
            warning->OpenCloseAllParticleSystemRenderer(false);
        }
        // Hidden warnings are updated too, after the switch-off, so OnUpdate already sees the new
        // state.
        warning->OnUpdate(dt);
    }
}

void EnemyRoleBase::ShowPointedWarnningShow(std::int32_t _iAttackID) {
    // A request during the cold time is dropped without a log and is not kept for later.
    if (InChange2HideShowColdTime()) {
        return;
    }
    if (cSingleEnemyWarnningShow* warning = FindcSingleEnemyWarnningShowByID(_iAttackID)) {
        warning->ShowMeUp(true);
        return;
    }
    engine::Log::Warning("没有找到cSingleEnemyWarnningShow ATTACK ID为" + std::to_string(_iAttackID));
}

cSingleEnemyWarnningShow* EnemyRoleBase::FindcSingleEnemyWarnningShowByID(std::int32_t _iID) const {
    for (const std::shared_ptr<cSingleEnemyWarnningShow>& warning : kWarnningShow) {
        // The first match wins, so with two warnings of the same attack ID the later one is never
        // returned. The pointer still belongs to kWarnningShow and must not be deleted by the
        // caller.
        if (warning && warning->iAttackID == _iID) {
            return warning.get();
        }
    }
    return nullptr;
}

void EnemyRoleBase::ShowOffAllWarnningShow() {
    for (const std::shared_ptr<cSingleEnemyWarnningShow>& warning : kWarnningShow) {
        if (warning) {
            // Leaves the particle renderers alone; code that wants the warnings fully gone also
            // calls ShowOffAllWarnningRenderer, as the two hide-everything methods do.
            warning->ShowMeUp(false);
        }
    }
}

void EnemyRoleBase::ShowOffAllWarnningRenderer() {
    for (const std::shared_ptr<cSingleEnemyWarnningShow>& warning : kWarnningShow) {
        if (warning) {
            warning->OpenCloseAllParticleSystemRenderer(false);
        }
    }
}

// ---- Body and weapons -------------------------------------------------------------------------------------

void EnemyRoleBase::ShowMeUp(bool _bShow) {
    engine::SkinnedMeshRenderer* body = MyBodyRenderer_.Get();
    // Only the body renderer is switched, and only on a real change; the game object and its
    // scripts keep running.
    if (body && body->Enabled() != _bShow) {
        body->SetEnabled(_bShow);
    }
}

void EnemyRoleBase::ShowMyWeapon(int _iIndex) {
    // A bad index or an empty slot returns before iCurrentIndex is written, so the earlier
    // selection stands.
    if (_iIndex < 0 || _iIndex >= static_cast<int>(MyAllWeapon.size())) {
        return;
    }
    WeaponBase* weapon = MyAllWeapon[static_cast<std::size_t>(_iIndex)].Get();
    if (!weapon) {
        engine::Log::Error("ShowMyWeapon~~~!");
        return;
    }
    GunBase* gun = AsGun(weapon);
    if (!weapon->gameObject()->ActiveSelf()) {
        weapon->gameObject()->SetActive(true);
        // The delay is set only when the weapon goes from inactive to active. Showing a gun that
        // is already out leaves its pause time as it is, so repeated calls do not keep pushing the
        // first shot back.
        if (gun) {
            gun->TempPauseTimeLen = fWeaponDelayTriggeredTimeWhenSetOpen;
        }
    }
    iCurrentIndex = _iIndex;
    if (gun) {
        gun->Paused(false);
    }
}

void EnemyRoleBase::HideAllWeapon() {
    for (const engine::Ref<WeaponBase>& ref : MyAllWeapon) {
        if (WeaponBase* weapon = ref.Get(); weapon && weapon->gameObject()->ActiveSelf()) {
            weapon->gameObject()->SetActive(false);
        }
    }
}

bool EnemyRoleBase::ChangeMyCurrentUsingWeapon(int _iIndex) {
    const GunBase* current = CurrentUsingGun();
    if (!current) {
        return false;
    }
    // Must be read before HideAllWeapon, which would make it false in every case.
    const bool wasShown = current->gameObject()->ActiveSelf();
    HideAllWeapon();
    ShowMyWeapon(_iIndex);
    GunBase* now = CurrentUsingGun();
    if (!now) {
        return false;
    }
    // ShowMyWeapon has just activated the gun, so the earlier visibility is put back. If the old
    // gun was hidden, the new one ends up selected but hidden, and a visible one is replaced by a
    // visible one.
    now->gameObject()->SetActive(wasShown);
    return true;
}

void EnemyRoleBase::ShowMeOffAllThings() {
    ShowMeUp(false);
    HideAllWeapon();
    ShowOffAllWarnningShow();
    ShowOffAllWarnningRenderer();
    DisableAllStateEffectShow();
}

void EnemyRoleBase::OnBeforeReturn_ShowPart() {
    // The body goes back on because ShowMeOffAllThings may have hidden it, and the enemy would
    // otherwise still be invisible when it is used again. Everything else is switched off.
    ShowMeUp(true);
    HideAllWeapon();
    ShowOffAllWarnningShow();
    DisableAllStateEffectShow();
    ShowOffAllWarnningRenderer();
    if (UIEnemyHpBar* bar = EnemyHPBar_.Get()) {
        bar->ChengeHpSliderActive(false);
    }
}

// ---- State effects ----------------------------------------------------------------------------------------

const EnemyRoleBase::cStateEffectGroup* EnemyRoleBase::CheckedStateEffectGroup(int _iIndex,
                                                                               const char* _strPrefix) const {
    const std::string index = std::to_string(_iIndex);
    const std::string prefix = _strPrefix;
    // The index is not checked here, so the caller must have tested it against the list size, as
    // both callers do. The returned pointer refers into the list and is good only until
    // InitStateEffectSystems rebuilds it.
    const cStateEffectGroup& group = kStateEffectSystems_[static_cast<std::size_t>(_iIndex)];
    if (!group.kObject.Get()) {
        engine::Log::Error(prefix + " error2:" + index);
        return nullptr;
    }
    if (group.kSystems.empty()) {
        engine::Log::Error(prefix + " error4:" + index);
        return nullptr;
    }
    return &group;
}

void EnemyRoleBase::ActivateStateEffectShow(int _iIndex) {
    const int count = static_cast<int>(kStateEffectSystems_.size());
    // The previous group goes off before the new index is checked. With three groups, group 1
    // showing and index 7 requested, group 1 disappears, an error is logged and nothing replaces
    // it. The same index again skips this step, so that group is not blinked off.
    if (iLastActivateStateEffectShow >= 0 && iLastActivateStateEffectShow != _iIndex &&
        iLastActivateStateEffectShow < count) {
        if (engine::GameObject* last =
                kStateEffectSystems_[static_cast<std::size_t>(iLastActivateStateEffectShow)].kObject.Get()) {
            last->SetActive(false);
        }
    }
    if (!MoveEffectShowRoot_.Get()) {
        engine::Log::Error("没有 kStateEffectSystems" + std::to_string(_iIndex));
        return;
    }
    if (_iIndex < 0 || _iIndex >= count) {
        engine::Log::Error("期望播放的特效并不存在，请检查敌人预制:" + std::to_string(_iIndex));
        return;
    }
    const cStateEffectGroup* group = CheckedStateEffectGroup(_iIndex, "ActivateStateEffectShow");
    if (!group) {
        return;
    }
    engine::GameObject* go = group->kObject.Get();
    if (!go->ActiveSelf()) {
        go->SetActive(true);
    }
    // Comes after the object is active, and also runs when it already was, so a repeated request
    // plays the particles again.
    EffectsManager::PlayStopAllParticlesSystem(group->kSystems, true);
    // Written only on success, so the field names the last group that really was shown.
    iLastActivateStateEffectShow = _iIndex;
}

void EnemyRoleBase::InactivateStateEffectShow(int _iIndex) {
    if (!MoveEffectShowRoot_.Get()) {
        engine::Log::Error("InactivateStateEffectShow 没有 kStateEffectSystems" + std::to_string(_iIndex));
        return;
    }
    if (_iIndex < 0 || _iIndex >= static_cast<int>(kStateEffectSystems_.size())) {
        engine::Log::Error("InactivateStateEffectShow error:" + std::to_string(_iIndex));
        return;
    }
    const cStateEffectGroup* group = CheckedStateEffectGroup(_iIndex, "InactivateStateEffectShow");
    if (!group) {
        return;
    }
    // The last-activated index is not reset; at worst the next activation switches off an object
    // that is already off.
    if (engine::GameObject* go = group->kObject.Get(); go->ActiveSelf()) {
        go->SetActive(false);
    }
}

void EnemyRoleBase::DisableAllStateEffectShow() {
    for (const cStateEffectGroup& group : kStateEffectSystems_) {
        if (engine::GameObject* go = group.kObject.Get(); go && go->ActiveSelf()) {
            go->SetActive(false);
        }
    }
}

// ---- Hurt flash -------------------------------------------------------------------------------------------

void EnemyRoleBase::PlayHurtFlash() {
    // TakeDamage has already lowered HP at this point, so a killing hit starts no flash. A hit
    // during a flash sets the timer back to full length instead of adding to it.
    if (!kMyHurtMaterialFloatName.empty() && HPCurrent() > 0) {
        kMyTimeRemaining = cfHurtFlashTimeLen;
    }
}

void EnemyRoleBase::SetShaderEffect(float _fValue) {
    for (const std::shared_ptr<engine::Material>& m : kMyHurtMaterial_) {
        // Comparing first keeps the constant calls from TimingClosureShaderEffect from writing to
        // the material when nothing has changed.
        if (m->GetFloat(kMyHurtMaterialFloatName) != _fValue) {
            m->SetFloat(kMyHurtMaterialFloatName, _fValue);
        }
    }
}

void EnemyRoleBase::TimingClosureShaderEffect() {
    if (kMyTimeRemaining > 0.0f) {
        // Counted down in scaled time, so slow motion stretches the flash: at scale 0.5 and a step
        // of 0.02, a remaining 0.10 becomes 0.09. The call that crosses zero still writes the
        // flash value, and the next one clears it.
        kMyTimeRemaining -= ClientApp::CurrentTimeScall() * engine::Time::DeltaTime();
        SetShaderEffect(static_cast<float>(kMyHurtMaterialFloat));
        return;
    }
    SetShaderEffect(0.0f);
}

// ---- Hit box
// ------------------------------------------------------------------------------------------------

void EnemyRoleBase::ChangeMyBulletTargetParent(int _iIndex) {
    // An index out of range and an empty slot both give null and end in the same error, leaving
    // the hit box where it was.
    engine::Transform* parent = _iIndex >= 0 && _iIndex < static_cast<int>(kBulletTargetDynamicParent.size())
                                    ? kBulletTargetDynamicParent[static_cast<std::size_t>(_iIndex)].Get()
                                    : nullptr;
    if (!parent) {
        engine::Log::Error("ChangeMyBulletTargetParent error :" + gameObject()->Name() +
                           "::" + std::to_string(_iIndex));
        return;
    }
    engine::Transform* hitBox = MyCenterMiddleTrans();
    if (!hitBox) {
        engine::Log::Error("ChangeMyBulletTargetParent error 1");
        return;
    }
    if (hitBox->Parent() == parent) {
        return;
    }
    // The local position is set after the new parent, because it is measured from that parent;
    // zero puts the hit box exactly on it.
    hitBox->SetParent(parent, false);
    hitBox->SetLocalPosition(engine::math::kZero);
}

void EnemyRoleBase::ResetMyBulletTargetParent() {
    engine::Transform* hitBox = MyCenterMiddleTrans();
    if (!hitBox) {
        engine::Log::Error("ResetMyBulletTargetParent error 1");
        return;
    }
    // The birth position is restored only if the hit box was moved to another parent, so calling
    // this twice changes nothing.
    if (hitBox->Parent() != transform()) {
        hitBox->SetParent(transform(), false);
        hitBox->SetLocalPosition(MyBulletTargetBornLocalPosition_);
    }
}
