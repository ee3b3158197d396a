/*
 * Hands the owning object to the engine once, in Awake.
 */
#include "core/app/DontDestroySelf.h"

#include "engine/core/Engine.h"

void DontDestroySelf::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}
