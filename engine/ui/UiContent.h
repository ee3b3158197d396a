// Content bindings of the UI components, so panels can be authored as templates. The registry runs this
// with the other engine components on its first lookup; calling it again does nothing.
#pragma once

namespace engine {

void RegisterUiComponents();

}  // namespace engine
