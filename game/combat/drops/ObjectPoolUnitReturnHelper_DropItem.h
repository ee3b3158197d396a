// The pooled item on the ground: shows one of the detail models every clone carries, scatters from
// the drop point, is pulled toward the character once close enough and announces its pickup when it
// comes within reach; it goes home when picked up or when its life of game time runs out.
#pragma once

#include "core/foundation/pools/ObjectPoolUnitReturnHelper.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/combat/drops/cDroppedItemRunTimeIniInfoUnit.h"
#include "game/combat/drops/cRunningTimeDroppedMovingUnitInfo.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class RoleBodyShellMain;

class ObjectPoolUnitReturnHelper_DropItem : public ObjectPoolUnitReturnHelper {
public:
    static constexpr const char* cStrRootDetail = "RootOfDetails";

    // Detail name -> radius of its capsule, shared by every item.
    static inline std::map<std::string, float> skDicDroppedItemColliderR;

    SB_COMPONENT_EMPTY(ObjectPoolUnitReturnHelper_DropItem)

    void OnFirstCreateByPoolNeed2Do(ReturnBackAction kAction, int iSIDSrcObj) override;
    void OnBeforeReturn() override;
    bool OnUpdate(float fDltRealUseTime) override;

    // Keeps the record and shows its detail.
    void Init2Use(const std::shared_ptr<cDroppedItemRunTimeIniInfoUnit>& _kRecord);
    // Starts the scatter from where the item stands.
    void ActivateMyMovement(const std::vector<std::shared_ptr<cRunningTimeDroppedMovingUnitInfo>>& _kSteps);
    bool InAttractedRangeFromMainPlayer() const;
    bool InPickedRangeFromMainPlayer() const;
    float AttractedByMainPlayerRAdditional() const;
    void ShowSingleDetail(const std::string& _kName);
    engine::Transform* FindSingleDetail(const std::string& _kName) const;
    void ShowOffAllDetails();
    void SetMyHangEffectObj(engine::GameObject* _kObj);
    void SetPickedEffect(const std::string& _kSound, const std::string& _kEffect);
    void PlayPickEffect();
    void ClearMyMovmentSeq();

    // Finds "RootOfDetails" and hides every detail (the template and each clone when first made).
    void FindRootAndHideDetails();

    const std::shared_ptr<cDroppedItemRunTimeIniInfoUnit>& kRunningTimeIniInfo() const {
        return kRunningTimeIniInfo_;
    }
    float fROfThisDroppedItem() const { return fROfThisDroppedItem_; }
    engine::Transform* kCurrentDroppedItemDetail() const { return kCurrentDroppedItemDetail_.Get(); }
    engine::Transform* kRootOfDetails() const { return kRootOfDetails_.Get(); }
    bool AlreadyInAttractedByMainPlayerStatus() const { return AlreadyInAttractedByMainPlayerStatus_; }
    engine::GameObject* kHangEffectObj() const { return kHangEffectObj_.Get(); }
    const std::string& kPickedSoundEffect() const { return kPickedSoundEffect_; }
    const std::string& kPickedEffect() const { return kPickedEffect_; }
    bool MovementRunning() const;

private:
    // True when it was picked up this tick.
    bool OnMoveAndPick(float _fDlt);
    void ReleaseHangEffect();
    float MagnetRange(const RoleBodyShellMain& _kHero) const;
    float PickRange() const;

    std::shared_ptr<cDroppedItemRunTimeIniInfoUnit> kRunningTimeIniInfo_;
    float fROfThisDroppedItem_ = 0.0f;
    engine::Ref<engine::Transform> kCurrentDroppedItemDetail_;
    engine::Ref<engine::Transform> kRootOfDetails_;
    engine::Sequence MyMovmentSeqence;
    bool AlreadyInAttractedByMainPlayerStatus_ = false;
    engine::Ref<engine::GameObject> kHangEffectObj_;
    int iHangEffectRebornTimes_ = 0;  // the hang effect's use it was handed over in
    std::string kPickedSoundEffect_;
    std::string kPickedEffect_;
};
