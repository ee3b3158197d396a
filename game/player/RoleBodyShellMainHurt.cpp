// The character's damage taken: the damage of each source, the common hurt step, the invincibility
// timers, the protection shell a melee strike raises (a bullet target of its own that swallows bullets
// with a ripple), fever time and the timed pick-up range bonuses.
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/audio/MusicBGMPlayer.h"
#include "core/foundation/audio/SoundEffectsManager.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "core/foundation/util/UT_Helper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/BulletHurtInfoFromEnemy.h"
#include "game/combat/BulletTarget.h"
#include "game/combat/BulletsBase.h"
#include "game/combat/EffectsManager.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/InLevelChoicePanels.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/WeaponBase.h"
#include "game/player/looks/RoleEffectPlayerMain.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr const char* kShellChild = "ProtectionShell";
// This path starts at the character, while the next two start at the shell node. It leads to the
// same object as kShellTargetChild, so renaming that node means changing all three strings.
constexpr const char* kShellTargetPath = "ProtectionShell/FX_Shield_v1";
constexpr const char* kShellTargetChild = "FX_Shield_v1";
constexpr const char* kShellLookPath = "FX_Shield_v1/Shieldv1";
constexpr const char* kShellRippleEffect = "FX_ShieldRipples_v1";
constexpr const char* kShellHitEffect = "FX_ShieldHit_v1";
constexpr const char* kRippleCentre = "_SphereCenter";
constexpr const char* kRippleRadius = "_SphereRadius";
constexpr float kFeverMusicFade = 3.5f;
constexpr float kFightMusicDelay = 1.0f;
const engine::Vec3 kScaleOne{1.0f, 1.0f, 1.0f};

// The enemy behind a contact or melee event, while it is alive and out of its pool.
const EnemyRoleBase* LiveAttacker(const engine::Ref<EnemyRoleBase>& _kEnemy) {
    // The null test stands first so that the two calls after it are made on an existing enemy. A
    // null result makes the event handlers drop the hit.
    const EnemyRoleBase* enemy = _kEnemy.Get();
    return enemy && enemy->ValidInUpdate() && !enemy->Dead() ? enemy : nullptr;
}
}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------------------

void RoleBodyShellMain::OnAwakeHurtPart() {
    using namespace EventDefine;
    // The shell's bullet target is fetched here, ahead of the shell's collider and particle
    // effect, which OnStartHurtPart looks up. It stays empty for a character without a shell, and
    // the bullet code allows for that.
    if (const engine::Transform* shell = transform()->Find(kShellTargetPath)) {
        MyBulletTargetShellScript_ = shell->gameObject()->GetComponent<BulletTarget>();
    }
    AddRegeistID<E_AnnounceTargetsBeBombed>([this](E_AnnounceTargetsBeBombed e) {
        if (e.kBomber) {
            GetBombHit(*e.kBomber);
        }
    });
    AddRegeistID<E_EnemyGetCloseHurtPlayer>([this](E_EnemyGetCloseHurtPlayer e) {
        // The event may arrive after its enemy has died or gone back to the pool, so the hurt
        // value is read only from an enemy that is still live.
        if (const EnemyRoleBase* enemy = LiveAttacker(e.kThisEnemy)) {
            HurtByEnemyGetClose(enemy->GetEnemyGetCloseHurtValueFinnal());
        }
    });
    AddRegeistID<E_EnemyNearAttackHurtPlayer>([this](E_EnemyNearAttackHurtPlayer e) {
        if (const EnemyRoleBase* enemy = LiveAttacker(e.kThisEnemy)) {
            HurtByEnemyNearAttack(enemy->GetEnemyNearAttackHurtValueFinnal());
        }
    });
}

