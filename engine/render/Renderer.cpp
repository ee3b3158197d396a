/*
 * Holds the material lookups, the renderer's copy-on-first-use materials and the particle system's
 * clock. In a renderer, materials_ and ownSlots_ run in parallel: the shared accessors hand out
 * slots as they are, while GetMaterial and Materials first swap each slot not yet owned for a
 * private copy. The particle system simulates no particles here; it tracks elapsed time while
 * playing and a countdown after stopping.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

bool Material::HasProperty(std::string_view name) const {
    return floats_.count(name) || vectors_.count(name) || colors_.count(name);
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

Vec4 Material::GetVector(std::string_view name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vec4{0, 0, 0, 0} : it->second;
}

Color Material::GetColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::White() : it->second;
}

std::shared_ptr<Material> Renderer::NewAuthoredMaterial() const {
    auto m = std::make_shared<Material>(materialName_, materialColor_);
    for (const auto& [name, value] : materialFloats_) {
        m->SetFloat(name, value);
    }
    return m;
}

void Renderer::MakeAuthoredMaterial() {
    if (materials_.empty()) {
        materials_.push_back(NewAuthoredMaterial());
    }
}

namespace {
std::shared_ptr<Material> InstanceOf(const Material& m) {
    auto copy = std::make_shared<Material>(m);
    copy->SetName(copy->Name() + " (Instance)");
    return copy;
}
}  // namespace

std::vector<std::shared_ptr<Material>>& Renderer::SharedMaterials() {
    MakeAuthoredMaterial();
    return materials_;
}

std::shared_ptr<Material> Renderer::SharedMaterial() {
    MakeAuthoredMaterial();
    return materials_.front();
}

void Renderer::OwnSlot(std::size_t slot) {
    // Callers can resize the list through the reference SharedMaterials returns, so the flags
    // catch up here; added slots start as not owned.
    ownSlots_.resize(materials_.size(), false);
    if (!ownSlots_[slot] && materials_[slot]) {
        materials_[slot] = InstanceOf(*materials_[slot]);
    }
    ownSlots_[slot] = true;
}

Material& Renderer::GetMaterial() {
    if (materials_.empty()) {
        materials_.push_back(NewAuthoredMaterial());
        // A material made here is held by no one else, so it is marked owned and OwnSlot neither
        // copies nor renames it. One made earlier by SharedMaterial is copied.
        ownSlots_.assign(1, true);
    }
    OwnSlot(0);
    return *materials_.front();
}

std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    GetMaterial();
    for (std::size_t i = 1; i < materials_.size(); ++i) {
        OwnSlot(i);
    }
    return materials_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
    } else {
        materials_.front() = std::move(m);
    }
    ownSlots_.resize(materials_.size(), false);
    // Without this reset, GetMaterial would take the new material for a private copy and let edits
    // reach its other users.
    ownSlots_[0] = false;
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        f(*p);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (!p.playing_) {
            p.playing_ = true;
            p.time_ = 0;
        }
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& p) {
        if (p.playing_) {
            p.playing_ = false;
            // The last particles are born at the stop and live one full lifetime more. Stopping
            // again without clear leaves the countdown running instead of restarting it.
            p.aliveFor_ = clear ? 0.0f : p.startLifetime_;
        } else if (clear) {
            p.aliveFor_ = 0;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        p.aliveFor_ = 0;
        p.time_ = p.playing_ ? 0.0f : p.time_;
    });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) {
        playing_ = true;
        time_ = 0;
    }
}

void ParticleSystem::LateUpdate() {
    float dt = (unscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * simulationSpeed_;
    if (playing_) {
        time_ += dt;
        // With duration 5 and speed 2, a non-looping effect ends after 2.5 seconds of unscaled
        // play; a lifetime of 5 then takes another 2.5 to run out.
        if (!loop_ && time_ >= duration_) {
            playing_ = false;
            aliveFor_ = startLifetime_;
        }
    } else if (aliveFor_ > 0) {
        aliveFor_ -= dt;
    }
}

}  // namespace engine
