// The character's guns: the guns in hand with their back copies, the current gun and the change of the
// main weapon, the assistant guns (open, closed, paused, firing with the current gun) that hang under
// the current gun, the ammunition the guns in hand feed them, and the crit values the guns add.
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/UT_Helper.h"
#include "engine/anim/AimSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/combat/EffectsManager.h"
#include "game/player/RoleBodyShellMain.h"

#include <algorithm>
#include <string>

namespace {

// Stands for "in use" among the assistant guns: opening and closing them is done by switching
// their game objects. Null is accepted and counts as closed, so callers can pass what a list entry
// yields without testing it first.
bool IsOpen(const GunBase* _kGun) {
    return _kGun && _kGun->gameObject()->ActiveSelf();
}

// Resets the local pose only, so the object ends up exactly at its parent's origin and
// orientation. The local scale is left as it was.
void PlaceAtZero(engine::Transform* _kTrans) {
    _kTrans->SetLocalPosition(engine::math::kZero);
    _kTrans->SetLocalRotation(engine::math::kIdentity);
}

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------------------

void RoleBodyShellMain::SetPlayerGunBaseParemeters(GunBase* _kGun) {
    // An entry of MyGunsInHands may be empty, and OnInitShootPartLogic passes all of them through
    // here without a test of its own.
    if (!_kGun) {
        return;
    }
    GunBase::SetActionAndFunForGun(_kGun);
    // The chain search is a static hook on the gun, so it is set once per gun here. The single-gun
    // pause and auto-shoot paths below set the same hook again when they touch an assistant gun.
    _kGun->FunctionSearchChainEnemy = &RoleBodyShellMain::FindBulletTargets;
    _kGun->SIDUser = MyLocalSID();
}

// Builds two parallel lists, the guns in hand and their copies on the back, paired by index. The
// lists, their equal length and the current index must be in place before ShowGuns runs near the
// end, because it reads all three.
void RoleBodyShellMain::OnInitShootPartLogic() {
    MyGunsInHands.clear();
    MyHandRangeBipTrans = UT_Helper::FindFirstRightChildTransByName(transform(), cStrHandRangeBipName);
    if (const engine::Transform* hand = MyHandRangeBipTrans.Get()) {
        for (engine::Transform* child : hand->Children()) {
            // The assistant group can hang under the same hand node. Counted as a gun it would
            // take an index and shift the guns after it away from their back copies.
            if (child->gameObject()->Name() == cStrAssistantGunGroupTransName) {
                continue;
            }
            GunBase* gun = child->gameObject()->GetComponent<GunBase>();
            if (gun) {
                gun->kHosterType = WeaponHosterType::RoleBodyShellMain;
                gun->IAmBigBrother = true;
            }
            // A child without a GunBase still gets an entry, an empty one, so that index i keeps
            // meaning the i-th child on both hand and back. That is why readers of this list test
            // the entry before using it.
            MyGunsInHands.emplace_back(gun);
        }
    } else {
        engine::Log::Error("cStrHandRangeBipName 空");
    }
    MyGunsOnBack.clear();
    if (const engine::Transform* back =
            UT_Helper::FindFirstRightChildTransByName(transform(), cStrBacRangeBipName)) {
        for (engine::Transform* child : back->Children()) {
            MyGunsOnBack.emplace_back(child);
        }
    } else {
        engine::Log::Error("cStrBacRangeBipName 空");
    }
    if (MyGunsInHands.size() != MyGunsOnBack.size()) {
        engine::Log::Error("主角手上的枪数量与背上的不一致 自动调整成一致但是数据可能已经异常");
        // Both lists are cut to the shorter length, since ShowGuns does nothing at all while they
        // differ. With 4 guns in hand and 3 on the back, n is 3 and the fourth gun in hand drops
        // out of the list, so it can no longer be selected.
        const std::size_t n = std::min(MyGunsInHands.size(), MyGunsOnBack.size());
        MyGunsInHands.resize(n);
        MyGunsOnBack.resize(n);
    }
    cAimIkDefaultPos = transform()->Find(cStrAimIkDefaultPosName);
    iCurrentUseGunIndex = 0;
    // If the first entry is empty the ID keeps its earlier value, while the index is 0 in either
    // case.
    if (const GunBase* first = FindGunByIndex(0)) {
        iCurrentUseGunID = first->iGunIniID;
    }
    RegisterGunHandlers();
    for (const engine::Ref<GunBase>& gun : MyGunsInHands) {
        SetPlayerGunBaseParemeters(gun.Get());
    }
    ShowGuns(true, true);
    RefreshIKAimBindStartPos(CurrentGunBindIKTransform());
    StartShoot(false);
}

void RoleBodyShellMain::RegisterGunHandlers() {
    using namespace EventDefine;
    // A weapon level of its own is not part of this game: the level-up is heard and left alone.
    AddRegeistID<E_MainPlayerLevelUpWeapon>([](E_MainPlayerLevelUpWeapon) {});
    // Selecting and changing a weapon are two events with one effect: both go through
    // ChangeMainWeaponDetail, so a change to it alters both.
    AddRegeistID<E_MainPlayerStartSelectWeapon>(
        [this](E_MainPlayerStartSelectWeapon e) { ChangeMainWeaponDetail(e.iWeaponIniID); });
    AddRegeistID<E_MainPlayerChangeMainWeapon>(
        [this](E_MainPlayerChangeMainWeapon e) { ChangeMainWeaponDetail(e.iWeaponIniID); });
}

// Finds or creates the group node, collects its guns, and leaves them closed and paused until an
// ID is activated. It relies on the hand node that OnInitShootPartLogic looked up. The gun list is
// appended to, not cleared, so a second run would enter the same guns twice.
void RoleBodyShellMain::OnInitMyAssistantWeaponGroup() {
    if (!MyAssistantGunGroupRoot) {
        MyAssistantGunGroupRoot =
            UT_Helper::FindFirstRightChildTransByName(transform(), cStrAssistantGunGroupTransName);
    }
    if (!MyAssistantGunGroupRoot) {
        engine::Log::Warning("InitMyAssistantWeaponGroup MyAssistantGunGroupRoot");
        engine::Log::Warning("InitMyAssistantWeaponGroup 自动创建 只为补位 MyAssistantGunGroupRoot");
        if (engine::Transform* hand = MyHandRangeBipTrans.Get()) {
            engine::GameObject* group = engine::GameObject::Create(cStrAssistantGunGroupTransName, hand);
            PlaceAtZero(group->transform());
            MyAssistantGunGroupRoot = group->transform();
        } else {
            engine::Log::Error("CreateMyAssistantWeaponGroupSection #$%^&*()_");
        }
    }
    if (const engine::Transform* group = MyAssistantGunGroupRoot.Get()) {
        for (engine::Transform* child : group->Children()) {
            // Children without a GunBase are skipped here. These guns are found by ID and not by
            // position, so no empty entry is needed to hold an index.
            if (GunBase* gun = child->gameObject()->GetComponent<GunBase>()) {
                SetPlayerGunBaseParemeters(gun);
                PlaceAtZero(child);
                MyAllAssistantGuns.emplace_back(gun);
            }
        }
        // The 0.3 has no effect in this call, because the delay is written only when a gun is
        // being opened. The last argument also pauses the guns.
        OpenCloseMyAssistantGuns(-1, false, 0.3f, true);
        ResumePauseShootMyAssistantGuns(-1, true);
    }
    using namespace EventDefine;
    AddRegeistID<E_ActivateAssistantGuns>([this](E_ActivateAssistantGuns e) {
        // The IDs must be added before the brother guns are refreshed: the refresh works from the
        // list of needed guns and returns early while that list is empty.
        AddNewOpenAssWeapons(e.kNeedActivateAssistantGunIniIDs.get(), true);
        RefreshAssistantGunsAsBBGunsForGunsInHand();
    });
    AddRegeistID<E_ActivateSingleAssistantGun>([this](E_ActivateSingleAssistantGun e) {
        AddNewOpenAssistantWeapon(e.iGunID, true);
        RefreshAssistantGunsAsBBGunsForGunsInHand();
    });
}

// ---- Guns in hand
// ------------------------------------------------------------------------------------------

GunBase* RoleBodyShellMain::FindGunByIndex(int _iIndex) const {
    // The negative test comes first because the cast would turn -1 into a huge unsigned number.
    // Callers use the null result for "no such gun", and an empty entry within range gives null
    // too.
    if (_iIndex < 0 || static_cast<std::size_t>(_iIndex) >= MyGunsInHands.size()) {
        return nullptr;
    }
    return MyGunsInHands[static_cast<std::size_t>(_iIndex)].Get();
}

GunBase* RoleBodyShellMain::CurrentUseGun() const {
    return FindGunByIndex(iCurrentUseGunIndex);
}

// Looks the aim node up on the current gun at each call, so it must be called after the index has
// moved. Without a current gun the result is null, and that null is handed on to the aim solver.
engine::Transform* RoleBodyShellMain::CurrentGunBindIKTransform() const {
    const GunBase* gun = CurrentUseGun();
    return gun ? gun->transform()->Find(cStrIKBindAimTrans) : nullptr;
}

// Returns the first match, so of two guns sharing an ID the one with the lower index is chosen.
// The -1 for "not found" can be passed to CurrentUseGunIndex, which refuses it with a log line.
int RoleBodyShellMain::FindGunIndexByIniID(int _iIniID) const {
    for (std::size_t i = 0; i < MyGunsInHands.size(); ++i) {
        if (const GunBase* gun = MyGunsInHands[i].Get(); gun && gun->iGunIniID == _iIniID) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int RoleBodyShellMain::GetGunsCountByID(int _iIniID) const {
    return static_cast<int>(std::count_if(MyGunsInHands.begin(), MyGunsInHands.end(),
                                          [_iIniID](const auto& g) { return g && g->iGunIniID == _iIniID; }));
}

// Of each pair at most one is visible. For the current index, showing puts the gun in hand and
// hides the back copy, and hiding does the reverse. For the other indices both are switched off.
// With index 1 of 3 and _bShow true, only gun 1 in hand is active.
void RoleBodyShellMain::ShowGuns(bool _bShow, bool _bStopShootIfShowFalse) {
    if (MyGunsInHands.size() != MyGunsOnBack.size()) {
        return;
    }
    for (std::size_t i = 0; i < MyGunsInHands.size(); ++i) {
        GunBase* gun = MyGunsInHands[i].Get();
        engine::Transform* back = MyGunsOnBack[i].Get();
        if (!gun || !back) {
            continue;
        }
        if (static_cast<int>(i) == iCurrentUseGunIndex) {
            gun->gameObject()->SetActive(_bShow);
            if (!_bShow) {
                // Muzzle effects still playing on the gun are handed back at once instead of
                // staying tied to a hidden gun.
                OnHideGun2DoForGun(gun);
            }
            back->gameObject()->SetActive(!_bShow);
            continue;
        }
        gun->gameObject()->SetActive(false);
        back->gameObject()->SetActive(false);
        // The flag concerns the guns that are not current. The current gun keeps its auto-shoot
        // setting even when it is being hidden, so a caller that wants it silent must use
        // StartShoot(false) as well.
        if (_bStopShootIfShowFalse) {
            gun->bAutoShoot = false;
        }
    }
}

// With a current gun this only sets its auto-shoot flag. Without one, a start is ignored, while a
// stop pauses the guns in hand, a different switch that a later StartShoot(true) does not undo.
void RoleBodyShellMain::StartShoot(bool _bStart) {
    if (GunBase* gun = CurrentUseGun()) {
        gun->bAutoShoot = _bStart;
        return;
    }
    if (_bStart) {
        return;
    }
    for (const engine::Ref<GunBase>& gun : MyGunsInHands) {
        if (gun) {
            gun->Paused(true);
        }
    }
}

void RoleBodyShellMain::RefreshIKAimBindStartPos(engine::Transform* _kPos) {
    if (engine::AimSolver* solver = MyAimIK()) {
        solver->SetBone(_kPos);
    }
}

void RoleBodyShellMain::CurrentUseGunIndex(int _iValue) {
    if (_iValue == iCurrentUseGunIndex) {
        return;
    }
    // The target is checked before the index is written, so a bad index or an empty entry leaves
    // the old gun current and shown.
    if (!FindGunByIndex(_iValue)) {
        engine::Log::Error("没有找到目的武器:" + std::to_string(_iValue));
        return;
    }
    // The index is written first because both calls below find the gun through it. In the other
    // order the aim would stay bound to the previous gun.
    iCurrentUseGunIndex = _iValue;
    RefreshIKAimBindStartPos(CurrentGunBindIKTransform());
    ShowGuns(true, true);
}

// Records the ID but does not move the index, so the caller moves the index first, as
// ChangeMainWeaponDetail does. Setting the same ID again skips the aim and display work but still
// reopens the assistant guns.
void RoleBodyShellMain::CurrentUseGunID(int _iValue) {
    if (GetGunsCountByID(_iValue) == 0) {
        engine::Log::Error("没有找到对应ID的枪");
        return;
    }
    if (_iValue != iCurrentUseGunID) {
        iCurrentUseGunID = _iValue;
        RefreshIKAimBindStartPos(CurrentGunBindIKTransform());
        ShowGuns(true, true);
    }
    OpenAllCurrentNeedAssistantWeapons();
}

void RoleBodyShellMain::CurrentWeaponLevel(int _iValue) {
    iLevelOfWeapon = _iValue;
    RefreshIKAimBindStartPos(CurrentGunBindIKTransform());
    ShowGuns(true, true);
}

void RoleBodyShellMain::ChangeMainWeaponDetail(int _iIniID) {
    const int index = FindGunIndexByIniID(_iIniID);
    // An unknown ID gives -1, which differs from a valid index, so both setters are called, log
    // their errors and change nothing. The default assistant guns are still requested afterwards,
    // as they are when the gun is already current.
    if (index != iCurrentUseGunIndex) {
        CurrentUseGunIndex(index);
        CurrentUseGunID(_iIniID);
    }
    ChargeOpenDefaultOpenAssistantGuns();
}

// Matches the gun's muzzle objects with the effects in use by instance ID, and returns the ones
// that match.
void RoleBodyShellMain::OnHideGun2DoForGun(GunBase* _kGun) {
    const EffectsManager* effects = EffectsManager::kInstance;
    if (!_kGun || !effects) {
        return;
    }
    for (const engine::Ref<engine::GameObject>& flash : _kGun->AllGunMuzzelsGB()) {
        if (!flash) {
            continue;
        }
        for (const engine::Ref<EffectsManager::EffectUnit>& unit : effects->MyUsingEffects) {
            if (unit && unit->gameObject()->GetInstanceID() == flash->GetInstanceID()) {
                unit->ReturnSelfAtOnce();
                // One effect unit belongs to one object, so the search can stop here. Leaving the
                // loop at once also means that the list is not walked further if returning the
                // unit alters it.
                break;
            }
        }
    }
}

void RoleBodyShellMain::SetMainWeaponTempDelay(float _fVal) {
    if (GunBase* gun = CurrentUseGun()) {
        gun->TempPauseTimeLen = _fVal;
    }
}

void RoleBodyShellMain::PauseGunsAtChapterEnd() {
    ResumePauseShootMyAssistantGuns(-1, true);
    if (GunBase* gun = CurrentUseGun()) {
        gun->Paused(true);
    }
}

// ---- Assistant guns
// -----------------------------------------------------------------------------------------

GunBase* RoleBodyShellMain::GetPointedAssistantGunByIniID(int _iIniID) const {
    for (const engine::Ref<GunBase>& gun : MyAllAssistantGuns) {
        if (gun && gun->iGunIniID == _iIniID) {
            return gun.Get();
        }
    }
    return nullptr;
}

// The result is a reference to a shared member list that the next call clears and refills, so a
// caller must finish with it or copy it first. A null or empty set gives an empty list.
const RoleBodyShellMain::GunList& RoleBodyShellMain::GetPointedAssistantGunByIniIDHSet(
    const std::unordered_set<int>* _kIDs) {
    kMyAssistantGunsCacheTemp.clear();
    if (!_kIDs || _kIDs->empty()) {
        return kMyAssistantGunsCacheTemp;
    }
    for (const engine::Ref<GunBase>& gun : MyAllAssistantGuns) {
        if (gun && _kIDs->contains(gun->iGunIniID)) {
            kMyAssistantGunsCacheTemp.push_back(gun);
        }
    }
    return kMyAssistantGunsCacheTemp;
}

// An ID of -1 means the whole list, and another value a single gun. The delay is written only when
// a gun really goes from closed to open, so repeating an open call does not hold up a gun that is
// already firing.
void RoleBodyShellMain::OpenCloseMyAssistantGuns(int _iIniID, bool _bOpen, float _fDelaySetShootWhile2Open,
                                                 bool _bKeepPause) {
    const auto apply = [&](GunBase* gun) {
        if (gun->gameObject()->ActiveSelf() != _bOpen) {
            gun->gameObject()->SetActive(_bOpen);
            if (_bOpen) {
                gun->TempPauseTimeLen = _fDelaySetShootWhile2Open;
            }
        }
        if (_bKeepPause) {
            ResumePauseShootForSingleAssistantWeapon(gun, true, 0.5f);
        }
    };
    if (_iIniID != -1) {
        if (GunBase* gun = GetPointedAssistantGunByIniID(_iIniID)) {
            apply(gun);
        } else {
            engine::Log::Error("OpenCloseMyAssistantGuns 找不到:" + std::to_string(_iIniID));
        }
        return;
    }
    for (const engine::Ref<GunBase>& gun : MyAllAssistantGuns) {
        if (gun) {
            apply(gun.Get());
        }
    }
}

void RoleBodyShellMain::OpenCloseSingleAssistantWeapon(GunBase* _kGun, bool _bOpen,
                                                       float _fDelaySetShootWhile2Open) {
    if (!_kGun || _kGun->gameObject()->ActiveSelf() == _bOpen) {
        return;
    }
    _kGun->gameObject()->SetActive(_bOpen);
    if (_bOpen) {
        _kGun->TempPauseTimeLen = _fDelaySetShootWhile2Open;
    }
}

// Acts only on a change of the paused state. That lets the follow loop call it over and over:
// without the early return, each pass would write the delay again and keep pushing the shot back.
void RoleBodyShellMain::ResumePauseShootForSingleAssistantWeapon(GunBase* _kGun, bool _bPaused,
                                                                 float _fDelaySetWhile2False) {
    if (!_kGun || _kGun->Paused() == _bPaused) {
        return;
    }
    _kGun->FunctionSearchChainEnemy = &RoleBodyShellMain::FindBulletTargets;
    _kGun->Paused(_bPaused);
    _kGun->TempPauseTimeLen = _fDelaySetWhile2False;
}

void RoleBodyShellMain::ResumePauseShootMyAssistantGuns(int _iIniID, bool _bPause) {
    if (_iIniID != -1) {
        ResumePauseShootForSingleAssistantWeapon(GetPointedAssistantGunByIniID(_iIniID), _bPause, 0.5f);
        return;
    }
    for (const engine::Ref<GunBase>& gun : MyAllAssistantGuns) {
        ResumePauseShootForSingleAssistantWeapon(gun.Get(), _bPause, 0.5f);
    }
}

void RoleBodyShellMain::SetAutoShootMyAssistantGuns(int _iIniID, bool _bAutoShoot) {
    if (_iIniID != -1) {
        GunBase* gun = GetPointedAssistantGunByIniID(_iIniID);
        if (!gun) {
            engine::Log::Error("SetAutoShootMyAssistantGuns 找不到:" + std::to_string(_iIniID));
            return;
        }
        gun->FunctionSearchChainEnemy = &RoleBodyShellMain::FindBulletTargets;
        gun->bAutoShoot = _bAutoShoot;
        return;
    }
    for (const engine::Ref<GunBase>& gun : MyAllAssistantGuns) {
        SetAutoShootForSingleAssistantWeapon(gun.Get(), _bAutoShoot);
    }
}

void RoleBodyShellMain::SetAutoShootForSingleAssistantWeapon(GunBase* _kGun, bool _bAutoShoot) {
    if (_kGun) {
        _kGun->bAutoShoot = _bAutoShoot;
    }
}

// Turns the activated IDs into guns, in the order they were activated. Callers get a shared list
// that the next call rebuilds, so nothing inside a loop over it may call this function again.
const RoleBodyShellMain::GunList& RoleBodyShellMain::GetCurrentNeedOpenAssistantWeapons() {
    kNeedOpenWeaponCacheTemp.clear();
    for (const int id : CurrentOpenAssistantWeapons) {
        if (GunBase* gun = GetPointedAssistantGunByIniID(id)) {
            kNeedOpenWeaponCacheTemp.emplace_back(gun);
        } else {
            engine::Log::Error("GetCurrentNeedOpenAssistantWeapons $%^&" + std::to_string(id));
        }
    }
    return kNeedOpenWeaponCacheTemp;
}

void RoleBodyShellMain::OpenAllCurrentNeedAssistantWeapons() {
    const GunBase* current = CurrentUseGun();
    if (!current) {
        return;
    }
    OpenCloseMyAssistantGuns(-1, false, 0.3f, true);
    for (const engine::Ref<GunBase>& gun : GetCurrentNeedOpenAssistantWeapons()) {
        OpenCloseSingleAssistantWeapon(gun.Get(), true, 0.3f);
        ResumePauseShootForSingleAssistantWeapon(gun.Get(), current->Paused(), 0.5f);
    }
}

bool RoleBodyShellMain::AddNewOpenAssistantWeapon(int _iID, bool _bRefresh) {
    // A repeated ID is refused, so the list holds no duplicates and a gun is not handled twice
    // when the list is opened. Nothing is activated while there is no current gun.
    if (!CurrentUseGun() || std::find(CurrentOpenAssistantWeapons.begin(), CurrentOpenAssistantWeapons.end(),
                                      _iID) != CurrentOpenAssistantWeapons.end()) {
        return false;
    }
    GunBase* gun = GetPointedAssistantGunByIniID(_iID);
    if (!gun) {
        engine::Log::Error("没有找到需要开启ID的副武器:" + std::to_string(_iID));
        return false;
    }
    gun->kHosterType = WeaponHosterType::RoleBodyShellMain;
    CurrentOpenAssistantWeapons.push_back(_iID);
    if (_bRefresh) {
        OpenAllCurrentNeedAssistantWeapons();
    }
    return true;
}

bool RoleBodyShellMain::AddNewOpenAssWeapons(const std::vector<int>* _kIDs, bool _bNeedRefresh) {
    if (!_kIDs || _kIDs->empty() || !CurrentUseGun()) {
        return false;
    }
    for (const int id : *_kIDs) {
        // Refresh is off for the single guns, so the closing and reopening of the whole group
        // happens once after the loop and not once per ID.
        if (!AddNewOpenAssistantWeapon(id, false)) {
            engine::Log::Error("AddNewOpenAssWeapons @#$%^&*" + std::to_string(id));
        }
    }
    if (_bNeedRefresh) {
        OpenAllCurrentNeedAssistantWeapons();
    }
    // True means that the list was worked through, not that each ID was added: refused IDs are
    // logged on the way and do not change the result.
    return true;
}

void RoleBodyShellMain::ChargeOpenDefaultOpenAssistantGuns() {
    if (bIfOpenDefaultAssistantGuns && !kListAllDefaultOpenAssistantGuns.empty()) {
        AddNewOpenAssWeapons(&kListAllDefaultOpenAssistantGuns, true);
    }
}

void RoleBodyShellMain::SetAllNeedAssistantWeaponShootTempDelay(float _fValue) {
    for (const engine::Ref<GunBase>& gun : GetCurrentNeedOpenAssistantWeapons()) {
        // No null test is needed, since the getter adds a gun only after finding it.
        gun->TempPauseTimeLen = _fValue;
    }
}

void RoleBodyShellMain::RefreshAssistantGunsAsBBGunsForGunsInHand() {
    const GunList& needed = GetCurrentNeedOpenAssistantWeapons();
    if (needed.empty()) {
        return;
    }
    for (const engine::Ref<GunBase>& gun : MyGunsInHands) {
        if (gun) {
            gun->SetMyBortherGuns(needed, true);
        }
    }
}

// Keeps the assistant group under the current gun by polling, so a weapon change is picked up at
// the next interval and not at once. The timer is set back to the full interval before the checks,
// which also limits the error logs to one per interval.
void RoleBodyShellMain::OnLoopSetAssistantGunGroup2MainGunSection() {
    if (!MainPlayerReallyStarted) {
        return;
    }
    fOnLoopSetAssistantGunGroup2MainGunSectionTimer -= ClientApp::TimeDltByTimeScall();
    if (fOnLoopSetAssistantGunGroup2MainGunSectionTimer > 0.0f) {
        return;
    }
    fOnLoopSetAssistantGunGroup2MainGunSectionTimer = kAssistantGroupFollowInterval;
    const GunBase* current = CurrentUseGun();
    if (!current) {
        return;
    }
    engine::Transform* group = MyAssistantGunGroupRoot.Get();
    if (!group) {
        engine::Log::Error("OnLoopSetAssistantGunGroup2MainGunSection 2");
        return;
    }
    if (!group->Parent()) {
        engine::Log::Error("OnLoopSetAssistantGunGroup2MainGunSection 3");
        return;
    }
    // Already under the right gun: only the firing state is copied over, so the assistants start,
    // stop and pause with the main gun. This overrides what was set on them singly in between.
    if (group->Parent() == current->transform()) {
        for (const engine::Ref<GunBase>& gun : GetCurrentNeedOpenAssistantWeapons()) {
            ResumePauseShootForSingleAssistantWeapon(gun.Get(), current->Paused(), 0.5f);
            SetAutoShootForSingleAssistantWeapon(gun.Get(), current->bAutoShoot);
        }
        return;
    }
    // The group has to be moved before its pose is zeroed, as the local pose is measured from the
    // new parent.
    group->SetParent(current->transform(), false);
    PlaceAtZero(group);
    OpenAllCurrentNeedAssistantWeapons();
}

// ---- Crit values
// ---------------------------------------------------------------------------------------------

const RoleBodyShellMain::GunList& RoleBodyShellMain::MyCurrentUsingAssistantGuns() {
    kCurrentUsingAssistantGunsTemp_.clear();
    for (const engine::Ref<GunBase>& gun : MyAllAssistantGuns) {
        if (IsOpen(gun.Get())) {
            kCurrentUsingAssistantGunsTemp_.push_back(gun);
        }
    }
    return kCurrentUsingAssistantGunsTemp_;
}

float RoleBodyShellMain::CurrentUseGun_GunRateCRIT() const {
    const GunBase* gun = CurrentUseGun();
    return gun ? gun->GunRateCRIT : 0.0f;
}

float RoleBodyShellMain::CurrentUseGun_GunRateCRITRate() const {
    const GunBase* gun = CurrentUseGun();
    return gun ? gun->GunRateCRITRate : 0.0f;
}

// The sums read the open guns straight from the list: the attribute slots are asked from const code.
float RoleBodyShellMain::All_GunRateCRIT() const {
    float sum = 0.0f;
    for (const engine::Ref<GunBase>& gun : MyAllAssistantGuns) {
        // Closed guns add nothing, and the current gun is not part of this sum. Open guns with 0.1
        // and 0.2 beside a closed one with 0.5 give 0.3.
        sum += IsOpen(gun.Get()) ? gun->GunRateCRIT : 0.0f;
    }
    return sum;
}

float RoleBodyShellMain::All_GunRateCRITRate() const {
    float sum = 0.0f;
    for (const engine::Ref<GunBase>& gun : MyAllAssistantGuns) {
        sum += IsOpen(gun.Get()) ? gun->GunRateCRITRate : 0.0f;
    }
    return sum;
}
