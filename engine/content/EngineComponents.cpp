/*
 * Enters the engine's own component types in ComponentRegistry. DocumentReader finds them there by
 * name, while DocumentWriter and Instantiate look them up from a live component. All three skip a
 * type that is not registered and log a warning, so RegisterEngineComponents has to run before
 * content is read, written or copied.
 */
#include "engine/anim/AimController.h"
#include "engine/anim/AimSolver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ControllerField.h"
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMaterialPass.h"
#include "engine/render/CameraRenderData.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UiContent.h"

// Gives the enum its JSON spellings. It stands above the Register calls because a specialization
// must be declared before the first use that would instantiate the template.
template <>
struct engine::JsonEnumNames<engine::CameraRenderType> {
    static constexpr std::pair<engine::CameraRenderType, std::string_view> kNames[] = {
        {engine::CameraRenderType::Base, "Base"},
        {engine::CameraRenderType::Overlay, "Overlay"},
    };
};

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<CameraRenderData>();
    ComponentRegistry::Register<CameraMaterialPass>();
    ComponentRegistry::Register<Renderer>();
    ComponentRegistry::Register<SkinnedMeshRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<PostProcessVolume>();
    ComponentRegistry::Register<AudioSource>();
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<SkeletalAnimation2D>();
    ComponentRegistry::Register<AimSolver>();
    ComponentRegistry::Register<AimController>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<CapsuleCollider>();
    ComponentRegistry::Register<Rigidbody>();
    // The UI types are registered by their own function, so a new one does not belong in this
    // list.
    RegisterUiComponents();
}

}  // namespace engine
