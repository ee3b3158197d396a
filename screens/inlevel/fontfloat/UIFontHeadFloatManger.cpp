/*
 * Routes damage events to pooled number objects and back. Each handler ends in
 * GenerateNewFontFloat, which gets a unit through TakeUnitFor, hands it the damage and target and
 * lists it in kUsingFontFloat; Update ticks that list, and RecoverFinished sends finished units
 * back to kPoolFontFloat. A unit is thus idle in its kind's pool or in flight in the list, and
 * ReturnFontFloatUnit is the way back. Start has to fill the pools and template maps first: until
 * then a hit finds neither a unit nor a template, logs an error and shows nothing.
 */
#include "screens/inlevel/fontfloat/UIFontHeadFloatManger.h"

#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"
#include "game/enemies/EnemyRoleBase.h"
#include "screens/inlevel/fontfloat/UIFontFloatControlUnit.h"

#include <fmt/format.h>
#include <algorithm>

using namespace EventDefine;

namespace {
using Unit = UIFontFloatControlUnit;
}  // namespace

void UIFontHeadFloatManger::Awake() {
    UISystemBase::Awake();
    kInstance = this;
    // The target reference may resolve to null here; TakeUnitFor deals with that. The pointer's
    // type picks the enemy or the obstacle overload.
    AddRegeistID<E_EnemyRoleTakeDamageDisplayEvent>([this](E_EnemyRoleTakeDamageDisplayEvent e) {
        GenerateNewFontFloat(e.kFontFloatKind, e.damage, e.enemy.Get());
    });
    AddRegeistID<E_StuffBaseTakeDamageDisplayEvent>([this](E_StuffBaseTakeDamageDisplayEvent e) {
        GenerateNewFontFloat(e.kFontFloatKind, e.damage, e.StuffObjBase.Get());
    });
}

void UIFontHeadFloatManger::OnDestroy() {
    // Only the registered instance clears the pointer, so if another panel has run Awake since,
    // its registration stays.
    if (kInstance == this) {
        kInstance = nullptr;
    }
    UISystemBase::OnDestroy();
}

void UIFontHeadFloatManger::OnDisable() {
    UISystemBase::OnDisable();
    // ReturnFontFloatUnit touches only the pools, so the list can be walked here;
    // RecoveryFontFloat would erase from it mid-loop. The clear afterwards also drops references
    // whose unit is gone.
    for (const engine::Ref<Unit>& ref : kUsingFontFloat) {
        if (Unit* unit = ref.Get()) {
            ReturnFontFloatUnit(unit->kFontFloatKind, unit);
        }
    }
    kUsingFontFloat.clear();
}

void UIFontHeadFloatManger::Start() {
    UISystemBase::Start();
    SendDeviceMassages();
    FillPools();
}

void UIFontHeadFloatManger::SendDeviceMassages() {
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    engine::CanvasScaler* scaler = MyCanvasScaler();
    if (!scaler) {
        EventManager::Call(E_DeviceMassageInfo(fmt::format("屏幕大小：{}  {}", width, height)));
        return;
    }
    const engine::Vec2 authored = scaler->ReferenceResolution();
    EventManager::Call(E_DeviceMassageInfo(
        fmt::format("屏幕大小：{}  {}  伤害显示画布大小：{}  {}", width, height, authored.x, authored.y)));
    const ClientApp* app = ClientApp::kInstance;
    // Both sides must be positive to replace the canvas resolution; otherwise it stays as authored
    // and the second message repeats the same size.
    if (app && app->InitScreenSize.x > 0.0f && app->InitScreenSize.y > 0.0f) {
        scaler->SetReferenceResolution(app->InitScreenSize);
    }
    const engine::Vec2 now = scaler->ReferenceResolution();
    EventManager::Call(E_DeviceMassageInfo(
        fmt::format("屏幕大小：{}  {}  再次设置伤害显示画布大小：{}  {}", width, height, now.x, now.y)));
}

// Makes fontFloatPoolInitialCount clones of each template, so three templates at the default of 5
// give 15 hidden objects. If the folder yields nothing, the maps stay empty and every later hit
// logs its own error.
void UIFontHeadFloatManger::FillPools() {
    const std::vector<engine::GameObject*> templates = engine::Resources::LoadAllTemplates(kFontFloatFolder);
    if (templates.empty()) {
        engine::Log::Error("伤害显示资源加载失败");
        return;
    }
    for (engine::GameObject* source : templates) {
        for (int i = 0; i < fontFloatPoolInitialCount; ++i) {
            engine::GameObject* made = engine::Instantiate(source, transform(), false);
            made->SetName(source->Name());
            Unit* unit = made->GetComponent<Unit>();
            // The kind comes from the component, not from the template's name. A clone without the
            // component is hidden below but enters no pool.
            if (unit) {
                const FONT_FLOAT_KIND kind = unit->kFontFloatKind;
                // try_emplace keeps the first entry, so the later clones of the same template
                // change nothing here. If two templates shared a kind, both would be pooled but
                // only the first would be cloned later.
                kFontFloatPrefabs.try_emplace(kind, source);
                kPoolFontFloat[kind].emplace_back(unit);
                prefabsNames.try_emplace(kind, source->Name());
            }
            made->SetActive(false);
        }
    }
}

const char* UIFontHeadFloatManger::KindName(FONT_FLOAT_KIND _kKind) {
    switch (_kKind) {
        case FONT_FLOAT_KIND::FONT_FLOAT_KIND_DEFAULT:
            return "FONT_FLOAT_KIND_DEFAULT";
        case FONT_FLOAT_KIND::FONT_FLOAT_KIND_NORMAL:
            return "FONT_FLOAT_KIND_NORMAL";
        case FONT_FLOAT_KIND::FONT_FLOAT_KIND_CRIT:
            return "FONT_FLOAT_KIND_CRIT";
    }
    return "?";
}

