// The character's melee: cached taps into the three-step combo, the SP a strike spends and their
// refill, the melee clip's events (swing effect, hit, step-in, block), the block's bullet scans, the
// strike's box and the contact radius.
#include "core/app/ClientApp.h"
#include "core/data/SaveLoadData.h"
#include "core/data/TuningValues.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "core/foundation/motion/SpeedChargerUnit.h"
#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "core/foundation/pools/ObjPoolUnitBridge.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/BulletsManager.h"
#include "game/combat/EffectsManager.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/InputCache.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

namespace {

using STATE = PublicConst::MAIN_ROLE_ANI_STATE;
using SHAKE = PublicConst::CAMERA_SHAKE_TYPE;

// InitNearAttackPart looks the child up by this name. If it is not found, the search collider
// stays unset, so NearLockValid returns false and the boss search finds nobody.
constexpr const char* kSearchChild = "NearWeaponRangeChecker";
constexpr engine::Color kNearAttackSearchEnemyColor{1.0f, 0.0f, 0.0f, 0.5f};  // an enemy in the box
constexpr float kStrikeFadeDuration = 0.05f;     // the strike fades in from its start this fast
constexpr float kStrikeMainGunHold = 0.5f;       // seconds the gun in hand holds its fire for a strike
constexpr float kStrikeAssistantGunHold = 1.0f;  // and the assistant guns

// One combo step: the melee blend, the camera shake and the step the next strike plays.
struct ComboStep {
    float fBlend;
    SHAKE kShake;
    std::int32_t iNext;
};
// The position in the table is the combo index, and iNext runs 0, 1, 2 and back to 0, so the combo
// loops. TriggerSlashNearAttack checks the index against a literal 3, which has to change together
// with the number of rows.
constexpr ComboStep kComboSteps[] = {
    {PublicConst::cfParemeterInAnimator_fNearAttackBlend_0, SHAKE::PLAYER_CLOSE_COMBAT_ONE, 1},
    {PublicConst::cfParemeterInAnimator_fNearAttackBlend_1, SHAKE::PLAYER_CLOSE_COMBAT_TWO, 2},
    {PublicConst::cfParemeterInAnimator_fNearAttackBlend_2, SHAKE::PLAYER_CLOSE_COMBAT_THREE, 0},
};

bool BulletTimeOn() {
    // Without a ClientApp this reads as normal time, so strikes then cost SP and use the per-step
    // tables unless fever is on.
    return ClientApp::kInstance && ClientApp::kInstance->InBulletTime();
}

bool GamePaused() {
    return ClientApp::kInstance && ClientApp::kInstance->Paused();
}

engine::Vec3 Flat(engine::Vec3 _v) {
    _v.y = 0.0f;
    return _v;
}

// The entry of a per-step list; null outside it or for an empty entry, with the matching warning.
template <class T>
const T* StepEntry(const std::vector<std::shared_ptr<T>>& _kList, std::int32_t _iIndex, const char* _kOutside,
                   const char* _kEmpty) {
    if (_iIndex < 0 || static_cast<std::size_t>(_iIndex) >= _kList.size()) {
        engine::Log::Warning(_kOutside);
        return nullptr;
    }
    // The pointer is borrowed from the shared_ptr in the list. Callers use it within the same call
    // and do not store it.
    const T* entry = _kList[static_cast<std::size_t>(_iIndex)].get();
    if (!entry) {
        engine::Log::Warning(_kEmpty);
    }
    return entry;
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------------

void RoleBodyShellMain::OnCreateNearAttackPart() {
    // The clip's events arrive as messages found by these names, so a renamed event would no
    // longer reach its handler. The integer is the combo step for the first three; AE_Block
    // ignores it.
    engine::Messages::Register(this, "AE_SlashSwingEffect",
                               [this](const engine::Message& m) { AE_SlashSwingEffect(m.intParameter); });
    engine::Messages::Register(this, "AE_SlashAttack",
                               [this](const engine::Message& m) { AE_SlashAttack(m.intParameter); });
    engine::Messages::Register(this, "AE_StepInSlashAttack",
                               [this](const engine::Message& m) { AE_StepInSlashAttack(m.intParameter); });
    engine::Messages::Register(this, "AE_Block",
                               [this](const engine::Message& m) { AE_Block(m.intParameter); });
    AddRegeistID<EventDefine::E_ShowWeapon>(
        [this](EventDefine::E_ShowWeapon e) { OnWeaponShowEvent(e.bShowGun, e.bShowSword); });
    InitGetCloseHurtScallR();
}

void RoleBodyShellMain::OnInitSP() {
    MaxSp = CurrentSP = TuningValues().fMaxSPValForPlayer;
}

void RoleBodyShellMain::InitNearAttackPart() {
    if (engine::Transform* checker = transform()->Find(kSearchChild)) {
        engine::GameObject* go = checker->gameObject();
        MyNearAttackSerachCollider = go->GetComponent<engine::Collider>();
        MyNearAttackSearchRenderer = go->GetComponent<engine::Renderer>();
        if (engine::Renderer* renderer = MyNearAttackSearchRenderer.Get()) {
            // The material's own colour is kept because the debug display paints it red while an
            // enemy is in the box and must be able to put it back.
            MyNearAttackSerachMaterialSrcColor = renderer->GetMaterial().GetColor();
        }
        // The object is made active even if no renderer was found, because its collider serves the
        // lock and enemy searches. The debug display later switches just the renderer.
        go->SetActive(true);
    }
    AddRegeistID<EventDefine::E_AddjustMainPlayerNearAttackScallBy>(
        [this](EventDefine::E_AddjustMainPlayerNearAttackScallBy e) {
            OnAddjustMainPlayerNearAttackRangeBy(e.fAddjustValDlt, e.bReset);
        });
}

void RoleBodyShellMain::InitGetCloseHurtScallR() {
    engine::Collider* collider = MyCollider();
    if (!collider) {
        return;
    }
    // The radius depends on the collider's shape. An empty result means no radius could be taken
    // from it: the error is logged and GetCloseHurtScallR keeps its earlier value.
    if (const std::optional<float> radius = ContactRadiusOf(*collider)) {
        GetCloseHurtScallR = *radius;
    } else {
        engine::Log::Error("OnInitGetCloseHurtScallR 错误,$TYG&*:{}", gameObject()->Name());
    }
}

// ---- Derived values and small operations -------------------------------------------------------------

float RoleBodyShellMain::SlashAttackValidScallBy() const {
    // The field is an offset from 1, not the factor itself: 0.25 gives 1.25, while -1.5 would give
    // -0.5 and is held at 0, so the strike's box never gets a negative size.
    return std::max(1.0f + fSlashAttackValidScallBy, 0.0f);
}

bool RoleBodyShellMain::SlashHitBox::Contains(const engine::Vec3& _vPoint) const {
    // The box starts at kNearEdge and runs forward along world z, with x centred on the edge;
    // height is ignored. Both tests are strict: with the edge at z 10 and a depth of 4, a point at
    // z 14 is outside, and a box scaled to 0 contains nothing.
    return kNearEdge.z < _vPoint.z && _vPoint.z < kNearEdge.z + fDepth &&
           std::fabs(_vPoint.x - kNearEdge.x) < fHalfWidth;
}

RoleBodyShellMain::SlashHitBox RoleBodyShellMain::SlashDamageBox() const {
    const float s = SlashAttackValidScallBy();
    // Depth takes the full z size, but the width is halved because the box stores a half width.
    // With a factor of 1.5 and a size of 2 in x and 4 in z, the depth is 6 and the half width 1.5.
    return {SlashDamegeCenterPos(), s * kSlashAttackValidScall.z, s * kSlashAttackValidScall.x * 0.5f};
}

void RoleBodyShellMain::ClearNearAttackInfo() {
    // An id of 0 means that no step-in charger is recorded, so there is nothing to remove.
    if (iSpeedChargerForSlashStepIn != 0) {
        if (SpeedPluginsChargerManager* plugins = MySpeedPluginsChargerManager()) {
            plugins->RemoveSpeedChargerUnitBase(iSpeedChargerForSlashStepIn);
        }
    }
    kLockedEnemyNear = {};
    iCurrentSlashAttackIndex = 0;
}

// Decides whether a strike may start and pays for it in the same call, so call it once per strike.
// The cooldown refuses in every mode. After that, bullet time and fever let the strike through
// free. Otherwise SP must cover the cost: with 3 SP and a cost of 2 the first strike leaves 1 and
// the next is refused, while SP equal to the cost is enough.
bool RoleBodyShellMain::PreUseBlock() {
    if (fMyBlockColdTime > 0.0f) {
        return false;
    }
    if (BulletTimeOn() || InFeverTime()) {
        return true;
    }
    if (CurrentSP < fSingleBlockUseSP) {
        return false;
    }
    CurrentSP = std::max(CurrentSP - fSingleBlockUseSP, 0.0f);
    return true;
}

void RoleBodyShellMain::ChargePlayNearAttackSwingSoundEffect() const {
    SoundEffectsManager::PlaySoundEffect_NamePos(kNearAttackSwingSoundEffect, MyLogicPostion());
}

void RoleBodyShellMain::OnWeaponShowEvent(bool _bShowGun, bool _bShowSword) {
    ShowGuns(_bShowGun, true);
    ShowNearWeapons(_bShowSword);
}

void RoleBodyShellMain::ShowNearWeapons(bool _bOpen) {
    // The weapon in hand and the one on the back are switched in opposite directions, so that one
    // of them shows at a time.
    if (engine::GameObject* inHand = kMyNearWeapons.Get()) {
        inHand->SetActive(_bOpen);
    }
    if (engine::GameObject* onBack = kMyNearWeaponsOnBack.Get()) {
        onBack->SetActive(!_bOpen);
    }
}

void RoleBodyShellMain::OnAddjustMainPlayerNearAttackRangeBy(float _fAddjustValDlt, bool _bReset) {
    // A reset does not go back to zero; it makes the given value the new offset. From an offset of
    // 0.2, a value of 0.1 gives 0.3, or 0.1 with the reset flag.
    fSlashAttackValidScallBy = _bReset ? _fAddjustValDlt : fSlashAttackValidScallBy + _fAddjustValDlt;
}

float RoleBodyShellMain::GetPlayerNearAttackVal2Enemy(const EnemyRoleBase* _kDstEnemy) const {
    const ValueLogicObjectBase* sheet = kValueLogicObjectBase();
    // The enemy only has to exist; its own values play no part. Without an enemy or a value sheet
    // the damage is 0.
    return _kDstEnemy && sheet ? sheet->CountMWPDMGValue() : 0.0f;
}

RoleBodyShellMain::NEAR_LOCK_CHOICE RoleBodyShellMain::ChooseNearLock(bool _bAnyCandidate, bool _bLockValid,
                                                                      bool _bInBulletTime) {
    // An empty search box drops the lock before its validity is looked at. With candidates present
    // a valid lock stays, and a new one is searched for in bullet time alone.
    if (!_bAnyCandidate) {
        return NEAR_LOCK_CHOICE::DROP;
    }
    if (_bLockValid) {
        return NEAR_LOCK_CHOICE::KEEP;
    }
    // An invalid lock never stays: a step-in would aim at a parked or dead enemy.
    return _bInBulletTime ? NEAR_LOCK_CHOICE::FIND_BOSS : NEAR_LOCK_CHOICE::DROP;
}

// ---- Strikes ------------------------------------------------------------------------------------------

void RoleBodyShellMain::ResetSlashCombo() {
    // The first index is the step the next strike will play, the second the step of the latest
    // strike. Both return to 0 so that a broken combo starts again from its first step.
    iCurrentSlashAttackIndex = 0;
    CurretnSlashAttackUsingIndex = 0;
}

void RoleBodyShellMain::OnLoopPrepareTriggerSlashNearAttack() {
    switch (CurrentMoveState()) {
        // While a strike plays, the method leaves before reading the input cache, so a tap made
        // now can still be found when the state changes, and the combo index survives until then.
        // States not listed here break the combo.
        case STATE::MAIN_ROLE_ANI_STATE_RUNATTNEAR:
            return;
        case STATE::MAIN_ROLE_ANI_STATE_IDLE:
        case STATE::MAIN_ROLE_ANI_STATE_RUN:
        case STATE::MAIN_ROLE_ANI_STATE_SLASHROLL:
            break;
        default:
            ResetSlashCombo();
            return;
    }
    // Until the melee story has been shown, or is set to be skipped, strikes stay locked. The
    // cached tap is not used up and the combo is left as it is.
    if (!bOmitSlashStory && !SaveLoadData::IfShowedStoryNumByID(kMeleeStoryID)) {
        return;
    }
    InputCache* cache = InputCache::kInstance;
    const InputCache::CacheUnitPtr tap =
        cache ? cache->GetValidCachUnit(PublicConst::INPUT_CAHCE_TYPE::INPUT_CAHCE_TYPE_DEFAULT, false)
              : nullptr;
    // Reaching this point without a valid tap ends the combo, so a chain continues only if a tap
    // is waiting when the previous strike's state ends.
    if (!tap) {
        ResetSlashCombo();
        return;
    }
    // The tap is spent before the strike is tried. A strike refused for lack of SP or by the
    // cooldown is therefore not tried again on the next loop with the same tap.
    tap->SetSelf2InValid();
    TriggerSlashNearAttack();
}

void RoleBodyShellMain::TriggerSlashNearAttack() {
    const bool bulletTime = BulletTimeOn();
    // Payment comes first, so a refused strike changes neither lock, combo nor animation. It only
    // sends the energy event with its second argument false.
    if (!PreUseBlock()) {
        EventManager::Call(EventDefine::E_UIMainRoleEnergyChangeEvent(fSingleBlockUseSP, false, bulletTime));
        return;
    }
    if (bIfNeedCloseZSpeederWhileInNearAttack) {
        OpenCloseZSpeeder(false, true, -1.0f, -1.0f);
    }
    EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    const bool anyInBox =
        enemies &&
        !enemies->FindInBoxEnemyByUsingCenterPos(MyNearAttackSerachCollider.Get(), true, true, true).empty();
    // The lock is settled before the clip starts, because the clip's step-in event takes its
    // direction from it. With the lock dropped, the step-in goes straight ahead.
    switch (ChooseNearLock(anyInBox, NearLockValid(kLockedEnemyNear.Get()), bulletTime)) {
        case NEAR_LOCK_CHOICE::KEEP:
            break;
        case NEAR_LOCK_CHOICE::DROP:
            kLockedEnemyNear.Reset();
            break;
        case NEAR_LOCK_CHOICE::FIND_BOSS:
            kLockedEnemyNear = FindBossEnemyByMyCenterForNearAttack();
            break;
    }
    const bool known = iCurrentSlashAttackIndex >= 0 && iCurrentSlashAttackIndex < 3;
    if (!known) {
        engine::Log::Error("攻击切换——未知错误！！！");
    } else {
        const ComboStep& step = kComboSteps[iCurrentSlashAttackIndex];
        if (AnimatorHelper* animator = MyAnimatorHelperBase()) {
            animator->SetAnimatorStateParemeter_f(PublicConst::cstrParemeterInAnimator_fNearAttackBlend,
                                                  step.fBlend);
        }
        EventManager::Call(EventDefine::E_Shake(step.kShake, false));
        // The step being played is recorded before the index moves on. At index 2, for example,
        // the third row plays, the index in use becomes 2 and the next strike starts again at 0.
        CurretnSlashAttackUsingIndex = iCurrentSlashAttackIndex;
        iCurrentSlashAttackIndex = step.iNext;
        // Mirrors PreUseBlock: strikes that were free in bullet time or fever start no cooldown
        // either, so they can follow one another without that wait.
        if (!bulletTime && !InFeverTime()) {
            Reset2ColdSP();
            fMyBlockColdTime = fBlockColdTimeLen;
        }
        EventManager::Call(EventDefine::E_UIMainRoleEnergyChangeEvent(fSingleBlockUseSP, true, bulletTime));
    }
    if (AnimatorHelperMainPlayer* states = MyAnimatorHelperMain()) {
        // The blend parameter was set above, before the fade, so the melee state already comes in
        // with this strike's step.
        states->CrossFade2RUNATTNEAR(0.0f, kStrikeFadeDuration);
    }
    ChargePlayNearAttackSwingSoundEffect();
    SetAllNeedAssistantWeaponShootTempDelay(kStrikeAssistantGunHold);
    SetMainWeaponTempDelay(kStrikeMainGunHold);
}

void RoleBodyShellMain::OnLoopRecoverSP() {
    if (GamePaused()) {
        return;
    }
    const float d = ClientApp::TimeDltByTimeScall();
    if (fColdTimeLenSP > 0.0f) {
        // The refill waits until this delay has run out. On the loop where it crosses zero, the
        // full time step counts as refill: with 0.01 left and a step of 0.02, SP grows by 0.02
        // seconds' worth. The refill speed is used without its sign, so a negative setting still
        // adds SP, and MaxSp is the ceiling.
        fColdTimeLenSP -= d;
        if (fColdTimeLenSP > 0.0f) {
            return;
        }
    }
    CurrentSP = std::min(CurrentSP + d * std::fabs(fRecoverSPSpeedPerSecond), MaxSp);
}

void RoleBodyShellMain::OnLoopResumeBlockCold() {
    // The cooldown stands still while the game is paused. It may end slightly below zero, which
    // does no harm because PreUseBlock tests for values above zero.
    if (!GamePaused() && fMyBlockColdTime > 0.0f) {
        fMyBlockColdTime -= ClientApp::TimeDltByTimeScall();
    }
}

// ---- The clip's events ----------------------------------------------------------------------------------

void RoleBodyShellMain::AE_SlashSwingEffect(std::int32_t _iIndex) {
    const cSlashNearAttackEffectParemeters* entry =
        StepEntry(kSlashNearAttackEffect, _iIndex, "AE_SlashSwingEffect ~~", "AE_SlashSwingEffect 1~~");
    if (!entry) {
        return;
    }
    engine::GameObject* effect = EffectsManager::CreateEffect_Scall(
        engine::Vec3{1.0f}, entry->kEffectName, MyLogicPostion() + entry->kPosDlt, transform());
    if (!effect) {
        engine::Log::Error("AE_SlashSwingEffect 2");
        return;
    }
    if (auto* bridge = effect->GetComponent<ObjPoolUnitBridge>()) {
        engine::Transform* t = effect->transform();
        // The swing effect is scaled by the same factor as SlashDamageBox, so its look follows the
        // strike's reach when the tuning changes.
        bridge->SetTempScalAddjust(t->LocalScale() * SlashAttackValidScallBy(), t);
    }
}

void RoleBodyShellMain::AE_SlashAttack(std::int32_t _iIndex) {
    // Enemies and scene obstacles are searched separately over the same SlashDamageBox. Obstacles
    // are checked even when no enemy was hit.
    AnnounceSlashHit(FindEnemyByDamegeRangeBox(), _iIndex);
    FindAllInNearAttBoxSceneStuffTargets();
}

void RoleBodyShellMain::FindAllInNearAttBoxSceneStuffTargets() const {
    SceneStuffManager* stuffs = SceneStuffManager::MyInstance();
    if (!stuffs) {
        return;
    }
    const SlashHitBox box = SlashDamageBox();
    // An obstacle is hit when its visual circle reaches into the box, not only its centre.
    const SceneStuffManager::StuffList& hit =
        stuffs->M_FindAllInBoxRangeObject(box.kNearEdge, box.fHalfWidth, box.fDepth, -1, true, true);
    if (!hit.empty()) {
        // The search returns a reference to a list, so the event is given its own shared copy,
        // which listeners can hold after a later search.
        EventManager::Call(EventDefine::E_StuffObjBeAttackedByMainSlashAttack(
            std::make_shared<SceneStuffManager::StuffList>(hit)));
    }
}

const std::vector<std::int32_t>& RoleBodyShellMain::FindEnemyByDamegeRangeBox() {
    // The member list is reused for each strike and returned by reference, so a result holds only
    // until the next call clears it.
    kSlashHitSIDTemp.clear();
    EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    if (!enemies) {
        return kSlashHitSIDTemp;
    }
    const SlashHitBox box = SlashDamageBox();
    for (const engine::Ref<EnemyRoleBase>& ref :
         enemies->FindQuadOfrwardAliveEnemies(box.fDepth, box.fHalfWidth, box.kNearEdge, true, true)) {
        kSlashHitSIDTemp.push_back(ref.Get()->MyLocalSID());
    }
    return kSlashHitSIDTemp;
}

bool RoleBodyShellMain::NearLockValid(const EnemyRoleBase* _kLock) const {
    const engine::Collider* search = MyNearAttackSerachCollider.Get();
    if (!_kLock || !search || _kLock->Dead() || !_kLock->ValidInUpdate()) {
        return false;
    }
    const engine::Bounds bounds = search->GetBounds();
    engine::Vec3 at = _kLock->MyLogicPos();
    // The enemy's height is replaced by the box's centre height, so only x and z decide. An enemy
    // at height 3 is tested at height 1 if the box is centred there, and is not lost for standing
    // higher or lower.
    at.y = bounds.center.y;
    return bounds.Contains(at);
}

EnemyRoleBase* RoleBodyShellMain::FindBossEnemyByMyCenterForNearAttack() const {
    EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    const engine::Collider* search = MyNearAttackSerachCollider.Get();
    if (!enemies || !search) {
        return nullptr;
    }
    // Only the size of the search collider is used: its full z as depth and half its x as half
    // width, measured from the player's own centre. The first living boss in the returned order is
    // taken.
    const engine::Vec3 size = search->GetBounds().Size();
    for (const engine::Ref<EnemyRoleBase>& ref :
         enemies->FindQuadOfrwardAliveEnemies(size.z, size.x * 0.5f, MyWorldCenterPos(), true, true)) {
        EnemyRoleBase* enemy = ref.Get();
        if (enemy && !enemy->Dead() && enemy->ValidInUpdate() && enemy->IfIAmBossEnemy()) {
            return enemy;
        }
    }
    return nullptr;
}

engine::Vec3 RoleBodyShellMain::MyDirToLockedEnemyNearOmitY() const {
    const EnemyRoleBase* lock = kLockedEnemyNear.Get();
    if (!lock) {
        return {0.0f, 0.0f, 1.0f};
    }
    const engine::Vec3 d = lock->MyLogicPos() - MyLogicPostion();
    // The z part loses its sign, so the step-in never points backwards. An enemy 3 to the right
    // and 4 behind gives (3, 0, 4), which becomes (0.6, 0, 0.8). With no lock, or an enemy on the
    // same spot, the result is straight ahead, which avoids a division by zero.
    const engine::Vec3 flat{d.x, 0.0f, std::fabs(d.z)};
    const float length = glm::length(flat);
    return length > 0.0f ? flat / length : engine::Vec3{0.0f, 0.0f, 1.0f};
}

void RoleBodyShellMain::OnLoopCheckNearAttackSearchDebugColorShow() {
    engine::Renderer* renderer = MyNearAttackSearchRenderer.Get();
    if (!renderer) {
        return;
    }
    if (!bShowNearAttackSearch) {
        // The renderer is switched only when its state differs, since this runs on each loop.
        if (renderer->Enabled()) {
            renderer->SetEnabled(false);
        }
        return;
    }
    if (!renderer->Enabled()) {
        renderer->SetEnabled(true);
    }
    const EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    const bool enemyInBox = enemies && enemies->IfExistBoxEnemyByUsingCenterPos(
                                           MyNearAttackSerachCollider.Get(), true, true, true);
    renderer->GetMaterial().SetColor(enemyInBox ? kNearAttackSearchEnemyColor
                                                : MyNearAttackSerachMaterialSrcColor);
}

cSlashNearAttackPunchBackParemeters RoleBodyShellMain::SlashPunchBackFor(std::int32_t _iIndex) const {
    // Bullet time wins over fever, and fever over the per-step list. An index outside the list or
    // an empty entry gives a push of no speed and no time, so the hit still counts but moves
    // nobody.
    if (BulletTimeOn()) {
        return kBulletTimePunchBackParemeter;
    }
    if (InFeverTime()) {
        return kFeverNearAttackPunchBackParemeters;
    }
    if (_iIndex >= 0 && static_cast<std::size_t>(_iIndex) < kSlashNearAttackPunchBackParemeters.size()) {
        if (const auto& entry = kSlashNearAttackPunchBackParemeters[static_cast<std::size_t>(_iIndex)]) {
            return *entry;
        }
    }
    cSlashNearAttackPunchBackParemeters none;
    none.fTimeLen = 0.0f;
    none.fSpeed = 0.0f;
    return none;
}

void RoleBodyShellMain::AnnounceSlashHit(const std::vector<std::int32_t>& _kTargetSID,
                                         std::int32_t _iIndex) const {
    // A strike that hits no enemy sends no hit event and no phone shake.
    if (_kTargetSID.empty()) {
        return;
    }
    const cSlashNearAttackPunchBackParemeters punch = SlashPunchBackFor(_iIndex);
    // The event carries a view of the id list, not a copy, so the ids must be read before another
    // search refills the list. In bullet time the step is sent as -1, because the push then does
    // not depend on the combo step.
    EventManager::Call(EventDefine::E_AttackedByNearWeaponFromPlayer(
        std::span<const std::int32_t>(_kTargetSID), MyLogicPostion(), punch.fSpeed, punch.fTimeLen,
        BulletTimeOn() ? -1 : _iIndex));
    EventManager::Call(EventDefine::E_PhoneShake(PublicConst::PHONE_SHAKE_TYPE::HIT_ENEMY_IN_MELEE));
}

void RoleBodyShellMain::AE_StepInSlashAttack(std::int32_t _iINDEX) {
    if (bThisTimeExcutedSlashMoveByPostion) {
        return;
    }
    engine::Vec3 dir = MyDirToLockedEnemyNearOmitY();
    const cSlashNearAttackStepParemeters* par = nullptr;
    if (BulletTimeOn()) {
        // This call may replace dir as well: in bullet time the step aims at a point in front of
        // the locked enemy instead of using the forward-only direction. A null result means no
        // step, and a step-in already running is left alone.
        par = ReturnAddjustedSlashStepInForBulletTime(dir);
    } else if (InFeverTime()) {
        par = &kFeverNearAttackStepParemeters;
    } else {
        par = StepEntry(kSlashNearAttackStepParemeters, _iINDEX, "!!AE_StepInSlashAttack",
                        "!!AE_StepInSlashAttack 1");
    }
    if (par) {
        SetSpeedChargerParamter(*par, dir);
    }
}

const cSlashNearAttackStepParemeters* RoleBodyShellMain::ReturnAddjustedSlashStepInForBulletTime(
    engine::Vec3& _vDir) {
    _vDir = {0.0f, 0.0f, 1.0f};
    // The speed worked out below goes into the running unit and not into kBulletTimeSlashStepIn,
    // so the tuned values remain for the next strike. Without a lock the unit is used as set,
    // straight ahead.
    kBulletTimeSlashStepIn.Set2Dst(&kBulletTimeSlashStepInRunningUnit);
    const EnemyRoleBase* lock = kLockedEnemyNear.Get();
    if (!lock) {
        return &kBulletTimeSlashStepInRunningUnit;
    }
    // The step ends just in front of the locked enemy.
    const engine::Vec3 goal =
        UT_Helper::CaculateDstVector3(lock->MyLogicPos(), {0.0f, 0.0f, -1.0f}, fDistanceMinFromBoss);
    const engine::Vec3 d = goal - MyLogicPostion();
    const engine::Vec3 flat{d.x, 0.0f, d.z};
    const float length = glm::length(flat);
    // No step for a zero vector, nor for a step of no length, whose speed would be infinite.
    if (length <= 0.0f || kBulletTimeSlashStepInRunningUnit.fTimeLen <= 0.0f) {
        return nullptr;
    }
    _vDir = flat / length;
    // The speed is chosen so that the distance is covered in exactly the step's time. With the
    // enemy at z 10, a gap of 2 and the player at z 3, the way to z 8 is 5, and a time of 0.25
    // gives a speed of 20. The z part keeps its sign here, so a player already past the goal steps
    // back.
    kBulletTimeSlashStepInRunningUnit.fSpeed = length / kBulletTimeSlashStepInRunningUnit.fTimeLen;
    return &kBulletTimeSlashStepInRunningUnit;
}

void RoleBodyShellMain::SetSpeedChargerParamter(const cSlashNearAttackStepParemeters& _kPar,
                                                const engine::Vec3& _vDir) {
    SpeedPluginsChargerManager* plugins = MySpeedPluginsChargerManager();
    if (!plugins) {
        return;
    }
    // The old step-in is removed before the new one is added, so the two speeds do not add up. Its
    // delayed removal is cancelled as well, since its charger is already gone.
    if (iSpeedChargerForSlashStepIn != 0) {
        plugins->RemoveSpeedChargerUnitBase(iSpeedChargerForSlashStepIn);
    }
    kSlashStepInDelayRemove_.Kill(false);
    iSpeedChargerForSlashStepIn =
        plugins->AddSpeedChargerUnitBase(SpeedChargerUnitConstant::GenerateSingleSpeedChargerUnitConstant(
            engine::Time::FixedTime(), std::fabs(_kPar.fSpeed), _vDir, _kPar.fTimeLen, 0.0f, false));
    if (iSpeedChargerForSlashStepIn != 0) {
        // The id is copied into the callback, so the timer removes the charger it was made for,
        // whatever the member holds by then. An id of 0 means none was added and no timer is
        // needed.
        const std::int32_t sid = iSpeedChargerForSlashStepIn;
        kSlashStepInDelayRemove_ =
            UT_Helper::SequenceSingleOP([this, sid] { RemoveSlashStepIn(sid); }, _kPar.fTimeLen, this);
    }
}

void RoleBodyShellMain::RemoveSlashStepIn(std::int32_t _iSID) {
    if (SpeedPluginsChargerManager* plugins = MySpeedPluginsChargerManager()) {
        plugins->RemoveSpeedChargerUnitBase(_iSID);
    }
    // A newer step-in keeps its record; only this one's ends here.
    if (iSpeedChargerForSlashStepIn == _iSID) {
        iSpeedChargerForSlashStepIn = 0;
    }
}

void RoleBodyShellMain::AE_Block(std::int32_t) {
    // This check is what allows StartBlockDestroyBullet to read kMySlashBlock without testing it
    // again.
    if (!kMySlashBlock) {
        engine::Log::Error("AE_Block 3 索引字段为空");
        return;
    }
    StartBlockDestroyBullet();
}

// ---- The block --------------------------------------------------------------------------------------------

void RoleBodyShellMain::StartBlockDestroyBullet() {
    fLeftDestroyBulletLastTimeLen = kMySlashBlock->fDestroyBulletLastTimeLen;
    // A negative length is reported as an error. Zero passes, but the scan loop then returns at
    // once, so no bullets are destroyed.
    if (fLeftDestroyBulletLastTimeLen < 0.0f) {
        engine::Log::Error("ActivateBlockDestroyBullet 失败,时间有问题");
        return;
    }
    // With the pause at zero, the first loop with any time step takes it below zero and scans
    // straight away instead of waiting a full pause.
    fDestroyBulletByBlockSkillCheckPauseLifeLen = 0.0f;
}

int RoleBodyShellMain::SelectInForwardEureAngleRangedBullets(
    const std::vector<engine::Ref<BulletsBase>>& _kBullets, float _fEureAngleSizeHalf, bool _bOmitY) {
    // Results go into kBulletsResultTemp_1, which is emptied before the input is read, so that
    // list must not be passed in as _kBullets.
    kBulletsResultTemp_1.clear();
    const engine::Vec3 at = MyLogicPostion();
    const engine::Vec3 forward = _bOmitY ? Flat(DirMyFoward()) : DirMyFoward();
    for (const engine::Ref<BulletsBase>& ref : _kBullets) {
        const BulletsBase* bullet = ref.Get();
        if (!bullet) {
            continue;
        }
        const engine::Vec3 toBullet = bullet->MyLogicPos() - at;
        // With _bOmitY both directions are flattened, so a bullet flying higher or lower is judged
        // by its ground angle alone. The limit is a half angle and strict: with 60, a bullet at
        // exactly 60 degrees is left out.
        if (UT_Helper::GetVector3ARotate2Vector3BEureAngles(_bOmitY ? Flat(toBullet) : toBullet, forward) <
            _fEureAngleSizeHalf) {
            kBulletsResultTemp_1.push_back(ref);
        }
    }
    return static_cast<int>(kBulletsResultTemp_1.size());
}

void RoleBodyShellMain::OnLoopDestroyBulletByBlockSkill() {
    if (fLeftDestroyBulletLastTimeLen <= 0.0f) {
        return;
    }
    const float d = ClientApp::TimeDltByTimeScall();
    fLeftDestroyBulletLastTimeLen -= d;
    fDestroyBulletByBlockSkillCheckPauseLifeLen -= d;
    // Scans are spaced by the pause. With a pause of 0.1 and steps of 0.04 it falls to 0.06, 0.02
    // and -0.02, so the third loop scans and sets it back to 0.1 without carrying over the excess.
    // The window was tested before the subtraction, so the loop in which it runs out can still
    // scan.
    if (fDestroyBulletByBlockSkillCheckPauseLifeLen >= 0.0f || !kMySlashBlock) {
        return;
    }
    const cSlashBlockParemeters& block = *kMySlashBlock;
    fDestroyBulletByBlockSkillCheckPauseLifeLen = block.fDestroyBulletCheckPause;
    const BulletsManager* manager = BulletsManager::MyInstance();
    // The first filter takes bullets of the enemy host type by distance, between fInsideR and
    // fOutsideR. The angle filter then runs on that smaller list, and nothing is done if it is
    // empty.
    if (!manager || manager->FindDistancedAliveBulletsFromTypeT(WeaponHosterType::EnemyRoleBase,
                                                                &kBulletsResultTemp, MyLogicPostion(),
                                                                block.fOutsideR, block.fInsideR, true) == 0) {
        return;
    }
    SelectInForwardEureAngleRangedBullets(kBulletsResultTemp, std::fabs(block.fEureAngle), true);
    for (const engine::Ref<BulletsBase>& ref : kBulletsResultTemp_1) {
        BulletsBase* bullet = ref.Get();
        if (!bullet) {
            continue;
        }
        // The position is read before DestroySelf, because the bullet should not be relied on
        // afterwards. The burst effect appears there only if the bullet was really destroyed and
        // an effect name is set.
        const engine::Vec3 where = bullet->MyLogicPos();
        if (bullet->DestroySelf(2.0f, false, true) && !block.kBulletBombEffect.empty()) {
            EffectsManager::CreateEffect(block.kBulletBombEffect, where);
        }
    }
}
