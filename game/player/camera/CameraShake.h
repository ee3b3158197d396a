// The scene's list of camera shake presets, one per shake the game asks for; the follow camera looks a
// preset up by its shake type. The first one made is the instance (a later one does not replace it).
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/camera/ShakeData.h"

#include <string>
#include <vector>

class CameraShake : public engine::Behaviour {
public:
    std::vector<ShakeData> shakeDatas;  // in the order they are looked through
    SB_COMPONENT(CameraShake, shakeDatas)

    std::string TypeName() const override { return "CameraShake"; }

    // The first list made; none before one is made and after it goes.
    static CameraShake* instance() { return sInstance.Get(); }

    // The first preset of that type, or none.
    const ShakeData* GetShakeData(PublicConstTypes::CAMERA_SHAKE_TYPE _eType) const;

protected:
    void Awake() override;

private:
    static inline engine::Ref<CameraShake> sInstance;
};