UIFontFloatControlUnit* UIFontHeadFloatManger::GetEmptyFontFloatUnit(FONT_FLOAT_KIND _kKind) {
    if (auto queue = kPoolFontFloat.find(_kKind); queue != kPoolFontFloat.end()) {
        // Dead references are dropped on the way: with two destroyed units in front of a live one,
        // all three leave the queue and the third is shown and returned.
        while (!queue->second.empty()) {
            Unit* unit = queue->second.front().Get();
            queue->second.erase(queue->second.begin());
            if (unit) {
                unit->gameObject()->SetActive(true);
                return unit;
            }
        }
    }
    // The pool has run dry, so it grows by one. The clone is not queued now; it joins the pool
    // when it is first returned.
    const auto prefab = kFontFloatPrefabs.find(_kKind);
    const engine::GameObject* source = prefab != kFontFloatPrefabs.end() ? prefab->second.Get() : nullptr;
    if (!source) {
        engine::Log::Error(std::string("没有找到当前伤害显示资源文件：") + KindName(_kKind));
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(source, transform(), false);
    made->SetName(prefabsNames[_kKind]);
    made->SetActive(true);
    return made->GetComponent<Unit>();
}

// Hides the unit and queues it at the back. Nothing here looks for duplicates, so a unit must be
// returned once per take: queued twice, it would be handed to two hits.
void UIFontHeadFloatManger::ReturnFontFloatUnit(FONT_FLOAT_KIND _kKind, UIFontFloatControlUnit* _kUnit) {
    if (!_kUnit) {
        return;
    }
    _kUnit->gameObject()->SetActive(false);
    kPoolFontFloat[_kKind].emplace_back(_kUnit);
}

// Takes the unit out of flight before pooling it, so that Update no longer ticks an idle unit. A
// unit that isn't in the list is simply pooled.
void UIFontHeadFloatManger::RecoveryFontFloat(FONT_FLOAT_KIND _kKind, UIFontFloatControlUnit* _kUnit) {
    const auto at = std::find_if(kUsingFontFloat.begin(), kUsingFontFloat.end(),
                                 [_kUnit](const engine::Ref<Unit>& ref) { return ref.Get() == _kUnit; });
    if (at != kUsingFontFloat.end()) {
        kUsingFontFloat.erase(at);
    }
    ReturnFontFloatUnit(_kKind, _kUnit);
}

UIFontFloatControlUnit* UIFontHeadFloatManger::TakeUnitFor(FONT_FLOAT_KIND _kKind, bool _bTargetThere) {
    // A closed panel gets no Update, so a number started now would hang unfinished until the next
    // opening.
    if (!gameObject()->ActiveInHierarchy()) {
        return nullptr;
    }
    Unit* unit = GetEmptyFontFloatUnit(_kKind);
    if (unit && !_bTargetThere) {
        ReturnFontFloatUnit(_kKind, unit);
        return nullptr;
    }
    return unit;
}

void UIFontHeadFloatManger::GenerateNewFontFloat(FONT_FLOAT_KIND _kKind, int _iDamage,
                                                 EnemyRoleBase* _kEnemy) {
    if (Unit* unit = TakeUnitFor(_kKind, _kEnemy != nullptr)) {
        unit->EnemyTakeDamageDisPlay(_iDamage, _kEnemy, Unit::TakeDamageObject::Enemy);
        kUsingFontFloat.emplace_back(unit);
        // An enemy's number goes in front of all its siblings in the order, the newest first.
        unit->transform()->SetAsFirstSibling();
    }
}

void UIFontHeadFloatManger::GenerateNewFontFloat(FONT_FLOAT_KIND _kKind, int _iDamage,
                                                 SceneStuffObjBase* _kStuff) {
    if (Unit* unit = TakeUnitFor(_kKind, _kStuff != nullptr)) {
        unit->StuffTakeDamageDisPlay(_iDamage, _kStuff, Unit::TakeDamageObject::Stuff);
        kUsingFontFloat.emplace_back(unit);
        // For an obstacle the sibling order is rebuilt from the list instead: with three numbers
        // in flight the oldest gets index 0 and the new one index 2. Dead references are skipped.
        for (std::size_t i = 0; i < kUsingFontFloat.size(); ++i) {
            if (Unit* flying = kUsingFontFloat[i].Get()) {
                flying->transform()->SetSiblingIndex(static_cast<int>(i));
            }
        }
    }
}

void UIFontHeadFloatManger::Update() {
    // Every unit is ticked before any is recovered, so the removals can't make this walk skip one.
    for (std::size_t i = 0; i < kUsingFontFloat.size(); ++i) {
        if (Unit* unit = kUsingFontFloat[i].Get()) {
            unit->OnUpdate();
        }
    }
    RecoverFinished();
}

void UIFontHeadFloatManger::RecoverFinished() {
    std::size_t i = 0;
    // The index advances only past a unit that stays, because an erase shifts the next one into
    // its place. With A finished, B flying and C finished, A goes, B is kept at 0, then C goes
    // from 1. RecoveryFontFloat does the erasing for finished units, so the loop always moves on.
    while (i < kUsingFontFloat.size()) {
        Unit* unit = kUsingFontFloat[i].Get();
        if (!unit) {
            kUsingFontFloat.erase(kUsingFontFloat.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (unit->PopFinished()) {
            RecoveryFontFloat(unit->kFontFloatKind, unit);
        } else {
            ++i;
        }
    }
}
