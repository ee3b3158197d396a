// The character's HP, its death and the attribute values it hands its stat sheet.
#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/TuningValues.h"
#include "core/data/save/CurrencyUnitData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventManager.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "core/foundation/util/UT_Helper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/combat/ValueLogicObjectBase.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/level/LevelSettingManager.h"
#include "game/level/SceneGenEnemyStateRunningBase.h"
#include "game/level/UploadWealth.h"
#include "game/player/PlayerInventory.h"
#include "game/player/PlayerTraining.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

// ---- HP -------------------------------------------------------------------------------------------------

void RoleBodyShellMain::ChangeHP(float _fChange, bool _bReplay, bool _bAnnounce) {
    // The lock is tested before anything else, so while it is set healing is dropped along with
    // damage, and no HP event, shake or death can follow.
    if (bHPLocked) {
        return;
    }
    // Only the upper bound is applied here; the lower one needs the branch below because reaching
    // it also starts the death. With a maximum of 100, 80 + 50 ends at 100, while 80 - 100 gives
    // -20, which becomes 0.
    fCurrentHP = std::min(fCurrentHP + _fChange, fMaxHP);
    if (fCurrentHP <= 0.0f) {
        fCurrentHP = 0.0f;
        // The death starts before the HP event below, so E_MainPlayerDie is raised ahead of the
        // announcement that reports 0 HP.
        OnMainRoleEnterDeath();
    }
    if (_bAnnounce) {
        // No maximum (a character without a stat sheet) reads as empty rather than 0 / 0.
        const float per = fMaxHP > 0.0f ? fCurrentHP / fMaxHP : 0.0f;
        EventManager::Call(EventDefine::E_MainPlayerHPChanged(per, fCurrentHP, fMaxHP, _bReplay));
    }
    // This looks at the requested change, not at what was really lost, and does not depend on
    // _bAnnounce: a silent hit still shakes the phone, healing does not.
    if (_fChange < 0.0f) {
        EventManager::Call(EventDefine::E_PhoneShake(PublicConst::PHONE_SHAKE_TYPE::PLAYER_GET_HURT));
    }
}

// Reached from ChangeHP whenever HP ends at 0, which further hits on a dead character repeat. The
// flag lets the sequence run once, and it is set before any call below so that a nested call
// returns at once.
void RoleBodyShellMain::OnMainRoleEnterDeath() {
    if (bCallDeathAlready) {
        return;
    }
    bCallDeathAlready = true;
    if (AnimatorHelperMainPlayer* states = MyAnimatorHelperMain()) {
        states->CrossFade2Death(AnimatorHelperMainPlayer::cfStateFadeOffSet,
                                AnimatorHelperMainPlayer::cfStateFadeDuration);
    }
    OpenCloseZSpeeder(false, true, -1.0f, -1.0f);
    if (AnimatorHelper* animator = MyAnimatorHelperBase()) {
        animator->SetAnimatorStateParemeter_b(PublicConst::cStrParemeterfPauseXMove, true);
    }
    EventManager::Call(EventDefine::E_MainPlayerDie(true));
    // There is no revive: the failed chapter end follows once the death has played.
    UT_Helper::SequenceSingleOP(
        [this] {
            // The scene is looked up when the delay ends, not when the death begins: if the level
            // has been left meanwhile, neither the finish display nor the analytics event is
            // raised.
            const GameSceneManager* scenes = GameSceneManager::kInstance;
            if (!scenes || !scenes->CurrentInGameScene()) {
                return;
            }
            EventManager::Call(EventDefine::E_GameFinishDisplayEvent(false));
            FireDeathAnalytics();
        },
        TuningValues().eGameFinishDelay, this);
}

// Collects its values at the moment of the call, after the finish delay, so the coin count is the
// one standing then. Each source may be absent and has its own fallback: 0 coins, and -1 for the
// chapter or level index.
void RoleBodyShellMain::FireDeathAnalytics() const {
    const LevelItemDropsManager* drops = LevelItemDropsManager::KInstance;
    const std::int32_t coins =
        drops && drops->EnemyDropBase_Gold ? drops->EnemyDropBase_Gold->dropItemNum : 0;
    EventManager::Call(EventDefine::E_UserEventForUploadTapTap_level_dead(
        ReportedChapterIndex(), ReportedLevelIndex(), coins, UploadAttribute()));
}

// -1 stands for "no tables", since 0 could be taken for an index.
std::int32_t RoleBodyShellMain::ReportedChapterIndex() {
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    return tables ? tables->ChapterIndex() : -1;
}

std::int32_t RoleBodyShellMain::ReportedLevelIndex() {
    const SceneGenEnemyStateRunningBase* running = SceneGenEnemyStateRunningBase::Instance();
    return running ? running->iCurrentIndex : -1;
}

