#include "meta/RegisterMetaComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "meta/guide/UIStoryPad.h"

void RegisterMetaComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIStoryPad>();
}