void RoleBodyShellMain::OnStartHurtPart() {
    using namespace EventDefine;
    // The shell's parts are looked up before the handlers are registered, so a bullet event cannot
    // reach the shell code ahead of them.
    OnInitMyProtectionShell();
    AddRegeistID<E_Check2EnterFeverTime>(
        [this](E_Check2EnterFeverTime) { OnCheckTriggeredEnterFeverTimeLogic(); });
    AddRegeistID<E_BulletTimeTriggered>([this](E_BulletTimeTriggered e) { BulletTime(e.bEnter); });
    AddRegeistID<E_StuffCollidRoleTargets>(
        [this](E_StuffCollidRoleTargets e) { OnCollidedBySceneStuff(e.kSrc.Get(), e.kTargets.get()); });
    // Registered with the bullet hits of the guns' set-up: the damage side owns the handler.
    AddRegeistID<E_BulletHitTarget>([this](E_BulletHitTarget e) {
        OnBulletAttackedMySelf(e.kSrcBullet.Get(), e.iTargetBaseObjLocalSID);
    });
}

engine::Transform* RoleBodyShellMain::MyProtectionShell() const {
    return MyProtectionShell_.Get();
}

engine::ParticleSystem* RoleBodyShellMain::shieldv1() const {
    return shieldv1_.Get();
}

engine::SphereCollider* RoleBodyShellMain::Shell() const {
    return Shell_.Get();
}

BulletTarget* RoleBodyShellMain::MyBulletTargetShellScript() const {
    return MyBulletTargetShellScript_.Get();
}

// ---- Damage -----------------------------------------------------------------------------------------------

float RoleBodyShellMain::GetHurtSubByMCDEF(float _fHurtAbsIn) const {
    // Defence is subtracted flat and the result stops at zero, so a high defence cannot heal. Hurt
    // 10 against defence 3 leaves 7, and against defence 15 it leaves 0.
    return std::max(_fHurtAbsIn - MCDEF(), 0.0f);
}

// The common end of the damage paths in these methods. It does not ask about invincibility, so
// callers that respect it must test first. A hurt of 0 still passes through and starts the
// invincible time and the hurt effect.
void RoleBodyShellMain::TakeHurtCommon(float _fHurt) {
    ChangeHP(-_fHurt, false, true);
    // A negative length asks for the default length, fInvincibleTimeLenAfterHurt.
    SetIntoHurtInvincible(-1.0f);
    PlayMainPlayerOnHurtEffect();
}

// Keeps two records of the same length: fHurtInvincibleTimer decides when the hurt effect closes,
// and the entry in kInvincibleTimeLeft counts down on its own. A length of 0 is taken as given;
// only a negative one selects the default.
void RoleBodyShellMain::SetIntoHurtInvincible(float _fInvincibleTimeLen) {
    const float length = _fInvincibleTimeLen < 0.0f ? fInvincibleTimeLenAfterHurt : _fInvincibleTimeLen;
    fHurtInvincibleTimer = length;
    AddInvincibleTimeLeft(length);
    OpenHurtEffect();
}

void RoleBodyShellMain::OpenHurtEffect() {
    if (RoleEffectPlayerMain* looks = MyEffectPlayer()) {
        looks->OpenHurtEffect();
    } else {
        engine::Log::Error(kNoEffectPlayerText);
    }
}

void RoleBodyShellMain::CloseHurtEffect() {
    if (RoleEffectPlayerMain* looks = MyEffectPlayer()) {
        looks->CloseHurtEffect();
    } else {
        engine::Log::Error(kNoEffectPlayerText);
    }
}

void RoleBodyShellMain::PlayMainPlayerOnHurtEffect() {
    if (const RoleEffectPlayerMain* looks = MyEffectPlayer()) {
        looks->PlayOnHurtEffect(MyLogicPostion() + kMyOnHurtPostionDlt, true);
    }
}

void RoleBodyShellMain::AddInvincibleTimeLeft(float _fDltAdd) {
    // A negative time is refused with a log line. Zero is accepted, and the entry is dropped by
    // the next pass of the countdown.
    if (_fDltAdd < 0.0f) {
        engine::Log::Error(kAddInvincibleErrorText);
        return;
    }
    // Times are kept side by side and not added up, so overlapping sources run in parallel.
    // Entries of 0.5 and 2.0 made together cover 2.0, not 2.5.
    kInvincibleTimeLeft.push_back(_fDltAdd);
}