// Converting a float outside the target range to an integer is undefined in C++, so every input is
// first brought to a value that int32 can hold.
std::int32_t RoleBodyShellMain::TruncatedInt(float _fValue) {
    // Must come before the clamp: comparisons with NaN are false, so std::clamp would hand it on
    // to the cast.
    if (std::isnan(_fValue)) {
        return 0;
    }
    // The limits are doubles because a double holds both exactly. As a float, 2147483647 rounds up
    // to 2147483648, which no longer fits.
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // Rounds towards zero and saturates: 12.9 gives 12, -3.7 gives -3 and 3e9 gives 2147483647.
    return static_cast<std::int32_t>(std::clamp(std::trunc(static_cast<double>(_fValue)), kMin, kMax));
}

// Builds a new object on each call from the current totals. The attack comes from MCATK and so
// includes the in-level skill rate; defence and HP have no such share.
std::shared_ptr<PublicAttributeForUploadTapTap> RoleBodyShellMain::UploadAttribute() const {
    auto attribute = std::make_shared<PublicAttributeForUploadTapTap>();
    attribute->ATK = TruncatedInt(MCATK());
    attribute->DEF = TruncatedInt(MCDEF());
    attribute->MaxHP = TruncatedInt(MCHP());
    // Without level tables no chapter is unlocked: 0.
    FillUploadWealth(*attribute);
    return attribute;
}

void RoleBodyShellMain::OnHPGMAnnounced(const EventDefine::E_GM_MainPlayerHPEvent& _kEvent) {
    using Choice = EventDefine::E_GM_MainPlayerHPEvent::GM_MAIN_HP_CHOICE;
    switch (_kEvent.kChoice) {
        case Choice::GM_MAIN_HP_CHOICE_LOCK_HP:
            // The pointer form of any_cast yields null on a type mismatch instead of throwing. The
            // type must be exactly bool: an int of 1 takes the error branch.
            if (const bool* lock = std::any_cast<bool>(&_kEvent.kChoiceValue)) {
                bHPLocked = *lock;
            } else {
                engine::Log::Error("GM HP lock without a bool value; the lock stays {}", bHPLocked);
            }
            break;
        case Choice::GM_MAIN_HP_CHOICE_RESET_HP:
            // Adding the full maximum and relying on ChangeHP's cap lands on the maximum from any
            // living value: 30 of 100 becomes 130, then 100. A character at 0 HP is left alone
            // because its death sequence has already begun.
            if (fCurrentHP > 0.0f) {
                ChangeHP(fMaxHP, true, true);
            }
            break;
        case Choice::GM_MAIN_HP_KILL:
            // Goes through ChangeHP rather than setting 0, so death, announcement and shake follow
            // as for a normal hit. A locked HP therefore resists this too.
            if (fCurrentHP > 0.0f) {
                ChangeHP(-fMaxHP, false, true);
            }
            break;
    }
}

// ---- Attribute values -------------------------------------------------------------------------------------
// Each reads the stat sheet's base values and the slots that equipment, training, guns and skills fill;
// a slot nothing fills counts 0.

