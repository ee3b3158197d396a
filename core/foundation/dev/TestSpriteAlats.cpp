/*
 * Each press of space shows the sprite at index, then advances index, wrapping from the last name
 * to the first.
 */
#include "core/foundation/dev/TestSpriteAlats.h"

#include "engine/core/Input.h"

void TestSpriteAlats::Update() {
    if (sprites.empty() || !engine::Input::GetKeyDown(engine::KeyCode::Space)) {
        return;
    }
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        index = 0;
    }
    if (engine::Image* target = image.Get()) {
        target->SetSprite(sprites[static_cast<std::size_t>(index)]);
    }
    index = (index + 1) % static_cast<int>(sprites.size());
}
