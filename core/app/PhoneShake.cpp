/*
 * Keeps the first component made as the shared one, and finds presets by linear search, so a later
 * duplicate of a cause is never returned.
 */
#include "core/app/PhoneShake.h"

void PhoneShake::Awake() {
    if (!instance) {
        instance = this;
    }
}

void PhoneShake::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

const PhoneShakeData* PhoneShake::GetPhoneShakeData(PublicConst::PHONE_SHAKE_TYPE type) const {
    for (const PhoneShakeData& d : phoneShakeDatas) {
        if (d.nAME == type) {
            return &d;
        }
    }
    return nullptr;
}
