// Keeps each click of the joystick for a short while (PublicConst::fClickCacheValidTimeLen of real
// time), so that the melee attack can take a click made a little before the character was ready. Taking
// one empties the whole cache; units past their life are dropped every frame.
#pragma once

#include "core/data/PublicConst.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

class InputCache : public EventIDDestroierAndRecorder {
public:
    // One cached input, stamped with the real time it came.
    class cCacheUnit {
    public:
        virtual ~cCacheUnit() = default;

        PublicConst::INPUT_CAHCE_TYPE kType = PublicConst::INPUT_CAHCE_TYPE::INPUT_CAHCE_TYPE_DEFAULT;
        engine::Vec2 kCacheData{0, 0};  // a click's screen position
        float fTimeStamp = -1;
        bool bValid = true;

        // Still marked valid and not past its type's life at `_fNow`.
        virtual bool IfValid(float _fNow) const;
        virtual void SetSelf2InValid() { bValid = false; }

        // The clicks' life for type 0, none for any other value.
        static float GetValidTimeLenByType(PublicConst::INPUT_CAHCE_TYPE _kType);
    };
    using CacheUnitPtr = std::shared_ptr<cCacheUnit>;

    SB_COMPONENT_EMPTY(InputCache)

    // The cache of the running game; none before one is created and after it goes.
    static inline InputCache* kInstance = nullptr;

    // The nearest valid unit of that type to now (with _bTimeLenLong the farthest); once one is found the
    // whole cache is emptied. None, and the cache untouched, when no unit of the type is valid.
    CacheUnitPtr GetValidCachUnit(PublicConst::INPUT_CAHCE_TYPE _kType, bool _bTimeLenLong);
    // The farthest unit of that type valid at `_fTime`; the cache is emptied whether one is found or not.
    CacheUnitPtr GetValidCachUnitEarly(PublicConst::INPUT_CAHCE_TYPE _kType, float _fTime);
    // As GetValidCachUnit taking the nearest, with validity and distance measured at `_fTime`.
    CacheUnitPtr GetValidCachUnitlate(PublicConst::INPUT_CAHCE_TYPE _kType, float _fTime);

    void OnJoyClicked(EventDefine::E_JoyClicked _kEvent);

    const std::vector<CacheUnitPtr>& AllCacheUnits() const { return kAllCacheUnit; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The valid unit of the type at `_fTime` nearest to it (farthest with `_bFarthest`); a tie goes to
    // the later one in the list.
    CacheUnitPtr PickValid(PublicConst::INPUT_CAHCE_TYPE _kType, float _fTime, bool _bFarthest) const;

    std::vector<CacheUnitPtr> kAllCacheUnit;
    std::vector<CacheUnitPtr> kAllCacheUnitTemp;  // the frame's pruning builds here, then swaps
};
