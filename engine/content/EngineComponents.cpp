#include "engine/anim/AimSolver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ControllerField.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiContent.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Renderer>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<PostProcessVolume>();
    ComponentRegistry::Register<AudioSource>();
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<AimSolver>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<CapsuleCollider>();
    ComponentRegistry::Register<Rigidbody>();
    RegisterUiComponents();
}

}  // namespace engine
