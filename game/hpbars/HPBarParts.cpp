/*
 * Gives the bar classes what needs the app object, the template loader or the frame clock, so that
 * they hold only the rules about their owners. The camera and the loaded bar can be null, which
 * callers have to check.
 */
#include "game/hpbars/HPBarParts.h"

#include "core/app/ClientApp.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "game/hpbars/HpSliderGlide.h"

#include <string>

namespace hp_bar_parts {

engine::Camera* SceneMainCamera() {
    const ClientApp* app = ClientApp::kInstance;
    return app ? app->kSceneMainCamera.Get() : nullptr;
}

engine::GameObject* LoadBarObject(std::string_view path, std::string_view ownerTypeName) {
    const engine::GameObject* source = engine::Resources::LoadTemplate(path);
    if (!source) {
        engine::Log::Error("路径资源加载失败：" + std::string(path) + "  " + std::string(ownerTypeName));
        return nullptr;
    }
    engine::GameObject* bar = engine::Instantiate(source);
    bar->SetName(source->Name());
    return bar;
}

bool BeginBarFrame(engine::GameObject& _kBar, bool _bOwnerAtWork, engine::Slider* _kSlider,
                   HpSliderGlide& _kGlide) {
    if (!_bOwnerAtWork) {
        // The check spares a bar that is already off a SetActive call in each frame its owner
        // rests.
        if (_kBar.ActiveSelf()) {
            _kBar.SetActive(false);
        }
        return false;
    }
    if (_kSlider) {
        _kGlide.Step(*_kSlider, engine::Time::DeltaTime());
    }
    // Also true without a slider, since the caller's refresh must still hide the bar of a dead
    // owner.
    return true;
}

}  // namespace hp_bar_parts
