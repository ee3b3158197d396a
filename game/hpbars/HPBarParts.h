// What every world HP bar shares that does not depend on its owner's type: the scene's main camera the
// bars face, and the loading of a bar object from its template path.
#pragma once

#include <string_view>

namespace engine {
class Camera;
class GameObject;
class Slider;
}  // namespace engine
class HpSliderGlide;

namespace hp_bar_parts {

// The main camera of the scene the app object knows; null without app object or camera.
engine::Camera* SceneMainCamera();

// One instance of the template at `path`, named like the template; null (with the error naming the path
// and the owner type) when there is no such template.
engine::GameObject* LoadBarObject(std::string_view path, std::string_view ownerTypeName);

// The start of a bar's frame: a bar whose owner is gone or resting in its pool hides and stops (false);
// otherwise its glide moves on by the frame step (true).
bool BeginBarFrame(engine::GameObject& _kBar, bool _bOwnerAtWork, engine::Slider* _kSlider,
                   HpSliderGlide& _kGlide);

}  // namespace hp_bar_parts
