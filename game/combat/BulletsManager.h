// The scene's owner of every live bullet: their pool (by template name), the list of bullets in flight,
// which it steps once per frame (with the bullet-time step while bullet time runs), the removal of all
// bullets now or after a delay (a scene load, a finished level or run, a request), and the searches
// the main character makes among the bullets.
#pragma once

#include "core/foundation/pools/ObjectManagerBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/tween/Tween.h"
#include "game/combat/BulletsBase.h"
#include "game/player/WeaponBase.h"

#include <functional>
#include <string>
#include <vector>

class BulletsManager : public ObjectManagerBase<BulletsBase> {
public:
    engine::Ref<engine::Transform> kBulletGBFatherSection;  // parent of added bullets; none: left in place
    engine::Sequence kMyClearAllUsingSQ;                    // the pending delayed clear

    SB_COMPONENT_DERIVED(BulletsManager, ObjectManagerBase<BulletsBase>, kBulletGBFatherSection)

    ~BulletsManager() override;

    // The scene's bullets manager, or null.
    static BulletsManager* MyInstance();
    engine::Transform* BulletGBFatherSection() const { return kBulletGBFatherSection.Get(); }

    // Lists the bullet and moves it under the bullet section, keeping its world placement.
    bool AddUsingObject(BulletsBase* k) override;
    // Removes every bullet after the delay (at once for 0 or less), replacing a pending removal;
    // nothing without an app object or with no bullet listed.
    void ClearAllUsingBullets(float fDelay);
    void ClearMyClearUsingSQ();

    // A bullet of the named template from the pool, shown; null when there is none, or when the object
    // carries no bullet (it is hidden and destroyed after 2 s).
    BulletsBase* TakeBulletByName(const std::string& kName);
    // Lists a taken bullet; when the list refuses it, logs, sends it away and answers false.
    bool ListTakenBullet(BulletsBase* kBullet);

    // A bullet of the named template at a point, flying that way at the game's time factor, with the
    // hit effect and sound players; the veto may take it back. Null when nothing could be made.
    static BulletsBase* CreateSingleBulletsBase(const std::string& kName, const engine::Vec3& kStart,
                                                const engine::Vec3& kDir,
                                                const std::function<bool(BulletsBase*)>& kVeto);

    // Refills the list with the live bullets fired by guns of owner kind T whose distance from the
    // point (in the ground plane when ignoring height) lies in [min, max]; the count, 0 without a list.
    int FindDistancedAliveBulletsFromTypeT(WeaponHosterType T, std::vector<engine::Ref<BulletsBase>>* kList,
                                           const engine::Vec3& kPoint, float fMax, float fMin,
                                           bool bIgnoreY) const;
    // The first live bullet tagged "BTBullet" inside the box, in list order.
    BulletsBase* GetBulletTimeBulletWhichInBounds(const engine::Bounds& kBounds) const;
    // The first live enemy bullet inside the box.
    BulletsBase* GetAnyUsingBulletInteractsBoundsInFromEnemies(const engine::Bounds& kBounds) const;

    static constexpr const char* kBulletTimeBulletTag = "BTBullet";
    static constexpr const char* kNoManagerText = "!!BulletsManager空~~";

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Listed, live and flying: not gone, not destroying, not in its pool.
    static BulletsBase* Flying(const engine::Ref<BulletsBase>& ref);

    static inline BulletsManager* skInstance = nullptr;
};
