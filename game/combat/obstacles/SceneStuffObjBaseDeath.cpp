// HP changes and the one death of a life: the announcement, the self-bomb, the drop roll and the hide.
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Bounds.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/obstacles/SceneStuffObjBase.h"

#include <utility>

// Adds a change to the HP, flat or as a share of fIniHP: with fIniHP 200, a change of -0.25 with
// _bPer set takes 50. Once the HP is at or below zero any change is ignored, healing included, so
// OnDeath runs once per life. Nothing caps the sum, so healing can lift the HP above fIniHP.
void SceneStuffObjBase::ChangeMyHP(float _fChangeDlt, bool _bPer, bool _bNeedBrokenEffect) {
    if (fCurrentHP_ <= 0.0f) {
        return;
    }
    fCurrentHP_ += _bPer ? fIniHP * _fChangeDlt : _fChangeDlt;
    if (fCurrentHP_ <= 0.0f) {
        OnDeath(_bNeedBrokenEffect);
    }
}

void SceneStuffObjBase::KillMySelf(bool _bNeedBrokenEffect) {
    // The change is flat and one more than the full HP: with fIniHP 100 it is -101, which takes a
    // full obstacle to -1.
    ChangeMyHP(fIniHP < 0.0f ? fIniHP : -(fIniHP + 1.0f), false, _bNeedBrokenEffect);
}

// The HP is already at or below zero here, so a listener or the bomb that hurts this obstacle
// again is turned away by ChangeMyHP and cannot start a second death.
void SceneStuffObjBase::OnDeath(bool _bNeedBrokenEffect) {
    if (bAnnounceEventWhenEnterDeath) {
        EventManager::Call(
            EventDefine::E_StuffObjDestroied(engine::Ref<SceneStuffObjBase>(this), engine::Ref<BaseObject>()));
    }
    BombSelf();
    DropMyItems();
    OnEnterDead(_bNeedBrokenEffect);
}

void SceneStuffObjBase::OnEnterDead(bool _bNeedBrokenEffect) {
    ShowMySelf(false);
    DestroySelf(cfDeathDestroyDelay, false, true);
    if (_bNeedBrokenEffect) {
        PlayDeathEffect();
    }
}

// ---- Self-bomb --------------------------------------------------------------------------------------------

EventDefine::GroupBombUnit SceneStuffObjBase::GenerateSingleBombUnit(const engine::Vec3& _vCentre, int _iIniId,
                                                                     int _iIdDelta, std::any _kSource,
                                                                     float _fDelay) {
    // The id is the base plus the unit's place in the list; GetMyBombIniUnitByIniID takes it apart
    // again.
    return EventDefine::GroupBombUnit(_iIniId + _iIdDelta, _vCentre, std::move(_kSource), _fDelay);
}

const cSceneStuffBombIniUnit* SceneStuffObjBase::GetMyBombIniUnitByIniID(int _iID) const {
    if (bIfBombUnitsCoreSame) {
        return _iID == iBombBaseIniID && !kBombCoreIniUnits.empty() ? kBombCoreIniUnits.front().get() : nullptr;
    }
    // Integer division keeps only ids in the base's own block of ten: with base 120, id 123 passes
    // and gives index 3, while 130 is refused.
    if (_iID / 10 != iBombBaseIniID / 10) {
        return nullptr;
    }
    if (_iID == 0) {
        return kBombCoreIniUnits.empty() ? nullptr : kBombCoreIniUnits.front().get();
    }
    const int index = _iID - iBombBaseIniID;
    if (index < 0 || index >= static_cast<int>(kBombCoreIniUnits.size())) {
        return nullptr;
    }
    return kBombCoreIniUnits[static_cast<std::size_t>(index)].get();
}

void SceneStuffObjBase::BombSelf() {
    if (!bCouldBombSelf || bBombSelfReady) {
        return;
    }
    // Set before the checks below, so an attempt that finds no units or no collider uses up the
    // self-bomb too.
    bBombSelfReady = true;
    const engine::Collider* collider = kCollider_.Get();
    if (kBombCoreIniUnits.empty() || !collider) {
        return;
    }
    std::vector<EventDefine::GroupBombUnit>& units = *kBombUnitsCacheTemp_;
    // The vector is reused; without the clear, units of an earlier blast would go out again.
    units.clear();
    const engine::Vec3 centre = collider->GetBounds().center;
    for (std::size_t i = 0; i < kBombCoreIniUnits.size(); ++i) {
        const cSceneStuffBombIniUnit* unit = kBombCoreIniUnits[i].get();
        // A null entry is skipped but still uses up its index, so the ids of later units keep
        // matching their places in kBombCoreIniUnits.
        if (!unit) {
            continue;
        }
        units.push_back(GenerateSingleBombUnit(centre + unit->kBombDltPostion, iBombBaseIniID,
                                               bIfBombUnitsCoreSame ? 0 : static_cast<int>(i),
                                               std::make_shared<cRunningTimeBombSrcInfo_SceneStuff>(unit->BLKDMG),
                                               unit->kBombDelay));
    }
    if (units.empty()) {
        engine::Log::Warning("没有生成有效的爆炸单元，没有触发爆炸:" + gameObject()->Name());
        return;
    }
    EventManager::Call(EventDefine::E_CreateGroupBomb(kBombUnitsCacheTemp_));
}

// ---- Drops ------------------------------------------------------------------------------------------------

void SceneStuffObjBase::DropMyItems() {
    // Rolled through the level drops manager once it is in.
}