// Sorts a bullet hit by the object it struck: the body loses HP, the shell only shows a ripple and
// plays its sound. While the character is dead or invincible, neither happens, so the shell does
// not react to bullets during that time either.
void RoleBodyShellMain::OnBulletAttackedMySelf(BulletsBase* _kSrcBullet,
                                               std::int32_t _iTargetBaseObjLocalSID) {
    if (Dead() || InInvincibleStatus() || !_kSrcBullet) {
        return;
    }
    const BulletTarget* body = MyBulletTargetScript();
    const BulletTarget* shell = MyBulletTargetShellScript();
    // Each target answers for itself: a character without a shell still takes its body hits.
    const bool bodyTakes = body && body->IfBulletCouldAttackThisLayer(_kSrcBullet);
    const bool shellTakes = shell && shell->IfBulletCouldAttackThisLayer(_kSrcBullet);
    // This only rules out bullets that neither target accepts. Which of the two was struck is
    // decided below by the ID in the event.
    if (!bodyTakes && !shellTakes) {
        return;
    }
    if (body && body->IfColliderHosterGBIDEqualGiveIn(_iTargetBaseObjLocalSID)) {
        const WeaponBase* gun = _kSrcBullet->MyGunFather();
        if (!gun) {
            engine::Log::Error(kGunMissingText);
            return;
        }
        // The body takes hurt only from guns hosted by enemies, so bullets from the character's
        // own guns end here.
        if (gun->kHosterType != WeaponHosterType::EnemyRoleBase) {
            return;
        }
        TakeHurtCommon(GetHurtSubByMCDEF(
            BulletHurtInfoFromEnemy::FindBulletHurtInfoFromEnemy(_kSrcBullet->MyLocalSID())));
    } else if (shell && shell->IfColliderHosterGBIDEqualGiveIn(_iTargetBaseObjLocalSID)) {
        OnShellGetHit(_kSrcBullet->MyLogicPos());
    }
}

void RoleBodyShellMain::HurtByEnemyGetClose(float _fCloseHurt) {
    if (!InInvincibleStatus()) {
        TakeHurtCommon(GetHurtSubByMCDEF(_fCloseHurt));
    }
}

// Unlike the contact hurt above, a melee hit takes the value whole, without subtracting MCDEF.
// With defence 3, a value of 10 costs 7 by contact and 10 by melee.
void RoleBodyShellMain::HurtByEnemyNearAttack(float _fNearAttackHurt) {
    if (!InInvincibleStatus()) {
        TakeHurtCommon(_fNearAttackHurt);
    }
}

void RoleBodyShellMain::HurtBySceneStuff(float _fBLKDMG) {
    if (!InInvincibleStatus()) {
        TakeHurtCommon(GetHurtSubByMCDEF(_fBLKDMG));
    }
}

void RoleBodyShellMain::OnCollidedBySceneStuff(const SceneStuffObjBase* _kSrc,
                                               const std::vector<std::int32_t>* _kTargets) {
    // The event names everything the object struck, so the character reacts only if its own ID is
    // in the list.
    if (_kSrc && _kTargets &&
        std::find(_kTargets->begin(), _kTargets->end(), MyLocalSID()) != _kTargets->end()) {
        HurtBySceneStuff(_kSrc->BLKDMG);
    }
}

