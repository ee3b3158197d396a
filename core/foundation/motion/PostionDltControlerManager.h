// Every character shell's position curves: one list per world axis and one along free directions. On
// each physics step it sums the change of every working curve; in bullet time the per-axis curves run at
// the reduced amplitude cfPostionChangerDltBy, the free ones at full amplitude.
#pragma once

#include "core/foundation/motion/PostionDltControler.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class PostionDltControlerManager {
public:
    using Controler = std::shared_ptr<PostionDltControlerBase>;

    // Callers add controllers by appending; each list keeps the order they came in.
    std::vector<Controler> AllX;
    std::vector<Controler> AllY;
    std::vector<Controler> AllZ;
    std::vector<Controler> AllFree;
    engine::Vec3 TotalXAddjustment{0.0f};
    engine::Vec3 TotalYAddjustment{0.0f};
    engine::Vec3 TotalZAddjustment{0.0f};
    engine::Vec3 TotalFreeAddjustment{0.0f};

    // The summed change of this step; _kSrcPostion is not used.
    engine::Vec3 OnFixedUpdate(float _fDltTime, float _fCurrentTime, const engine::Vec3& _kSrcPostion);
    // Some controller has started and not expired (paused ones count).
    bool IfExistWorkingPostionCharger(float _fTimeNow) const;

    void RemoveSingleX(std::int32_t _iSID) { RemoveSingle(AllX, _iSID); }
    void RemoveSingleY(std::int32_t _iSID) { RemoveSingle(AllY, _iSID); }
    void RemoveSingleFree(std::int32_t _iSID) { RemoveSingle(AllFree, _iSID); }

    void ClearAllX();
    void ClearAllY();
    void ClearAllZ();
    void ClearAllFree();

    void PauseResumeAllX(bool _bPause) { PauseResume(AllX, _bPause); }
    void PauseResumeAllY(bool _bPause) { PauseResume(AllY, _bPause); }
    void PauseResumeAllZ(bool _bPause) { PauseResume(AllZ, _bPause); }
    void PauseResumeAllFree(bool _bPause) { PauseResume(AllFree, _bPause); }

private:
    float ChargeUpdate(std::vector<Controler>& list, float dt, float t);
    engine::Vec3 ChargeUpdateFree(std::vector<Controler>& list, float dt, float t);
    // Keeps the controllers that have not expired, in order.
    void KeepUnexpired(std::vector<Controler>& list);
    static void RemoveSingle(std::vector<Controler>& list, std::int32_t _iSID);
    static void PauseResume(std::vector<Controler>& list, bool _bPause);

    std::vector<Controler> kCacheTemp;  // the spare list every pass reuses
};