void RoleBodyShellMain::OnInitValueLogicObjectBase() {
    // Fills the sheet with callables rather than numbers, so each read of a slot computes the
    // value afresh. Without a sheet nothing is bound and the value methods below return 0.
    kValueLogicObjectBase_ = GetComponent<ValueLogicObjectBase>();
    ValueLogicObjectBase* sheet = kValueLogicObjectBase_.Get();
    if (!sheet) {
        engine::Log::Error("{} \"{}\"", kValueLogicMissingText, transform()->Path());
        return;
    }
    // The sheet may outlive the character (a component removed on its own): the slots hold a handle.
    const engine::Ref<RoleBodyShellMain> self(this);
    // Turns a const method without arguments into a slot. The role is resolved again on each call,
    // and the slot reads 0 once it is gone.
    auto bind = [self](float (RoleBodyShellMain::*value)() const) {
        return [self, value] {
            const RoleBodyShellMain* role = self.Get();
            return role ? (role->*value)() : 0.0f;
        };
    };
    // The equipped items' and the training totals, read from the layer above each time (they change
    // in the lobby); nothing while that part of the game is not there.
    auto upward = []<class Link>(std::int32_t (Link::*total)() const) {
        // Link is deduced from the member pointer, so one helper serves both the inventory and the
        // training. Their totals are integers and are converted to the float the slots deal in.
        return [total] {
            const Link* link = UpwardLink<Link>::Get();
            return link ? static_cast<float>((link->*total)()) : 0.0f;
        };
    };
    // These six are inputs: MCATK, MCHP and MCDEF add them to the base values.
    sheet->ATKEQUAdded = upward(&PlayerInventory::TotalEquipedAttack);
    sheet->HPEQUAdded = upward(&PlayerInventory::TotalEquipedHP);
    sheet->DEFEQUAdded = upward(&PlayerInventory::TotalEquipedDefence);
    sheet->ATKTRAAdded = upward(&PlayerTraining::PlayerTotalTraingAttack);
    sheet->HPTRAAdded = upward(&PlayerTraining::PlayerTotalTraingHP);
    sheet->DEFTRAAdded = upward(&PlayerTraining::PlayerTotalTraingDefense);
    // The in-level skills' shares.
    sheet->ATKROGRate = bind(&RoleBodyShellMain::ATKROGRate);
    sheet->ROGRateCRIT = bind(&RoleBodyShellMain::ROGRateCRIT);
    sheet->ROGAddedCRTDMGRate = bind(&RoleBodyShellMain::ROGAddedCRTDMGRate);
    // From here to MWPDMG the slots publish finished results. The methods behind them read only
    // base values and input slots, never the slot they fill; reading that one would recurse
    // without end.
    sheet->MCATK = bind(&RoleBodyShellMain::MCATK);
    sheet->MCHP = bind(&RoleBodyShellMain::MCHP);
    sheet->MCDEF = bind(&RoleBodyShellMain::MCDEF);
    sheet->CRITRate = bind(&RoleBodyShellMain::CRITRate);
    sheet->CRTDMGRate = bind(&RoleBodyShellMain::CRITDMGRate);
    sheet->MWPDMG = bind(&RoleBodyShellMain::MWPDMG);
    // The guns' crit: the current gun and the open assistant guns.
    sheet->EQURateCRIT = bind(&RoleBodyShellMain::EQURateCRIT);
    sheet->EQUAddedCRTDMGRate = bind(&RoleBodyShellMain::EQUAddedCRTDMGRate);
    // Written out by hand because bind takes only methods without an argument.
    sheet->GENDMG = [self](float _fPowRate) {
        const RoleBodyShellMain* role = self.Get();
        return role ? role->GENDMG(_fPowRate) : 0.0f;
    };
}

// A plain sum: base 100, equipment 40 and training 10 give 150.
float RoleBodyShellMain::MCHP() const {
    const ValueLogicObjectBase* sheet = kValueLogicObjectBase();
    return sheet ? sheet->BaseHP + SlotValue(sheet->HPEQUAdded) + SlotValue(sheet->HPTRAAdded) : 0.0f;
}

float RoleBodyShellMain::MCATK() const {
    const ValueLogicObjectBase* sheet = kValueLogicObjectBase();
    if (!sheet) {
        return 0.0f;
    }
    // The flat amounts are added first, so the skill rate raises equipment and training as well as
    // the base: (50 + 20 + 10) × (1 + 0.25) = 100.
    return (sheet->BaseATK + SlotValue(sheet->ATKEQUAdded) + SlotValue(sheet->ATKTRAAdded)) *
           (1.0f + SlotValue(sheet->ATKROGRate));
}

float RoleBodyShellMain::MCDEF() const {
    const ValueLogicObjectBase* sheet = kValueLogicObjectBase();
    return sheet ? sheet->BaseDEF + SlotValue(sheet->DEFEQUAdded) + SlotValue(sheet->DEFTRAAdded) : 0.0f;
}

// The shares add up and are not capped here: 0.05 + 0.1 + 0.2 gives 0.35, and large shares can
// pass 1.
float RoleBodyShellMain::CRITRate() const {
    const ValueLogicObjectBase* sheet = kValueLogicObjectBase();
    return sheet ? sheet->BaseRITRate + SlotValue(sheet->EQURateCRIT) + SlotValue(sheet->ROGRateCRIT) : 0.0f;
}

float RoleBodyShellMain::CRITDMGRate() const {
    const ValueLogicObjectBase* sheet = kValueLogicObjectBase();
    return sheet ? sheet->BaseCRITDMGRate + SlotValue(sheet->EQUAddedCRTDMGRate) +
                       SlotValue(sheet->ROGAddedCRTDMGRate)
                 : 0.0f;
}

// The rate is the part on top of the full attack: 0.5 with an attack of 100 gives 150, and 0 gives
// the attack itself.
float RoleBodyShellMain::GENDMG(float _fPowRate) const {
    return (_fPowRate + 1.0f) * MCATK();
}

float RoleBodyShellMain::MWPDMG() const {
    const ValueLogicObjectBase* sheet = kValueLogicObjectBase();
    // The melee bonus multiplies an attack that already contains the skill rate, so the two
    // compound. An attack of 100, a POWRateDMG of 1.5 and a bonus of 0.2 give 180.
    return sheet ? MCATK() * sheet->POWRateDMG * (1.0f + MainRoleSkillAdditionPro.NearAttackAddPro) : 0.0f;
}