void RoleBodyShellMain::GetBombHit(const cBombRunningVisualObj& _kBomber) {
    const std::vector<std::int32_t>& targets = _kBomber.MyTargetsSID;
    // The ID test comes before the source is looked at, since an explosion is announced to all
    // listeners whether or not it reached them.
    if (std::find(targets.begin(), targets.end(), MyLocalSID()) == targets.end()) {
        return;
    }
    const cRunningTimeBombSrcInfoBase* source = AsBombSrcInfo(_kBomber.SrcBombBindInfo);
    if (!source) {
        return;
    }
    // An explosion neither asks about invincibility nor subtracts the defence.
    using SRC = cRunningTimeBombSrcInfoBase::SRC_TYPE;
    // Each kind of source keeps its numbers in a type of its own, so the tag picks the type to
    // read. If the source does not convert to that type the pointer is null and no hurt is dealt.
    switch (source->kSrcType) {
        case SRC::SRC_TYPE_ENEMY_BULLET:
            if (const auto* bullet =
                    BombSrcOfKind<cRunnintTimeBombSrcInfo_EnemyBullet>(source, SRC::SRC_TYPE_ENEMY_BULLET)) {
                TakeHurtCommon(ExplosionHurt(bullet->BLTBLKDMGRate, bullet->ENMATK));
            }
            break;
        case SRC::SRC_TYPE_SCENE_STUFF:
            if (const auto* stuff =
                    BombSrcOfKind<cRunningTimeBombSrcInfo_SceneStuff>(source, SRC::SRC_TYPE_SCENE_STUFF)) {
                // Scene objects pass the character's maximum HP as the second value, where an
                // enemy bullet passes the attack value it carries.
                TakeHurtCommon(ExplosionHurt(stuff->BLKDMG, fMaxHP));
            }
            break;
        case SRC::SRC_TYPE_ENEMY:
            // A bomber enemy's own explosion carries its hurt for the character.
            if (const auto* bomber = BombSrcOfKind<cEnemyBombHurtRunningInfo>(source, SRC::SRC_TYPE_ENEMY)) {
                // The 1.0 fills the place of the second value, as the bomber's information already
                // holds the hurt meant for the character.
                TakeHurtCommon(ExplosionHurt(bomber->fHurt2Main, 1.0f));
            }
            break;
        default:
            break;
    }
}

// ---- Invincibility ----------------------------------------------------------------------------------------

void RoleBodyShellMain::OnLoopHurtInvincibleLogic() {
    // A timer below zero means that the effect has been closed already, so CloseHurtEffect runs
    // once per countdown. With 0.02 left and steps of 0.016 the timer goes to 0.004, then to
    // -0.012, where the effect closes, and later passes skip it. While the character is dead the
    // timer stands still.
    if (fHurtInvincibleTimer >= 0.0f && !Dead()) {
        fHurtInvincibleTimer -= ClientApp::TimeDltByTimeScall();
        if (fHurtInvincibleTimer < 0.0f) {
            CloseHurtEffect();
        }
    }
}

void RoleBodyShellMain::OnLoopChargeInvincibleTimeLeft() {
    if (kInvincibleTimeLeft.empty()) {
        return;
    }
    const float dt = ClientApp::TimeDltByTimeScall();
    kInvincibleTimeLeftTempCache.clear();
    for (const float left : kInvincibleTimeLeft) {
        // An entry that reaches exactly zero is dropped. Each entry loses the same step, so the
        // longest one decides when the list becomes empty.
        if (left - dt > 0.0f) {
            kInvincibleTimeLeftTempCache.push_back(left - dt);
        }
    }
    // Swapping avoids copying and lets both lists keep their storage for the next pass. The old
    // times left in the temporary list are cleared before its next use.
    std::swap(kInvincibleTimeLeft, kInvincibleTimeLeftTempCache);
}

// ---- Protection shell -------------------------------------------------------------------------------------

void RoleBodyShellMain::OnInitMyProtectionShell() {
    MyProtectionShell_ = transform()->Find(kShellChild);
    const engine::Transform* shell = MyProtectionShell();
    if (!shell) {
        return;
    }
    if (const engine::Transform* look = shell->Find(kShellLookPath)) {
        shieldv1_ = look->gameObject()->GetComponent<engine::ParticleSystem>();
    }
    if (const engine::Transform* target = shell->Find(kShellTargetChild)) {
        Shell_ = target->gameObject()->GetComponent<engine::SphereCollider>();
    }
}

