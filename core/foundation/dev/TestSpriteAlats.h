// Developer script: the space key steps an image through the sprites of an atlas (its sprite names).
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

class TestSpriteAlats : public engine::Behaviour {
public:
    std::vector<std::string> spriteAlats;  // the atlas, set on the object
    int index = 0;
    engine::Ref<engine::Image> image;  // set on the object
    std::vector<std::string> sprites;

    SB_COMPONENT(TestSpriteAlats, spriteAlats, image)

protected:
    void Awake() override { sprites = spriteAlats; }
    void Update() override;
};
