// Vibration presets by cause, set in the scene; the app object looks them up on E_PhoneShake.
#pragma once

#include "core/data/PublicConst.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

#include <vector>

class PhoneShakeData {
public:
    PublicConst::PHONE_SHAKE_TYPE nAME = PublicConst::PHONE_SHAKE_TYPE::ENEMY_WAS_KILLED;
    bool phoneShakeKey = false;   // vibrate for this cause
    float phoneShakeTime = 0.0f;  // length of the pattern in seconds

    SB_RECORD(PhoneShakeData, nAME, phoneShakeKey, phoneShakeTime)
};

class PhoneShake : public engine::Behaviour {
public:
    // The first one made; cleared when it goes.
    static inline PhoneShake* instance = nullptr;

    // The first preset of that cause, or null.
    const PhoneShakeData* GetPhoneShakeData(PublicConst::PHONE_SHAKE_TYPE type) const;

    std::vector<PhoneShakeData> phoneShakeDatas;

    SB_COMPONENT(PhoneShake, phoneShakeDatas)

protected:
    void Awake() override;
    void OnDestroy() override;
};
