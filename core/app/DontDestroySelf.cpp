#include "core/app/DontDestroySelf.h"

#include "engine/core/Engine.h"

SB_REGISTER_COMPONENT(DontDestroySelf);

void DontDestroySelf::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}