// Raises or renews the shell with the numbers of the current slash block, and does nothing when
// there is none. It sets the size, the effect and the two timers; the node itself is switched on
// by OnLoopProtectionShell in its next pass.
void RoleBodyShellMain::ShowProtectionShell() {
    const cSlashBlockParemeters* block = kMySlashBlock.get();
    if (!block) {
        return;
    }
    if (engine::SphereCollider* collider = Shell()) {
        // The collider gets twice fPShellR while the effect is scaled by fPShellR itself. A value
        // of 1.5 gives a collider radius of 3.0 and an effect scale of 1.5, so change both
        // together when resizing the shell.
        collider->SetRadius(block->fPShellR * 2.0f);
    }
    InitializationEffect(shieldv1(), 1.0f, 1.0f, true);
    // Two clocks start here. This one keeps the shell visible, the protective one further down
    // keeps its collider on. With a life of 3 and a protective time of 2, the shell is still seen
    // for the last 1 but stops no bullets.
    fLeftProtectionShellLifeTimeLen = block->fShellLifeTime;
    // Only a strike that renews a shell still protecting sounds.
    if (InLeftProtectionShellfProtectiveCapabilityTimeLen() && SoundEffectsManager::kInstance) {
        SoundEffectsManager::kInstance->PlaySingleSoundEffect(block->ShellAudioEffect, MyLogicPostion(),
                                                              -1.0f, -1.0f);
    }
    // Must stay below the sound test, which asks about the time left from the previous strike.
    // Written earlier, the new time would make the first strike sound like a renewal.
    fLeftProtectionShellfProtectiveCapabilityTimeLen = block->fProtectiveCapabilityTime;
}

// The two factors multiply the block's radius and life time, and 1.0 takes them unchanged. With
// the key false, the effect keeps the start lifetime it already has.
void RoleBodyShellMain::InitializationEffect(engine::ParticleSystem* _kEffect, float _fRParameter,
                                             float _fTimeParameter, bool _bTimeParameterKey) {
    const cSlashBlockParemeters* block = kMySlashBlock.get();
    if (!_kEffect || !block) {
        return;
    }
    if (_bTimeParameterKey) {
        _kEffect->SetStartLifetime(block->fShellLifeTime * _fTimeParameter);
    }
    const float scale = block->fPShellR * _fRParameter;
    _kEffect->transform()->SetLocalScale({scale, scale, scale});
    // Clearing before playing removes the particles of an earlier strike, so a renewed shell
    // starts afresh and does not overlap the old one. Lifetime and scale are set before this so
    // that the restarted effect uses them.
    _kEffect->Clear(true);
    _kEffect->Play(true);
}

void RoleBodyShellMain::OnLoopProtectionShell() {
    // The life time is tested before it is reduced, so the shell is hidden in the pass after the
    // one in which its time ran out. Neither clock is reduced while it is hidden.
    if (!InLeftProtectionShellLifeTimeLen()) {
        ShowPShellDirectly(false);
        return;
    }
    // Shown first: showing wakes the shell's bullet target, which switches its collider on.
    ShowPShellDirectly(true);
    // The collider follows the protective time in each pass, so it goes off partway through if
    // that time is the shorter one.
    ProtectiveCapabilityKey(InLeftProtectionShellfProtectiveCapabilityTimeLen());
    const float dt = ClientApp::TimeDltByTimeScall();
    fLeftProtectionShellLifeTimeLen -= dt;
    fLeftProtectionShellfProtectiveCapabilityTimeLen -= dt;
}

void RoleBodyShellMain::ShowPShellDirectly(bool _bShow) {
    if (engine::Transform* shell = MyProtectionShell();
        shell && shell->gameObject()->ActiveSelf() != _bShow) {
        shell->gameObject()->SetActive(_bShow);
    }
}

void RoleBodyShellMain::ProtectiveCapabilityKey(bool _bOn) {
    if (engine::SphereCollider* collider = Shell(); collider && collider->Enabled() != _bOn) {
        collider->SetEnabled(_bOn);
    }
}

