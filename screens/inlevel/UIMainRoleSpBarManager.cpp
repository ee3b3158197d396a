/*
 * Keeps a row of bars in step with the character's energy through one index. Awake finds the scene
 * objects and subscribes to the events; the scene-loaded event stores the character and builds the
 * row. Update then feeds the bar at currentIndex and moves the index up as bars fill, while
 * spending a block moves it down. When the index equals the number of bars, curentEnergyBar is
 * empty and nothing charges. Energy events are ignored during fever time, when Update also drives
 * the fever material.
 */
#include "screens/inlevel/UIMainRoleSpBarManager.h"

#include "core/data/PublicConst.h"
#include "core/events/EventDefine.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/TransformTweens.h"
#include "game/player/RoleBodyShellMain.h"
#include "screens/inlevel/UIMainRoleSpBar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

using namespace EventDefine;

namespace {
constexpr float kFeverEpsilon = 0.00001f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kShakeStrength = 1.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr float kDefaultMaxSp = 100.0f;

// A null parent or an unknown path gives an empty Ref, so lookups can be chained without a check
// between them.
engine::Ref<engine::GameObject> ChildObject(const engine::Transform* _kParent, const char* _kPath) {
    const engine::Transform* t = _kParent ? _kParent->Find(_kPath) : nullptr;
    return engine::Ref<engine::GameObject>(t ? t->gameObject() : nullptr);
}
}  // namespace

void UIMainRoleSpBarManager::Awake() {
    MCSPList = ChildObject(transform(), "MCSPList");
    SpItem = ChildObject(MCSPList ? MCSPList->transform() : nullptr, "Sp1");
    FeverTime = ChildObject(transform(), "FeverTime");
    if (const engine::GameObject* bg =
            ChildObject(FeverTime ? FeverTime->transform() : nullptr, "FeverTime_Bg").Get()) {
        FeverTimeImage = engine::Ref<engine::Image>(bg->GetComponent<engine::Image>());
    }
    mainRoleEnergyList.clear();
    AddRegeistID<E_UIMainRoleEnergyChangeEvent>([this](E_UIMainRoleEnergyChangeEvent e) {
        OnMainRoleEnergyChange(e.bUsed, e.fSingleBlockUseSP, e.inBulletTime);
    });
    AddRegeistID<E_MainPlayerEnterSceneLoaded>(
        [this](E_MainPlayerEnterSceneLoaded) { OnMainPlayerEnterSceneLoaded(); });
    AddRegeistID<E_MainEnterExitFeverTime>(
        [this](E_MainEnterExitFeverTime e) { OnMainEnterExitFeverTime(e.bEnter); });
    AddRegeistID<E_MainRoleSkillChoose_SPMax_Up>(
        [this](E_MainRoleSkillChoose_SPMax_Up) { OnMainRoleSPMaxUP(); });
}

engine::Material* UIMainRoleSpBarManager::FeverTimeMaterial() const {
    engine::Image* image = FeverTimeImage.Get();
    return image ? &image->GetMaterial() : nullptr;
}

// An index one past the last bar is a normal input here: it gives null, which stands for a row
// with nothing charging.
UIMainRoleSpBar* UIMainRoleSpBarManager::BarAt(int _iIndex) const {
    if (_iIndex < 0 || _iIndex >= static_cast<int>(mainRoleEnergyList.size())) {
        return nullptr;
    }
    return mainRoleEnergyList[static_cast<std::size_t>(_iIndex)].Get();
}

// SpItem must be present, as it is used unchecked; both callers make sure of it first.
UIMainRoleSpBar* UIMainRoleSpBarManager::CloneSpItem(int _iSuffix) {
    engine::GameObject* item = SpItem.Get();
    engine::GameObject* clone = engine::Instantiate(item, item->transform()->Parent());
    clone->SetName(fmt::format("{}_{}", item->Name(), _iSuffix));
    return clone->GetComponent<UIMainRoleSpBar>();
}

