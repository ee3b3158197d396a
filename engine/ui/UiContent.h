// Content bindings of the UI components, so panels can be authored as templates. Call once before
// content that holds UI components is read (RegisterUiComponents is idempotent).
#pragma once

namespace engine {

void RegisterUiComponents();

}  // namespace engine