// Shows a bullet stopped by the shell: a ripple at the shell's centre, a sound, and a hit effect
// where the bullet struck. No HP is touched and the shell's timers are not shortened, so a hit
// does not wear it down.
void RoleBodyShellMain::OnShellGetHit(const engine::Vec3& _vHitPos) {
    const cSlashBlockParemeters* block = kMySlashBlock.get();
    if (!block) {
        return;
    }
    engine::Transform* shell = MyProtectionShell();
    const engine::ParticleSystem* look = shieldv1();
    // The effect's position is preferred, then the shell node's, and the hit point serves when
    // neither exists.
    const engine::Vec3 centre = look ? look->transform()->Position() : (shell ? shell->Position() : _vHitPos);
    engine::GameObject* ripple =
        EffectsManager::CreateEffect_Scall(kScaleOne, kShellRippleEffect, centre, shell);
    SoundEffectsManager::PlaySoundEffect_NamePos(block->ShellGetHitSound, _vHitPos);
    // The wave to be sized is the first child of the ripple effect, so reordering the children of
    // that effect would scale the wrong object.
    if (ripple && ripple->transform()->ChildCount() > 0) {
        engine::Transform* wave = ripple->transform()->GetChild(0);
        wave->SetLocalScale({block->fPShellR, block->fPShellR, block->fPShellR});
        if (engine::Renderer* renderer = wave->gameObject()->GetComponent<engine::Renderer>()) {
            engine::Material& material = renderer->GetMaterial();
            // Despite the property's name, this is the point where the bullet struck and not the
            // centre of the shell; the radius set next is the size of the hit mark.
            material.SetVector(kRippleCentre, engine::Vec4(_vHitPos, 0.0f));
            material.SetFloat(kRippleRadius, block->ShellGetHitSize);
            mat_ = renderer->SharedMaterial();
        }
    }
    EffectsManager::CreateEffect_Scall(kScaleOne, kShellHitEffect, _vHitPos, shell);
}

// ---- Fever time -------------------------------------------------------------------------------------------

void RoleBodyShellMain::OnCheckTriggeredEnterFeverTimeLogic() {
    // A retry may still be waiting from an earlier call. Ending it first keeps at most one
    // pending, however many requests arrive during bullet time.
    kForCheckEnterFeverTime.Kill();
    if (const InLevelChoicePanels* panels = UpwardLink<InLevelChoicePanels>::Get();
        panels && panels->GamingRogueUIOpen()) {
        // An open choice panel drops the request for good; only bullet time leads to another try.
        return;
    }
    if (ClientApp::kInstance && ClientApp::kInstance->InBulletTime()) {
        kForCheckEnterFeverTime = UT_Helper::SequenceSingleOP(
            [this] { OnCheckTriggeredEnterFeverTimeLogic(); }, kFeverRetryDelay, this);
        return;
    }
    if (!InFeverTime() && !Dead()) {
        // The state is changed before the event goes out, so listeners find the character already
        // in fever time.
        OnEnterFeverTime2DoThings();
        EventManager::Call(EventDefine::E_MainEnterExitFeverTime(true));
    }
}

void RoleBodyShellMain::OnEnterFeverTime2DoThings() {
    FeverTimeLeftLen = fFeverIniTimeLen;
    if (AnimatorHelperMainPlayer* states = MyAnimatorHelperMain()) {
        states->ChangeNearAttackUpParemter2(PublicConst::cStrParemeterfUpBlendTreeForNearAttack_FeverTime);
    }
    if (RoleEffectPlayerMain* looks = MyEffectPlayer()) {
        looks->OpenFeverTimeEffect();
        looks->OpenEfeverTimeEffect(true);
    }
    // Earlier entries are thrown away and replaced by one that lasts as long as fever time. If the
    // clearing came after the adding, the character would start without that entry.
    ClearInvincibleTimeleft();
    AddInvincibleTimeLeft(fFeverIniTimeLen);
    if (MusicBGMPlayer* music = MusicBGMPlayer::kInstance) {
        music->StopBGM("");
        music->PlayBGM(music->cStrDefaultFeverTimeBGMName, false, -1.0f, kFeverMusicFade);
    }
    if (MainRoleSpeedControlerZ* z = MySpeedControlerZ()) {
        z->SetSpeedAddjustByFinnal(fFeverTimeSpeedAddBy);
    }
    if (AnimatorHelper* animator = MyAnimatorHelperBase()) {
        // The speed is worked out from the source speed and not from the present one, so it does
        // not build up over several fever times. A source speed of 1.0 and a factor of 1.5 give
        // 1.5 each time, and the exit returns it to 1.0.
        animator->SetAnimatorSpeed(animator->AnimatorSrcSpeed() * fFeverTimeSpeedAddBy);
    }
}

