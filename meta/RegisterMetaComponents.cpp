/*
 * Hands the component types of the lobby progression to the engine's registry, one call per type.
 * The headers are included because each type is passed as a template argument and must be known
 * here.
 */
#include "meta/RegisterMetaComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "meta/analytics/TapTapSDKHoster.h"
#include "meta/economy/GamePhy_PowerSystem.h"
#include "meta/firstpass/GameFristPassManager.h"
#include "meta/guide/BeginnerGuideSystem.h"
#include "meta/guide/BeginnerStepFinishHelper.h"
#include "meta/guide/UIStoryPad.h"
#include "meta/items/ItemLogic.h"
#include "meta/redpoint/RedPointSystem.h"
#include "meta/redpoint/UISingleRedPoint.h"
#include "meta/training/GameTrainingSystemManager.h"
#include "meta/work/GameWorkManager.h"

// Run this before loading content that names one of these types. A new component of this folder
// needs its include above and its own line here.
void RegisterMetaComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIStoryPad>();
    ComponentRegistry::Register<GamePhy_PowerSystem>();
    ComponentRegistry::Register<TapTapSDKHoster>();
    ComponentRegistry::Register<BeginnerGuideSystem>();
    ComponentRegistry::Register<BeginnerStepFinishHelper>();
    ComponentRegistry::Register<ItemLogic>();
    // The idle work jobs of the lobby.
    ComponentRegistry::Register<GameWorkManager>();
    ComponentRegistry::Register<GameTrainingSystemManager>();
    ComponentRegistry::Register<RedPointSystem>();
    ComponentRegistry::Register<UISingleRedPoint>();
    ComponentRegistry::Register<GameFristPassManager>();
}