void UIMainRoleSpBarManager::InitSpBar() {
    // The shake runs on a bar's transform, so it is ended before the bars are destroyed and the
    // template is cloned.
    StopShake();
    // Bar 0 is the template itself and must survive, since the new row is cloned from it; only the
    // clones are destroyed.
    for (std::size_t i = 1; i < mainRoleEnergyList.size(); ++i) {
        if (UIMainRoleSpBar* bar = mainRoleEnergyList[i].Get()) {
            engine::Destroy(bar->gameObject());
        }
    }
    mainRoleEnergyList.clear();
    curentEnergyBar.Reset();
    UIMainRoleSpBar* first = SpItem ? SpItem->GetComponent<UIMainRoleSpBar>() : nullptr;
    if (!first) {
        engine::Log::Warning("体力条初始化失败，没有初始体力条");
        return;
    }
    first->InitSpBarState();
    mainRoleEnergyList.emplace_back(first);
    SpItem->SetActive(true);
    MCSPList->SetActive(true);
    const float max = PublicConst::kInstance ? PublicConst::kInstance->fMaxSPValForPlayer : kDefaultMaxSp;
    const RoleBodyShellMain* role = mainRole.Get();
    const float block = role ? role->fSingleBlockUseSP : 0.0f;
    // A block of no energy would make the count endless: such a character keeps the one bar.
    const float count = block > 0.0f ? std::floor(max / block) : 1.0f;
    // A maximum of 100 with blocks of 30 gives floor(3.33) = 3 bars. A block larger than the
    // maximum still gives one bar, and the count is capped at 1000.
    const int n = count >= 1.0f ? static_cast<int>(std::min(count, 1000.0f)) : 1;
    for (int a = 1; a < n; ++a) {
        if (UIMainRoleSpBar* bar = CloneSpItem(a)) {
            bar->InitSpBarState();
            mainRoleEnergyList.emplace_back(bar);
        }
    }
    // One past the last bar: the whole row is at rest, and the first spend steps back onto the
    // last bar.
    currentIndex = static_cast<int>(mainRoleEnergyList.size());
    if (FeverTime) {
        FeverTime->SetActive(false);
    }
}

// Stepping past the last bar empties curentEnergyBar, which stops the feeding in Update until a
// block is spent.
void UIMainRoleSpBarManager::AdvanceChargingBar() {
    ++currentIndex;
    curentEnergyBar = engine::Ref<UIMainRoleSpBar>(BarAt(currentIndex));
}

void UIMainRoleSpBarManager::Update() {
    const RoleBodyShellMain* role = mainRole.Get();
    if (!role) {
        return;
    }
    if (UIMainRoleSpBar* bar = curentEnergyBar.Get(); bar && !role->InClodAfterBlockBeforeRSP()) {
        // The blocks below the charging bar are taken off first: with blocks of 30, index 2 and 75
        // energy, the bar gets 75 - 60 = 15 and shows half. The index moves at most one bar per
        // frame.
        bar->OnUpdate(role->CurrentSP - role->fSingleBlockUseSP * static_cast<float>(currentIndex));
        if (bar->EFull) {
            AdvanceChargingBar();
        }
    }
    if (inFeverTime) {
        if (engine::Material* material = FeverTimeMaterial()) {
            // The switch runs from 0 to 1 as the time drains: 2 left of 8 gives about 0.75. The
            // epsilon keeps a zero length from dividing by zero.
            const float left = role->FeverTimeLeftLen / (role->fFeverIniTimeLen + kFeverEpsilon);
            material->SetFloat(cStrFeverSwitch, engine::math::Clamp01(1.0f - left));
        }
    }
}

void UIMainRoleSpBarManager::OnMainRoleEnergyChange(bool _bUsed, float _fSingleBlockUseSP,
                                                    bool _inBulletTime) {
    if (_inBulletTime || inFeverTime) {
        return;
    }
    if (_bUsed) {
        SpendOneBlock(_fSingleBlockUseSP);
    } else {
        ShakeChargingBar();
    }
}