void RoleBodyShellMain::OnExitFeverTime2DoThings() {
    // Set at the start, so the remaining time is already negative when ClearFeverTimeLogic
    // announces the end.
    FeverTimeLeftLen = -1.0f;
    if (AnimatorHelperMainPlayer* states = MyAnimatorHelperMain()) {
        states->ChangeNearAttackUpParemter2Default();
    }
    if (RoleEffectPlayerMain* looks = MyEffectPlayer()) {
        looks->CloseFeverTimeEffect();
        looks->OpenEfeverTimeEffect(false);
    }
    // This removes all invincible entries, including one left by a hurt or added during fever
    // time, so the character can be hit as soon as it ends.
    ClearInvincibleTimeleft();
    if (MusicBGMPlayer* music = MusicBGMPlayer::kInstance) {
        music->StopBGM("");
        music->PlayBGM(music->cStrDefaultLevelFightingBGMName, true, kFightMusicDelay, kFeverMusicFade);
    }
    if (MainRoleSpeedControlerZ* z = MySpeedControlerZ()) {
        z->SetSpeedAddjustByFinnal(1.0f);
    }
    if (AnimatorHelper* animator = MyAnimatorHelperBase()) {
        animator->SetAnimatorSpeed(animator->AnimatorSrcSpeed());
    }
}

// The caller decides whether listeners are told. With false, the undoing still happens in full but
// no event is sent, so anything that follows the event keeps its fever state.
void RoleBodyShellMain::ClearFeverTimeLogic(bool _bAnnounceEvent) {
    OnExitFeverTime2DoThings();
    if (_bAnnounceEvent) {
        EventManager::Call(EventDefine::E_MainEnterExitFeverTime(false));
    }
}

void RoleBodyShellMain::OnLoopCheckExitFeverTime() {
    if (!InFeverTime()) {
        return;
    }
    FeverTimeLeftLen -= ClientApp::TimeDltByTimeScall();
    // Death ends fever time at once, whatever time is left, so its music and speeds are not kept
    // on by a dead character.
    if (FeverTimeLeftLen < 0.0f || Dead()) {
        ClearFeverTimeLogic(true);
    }
}

// Fever time does not carry over the end of a level part. The pick-up bonus is granted either way,
// and a new entry is added at each call.
void RoleBodyShellMain::OnLevelPartEndedForHurtPart() {
    if (InFeverTime()) {
        ClearFeverTimeLogic(true);
    }
    AddAdditionalPickUpRangeDlt(fAddAdditionalPickUpRange, fAddAdditionalPickUpDuration);
}

// ---- Pick-up range bonuses --------------------------------------------------------------------------------

void RoleBodyShellMain::AddAdditionalPickUpRangeDlt(float _fDltVal, float _fTimeLen) {
    // Bonuses are stored as pairs of range and remaining time and are not merged, so each runs out
    // by itself. Ranges of 2 and 3 add up to 5 until the shorter one ends.
    kMyAdditionalPickUpRangeDlt.emplace_back(_fDltVal, _fTimeLen);
}

float RoleBodyShellMain::AllAdditionalPickUpRangeDlt() const {
    float sum = 0.0f;
    for (const auto& bonus : kMyAdditionalPickUpRangeDlt) {
        sum += bonus.first;
    }
    return sum;
}

void RoleBodyShellMain::OnLoopAllAdditionalPickUpRangeDlt() {
    if (kMyAdditionalPickUpRangeDlt.empty()) {
        return;
    }
    const float dt = ClientApp::TimeDltByTimeScall();
    kMyAdditionalPickUpRangeDltTemp.clear();
    // The pair is copied on purpose: the time is reduced in the copy, and the copy goes into the
    // new list if it survives.
    for (auto bonus : kMyAdditionalPickUpRangeDlt) {
        bonus.second -= dt;
        // A bonus with exactly zero left stays for one more pass, unlike an invincible entry,
        // which is dropped at zero.
        if (bonus.second >= 0.0f) {
            kMyAdditionalPickUpRangeDltTemp.push_back(bonus);
        }
    }
    std::swap(kMyAdditionalPickUpRangeDlt, kMyAdditionalPickUpRangeDltTemp);
}
