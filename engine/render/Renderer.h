// Makes an object visible: a mesh by name (or the shape of its collider) in its materials' colours.
// Headless it still keeps every flag and parameter; the window draws from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Renderer : public Behaviour {
public:
    std::string TypeName() const override { return "Renderer"; }

    // "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", or empty for the collider's shape.
    const std::string& MeshName() const { return mesh_; }
    void SetMeshName(std::string m) { mesh_ = std::move(m); }
    // A mesh built at run time (kept as data; the window does not draw it). Not copied by Instantiate.
    const std::shared_ptr<Mesh>& RuntimeMesh() const { return runtimeMesh_; }
    void SetRuntimeMesh(std::shared_ptr<Mesh> mesh) { runtimeMesh_ = std::move(mesh); }
    // The first material, made this object's own on first use (changes don't reach other objects).
    Material& GetMaterial();
    // Every material slot, each made this object's own on first use ("<name> (Instance)").
    std::vector<std::shared_ptr<Material>>& Materials();
    std::vector<std::shared_ptr<Material>>& SharedMaterials();
    std::shared_ptr<Material> SharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> m);
    bool IsVisible() const { return IsActiveAndEnabled(); }

    // Content gives the first material by name, colour and float parameters; it is made when first
    // asked for.
    SB_NAMED_FIELDS(Renderer,
                    SB_FIELD("mesh", mesh_) SB_FIELD("material", materialName_)
                        SB_FIELD("color", materialColor_) SB_FIELD("materialFloats", materialFloats_))

private:
    void MakeAuthoredMaterial();
    std::shared_ptr<Material> NewAuthoredMaterial() const;
    // Makes the slot this object's own copy unless it is already.
    void OwnSlot(std::size_t slot);

    std::string mesh_;
    std::shared_ptr<Mesh> runtimeMesh_;
    std::string materialName_ = "Default";
    Color materialColor_ = Color::White();
    std::map<std::string, float> materialFloats_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownSlots_;  // per slot: the material is this object's copy
};

// A particle effect: play, stop, clear, playing state, start lifetime and simulation speed.
class ParticleSystem : public Behaviour {
public:
    std::string TypeName() const override { return "ParticleSystem"; }

    void Play(bool withChildren = true);
    // Stops emitting; live particles fade out over their lifetime unless cleared too.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still alive after a stop.
    bool IsAlive() const { return playing_ || aliveFor_ > 0; }

    SB_NAMED_FIELDS(ParticleSystem,
                    SB_FIELD("duration", duration_) SB_FIELD("loop", loop_) SB_FIELD("startLifetime",
                                                                                     startLifetime_)
                        SB_FIELD("simulationSpeed", simulationSpeed_) SB_FIELD("playOnAwake", playOnAwake_)
                            SB_FIELD("startSize", startSize_) SB_FIELD("startColor", startColor_)
                                SB_FIELD("useUnscaledTime", unscaled_))
    bool IsEmitting() const { return playing_; }
    float Time() const { return time_; }

    float Duration() const { return duration_; }
    void SetDuration(float d) { duration_ = d; }
    bool Loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    float StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float s) { startLifetime_ = s; }
    float SimulationSpeed() const { return simulationSpeed_; }
    void SetSimulationSpeed(float s) { simulationSpeed_ = s; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }
    float StartSize() const { return startSize_; }
    void SetStartSize(float s) { startSize_ = s; }
    const Color& StartColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    bool UseUnscaledTime() const { return unscaled_; }
    void SetUseUnscaledTime(bool u) { unscaled_ = u; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    template <class F>
    void ForTree(bool withChildren, F&& f);

    float duration_ = 5.0f;
    bool loop_ = true;
    float startLifetime_ = 5.0f;
    float simulationSpeed_ = 1.0f;
    bool playOnAwake_ = true;
    float startSize_ = 1.0f;
    Color startColor_ = Color::White();
    bool unscaled_ = false;
    bool playing_ = false;
    float time_ = 0;      // seconds since Play
    float aliveFor_ = 0;  // seconds the last particles still live after a stop
};

// A post-processing volume: its blend weight is what game code changes.
class PostProcessVolume : public Behaviour {
public:
    std::string TypeName() const override { return "PostProcessVolume"; }
    float Weight() const { return weight_; }
    void SetWeight(float w) { weight_ = math::Clamp01(w); }
    const std::string& Profile() const { return profile_; }
    void SetProfile(std::string p) { profile_ = std::move(p); }

    SB_NAMED_FIELDS(PostProcessVolume, SB_FIELD("weight", weight_) SB_FIELD("profile", profile_))

private:
    float weight_ = 1.0f;
    std::string profile_;
};

}  // namespace engine