// The charge moves down the row with the index. With three bars of 30 at rest, the first spend
// empties bar 2 and charges it. If a second comes when bar 2 holds 15, bar 1 takes over that 15
// and bar 2 is emptied. At index 0 the index stays put and the same bar is spent again.
void UIMainRoleSpBarManager::SpendOneBlock(float _fSingleBlockUseSP) {
    UIMainRoleSpBar* last = curentEnergyBar.Get();
    currentIndex = std::max(currentIndex - 1, 0);
    UIMainRoleSpBar* next = BarAt(currentIndex);
    curentEnergyBar = engine::Ref<UIMainRoleSpBar>(next);
    if (!next) {
        return;
    }
    // This must come before ChangeCurrentState: it sets the new target, which the copy leaves
    // alone, and the copy then overwrites the charge and the look.
    next->OnEnergyUsed(_fSingleBlockUseSP);
    const bool nextIsLastOfRow = currentIndex == static_cast<int>(mainRoleEnergyList.size()) - 1;
    if (last && last != next && !nextIsLastOfRow && !last->EFull) {
        next->ChangeCurrentState(*last);
        last->SetTheNewInitState(_fSingleBlockUseSP);
    }
}

void UIMainRoleSpBarManager::ShakeChargingBar() {
    UIMainRoleSpBar* bar = curentEnergyBar.Get();
    // A second shake must wait for the running one, whose completion clears the flag.
    if (shaking || !bar) {
        return;
    }
    shaking = true;
    // The callback reaches the manager through a Ref and does nothing when that gives null,
    // instead of relying on a raw pointer.
    const engine::Ref<UIMainRoleSpBarManager> self(this);
    kShake = engine::DOShakeScale(bar->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                                  kShakeRandomness, true)
                 .OnComplete([self] {
                     if (UIMainRoleSpBarManager* manager = self.Get()) {
                         manager->shaking = false;
                     }
                 });
}

void UIMainRoleSpBarManager::StopShake() {
    // Completing puts the bar back at its own scale and clears the flag, so a rebuilt row can shake.
    kShake.Kill(true);
    shaking = false;
}

void UIMainRoleSpBarManager::OnMainPlayerEnterSceneLoaded() {
    // The character is stored first because InitSpBar reads the block size from it.
    mainRole = engine::Ref<RoleBodyShellMain>(RoleBodyShellMain::Current());
    InitSpBar();
}

// The row and the fever bar swap places: exactly one of the two is set active, whichever way the
// event goes.
void UIMainRoleSpBarManager::OnMainEnterExitFeverTime(bool _bEnter) {
    inFeverTime = _bEnter;
    if (engine::Material* material = FeverTimeMaterial()) {
        material->SetFloat(cStrWaveScale, _bEnter ? 0.0f : 1.0f);
    }
    if (MCSPList) {
        MCSPList->SetActive(!_bEnter);
    }
    if (FeverTime) {
        FeverTime->SetActive(_bEnter);
    }
}

void UIMainRoleSpBarManager::OnMainRoleSPMaxUP() {
    if (!SpItem) {
        return;
    }
    // The template is also bar 0 and may be the one shaking, so the shake ends before it is
    // cloned.
    StopShake();
    const int number = static_cast<int>(mainRoleEnergyList.size()) + 1;
    UIMainRoleSpBar* added = CloneSpItem(number);
    if (!added) {
        return;
    }
    mainRoleEnergyList.emplace_back(added);
    added->InitSpBarState();
    currentIndex = static_cast<int>(mainRoleEnergyList.size());
    // Every bar returns to the full look and the index goes past the end, so any charge in
    // progress is dropped from the row until the next spend.
    for (const engine::Ref<UIMainRoleSpBar>& ref : mainRoleEnergyList) {
        if (UIMainRoleSpBar* bar = ref.Get()) {
            bar->InitSpBarState();
        }
    }
    curentEnergyBar.Reset();
}
