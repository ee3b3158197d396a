/*
 * Keeps layer names in an array indexed by layer number and searches it to turn names back into
 * numbers or mask bits; the static calls go through the current engine's table.
 */
#include "engine/core/Layers.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

void LayerTable::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("layer {} out of range", layer);
        return;
    }
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& LayerTable::Name(int layer) const {
    static const std::string kEmpty;
    return layer >= 0 && layer < kCount ? names_[static_cast<std::size_t>(layer)] : kEmpty;
}

int LayerTable::Find(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 at the start.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

int LayerMask::NameToLayer(std::string_view name) {
    return Engine::Current().Layers().Find(name);
}

std::string LayerMask::LayerToName(int layer) {
    return Engine::Current().Layers().Name(layer);
}

// With the initial names, Default and UI give 1 | 32 = 33.
std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return GetMaskOf(names);
}

}  // namespace engine
