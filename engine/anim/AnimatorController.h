// An animation controller as data: parameters, layers of states and transitions, clip events and the
// state behaviours attached to states by type name. Loaded from JSON; shared read-only by animators.
#pragma once

#include "engine/anim/Animator.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Clip lengths read from a controller are raised to this (seconds): a looping clip fires its events
// once per loop, and a step must stay bounded.
inline constexpr float kMinClipLength = 0.001f;

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;  // Equals and NotEqual compare it as an int
};

struct AnimatorTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;      // normalized; below 1 it repeats every loop
    bool fixedDuration = true;  // duration in seconds, else a fraction of the source length
    float duration = 0.0f;
    float offset = 0.0f;               // normalized start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimationEventDef {
    float time = 0;   // normalized time in the clip
    Message message;  // the method called and its argument
};

// One motion of a 1D blend: a clip, or a blend of its own by another parameter (then its length is the
// nested blend's).
struct BlendMotion {
    float threshold = 0;
    float length = 1;
    std::vector<AnimationEventDef> events;  // fired only while this motion dominates; sorted by time
    std::string blendParameter;             // a nested blend, when set with motions
    std::vector<BlendMotion> blend;         // sorted by threshold
    bool IsBlend() const { return !blend.empty() && !blendParameter.empty(); }
};

struct StateBehaviourDef {
    std::string type;
    std::shared_ptr<const nlohmann::json> fields;  // set on the new instance, when given
};

struct AnimatorStateDef {
    std::string name;
    int hash = 0;
    float length = 1.0f;  // clip length in seconds
    float speed = 1.0f;
    std::string speedParameter;  // multiplies speed when set
    bool loop = false;
    std::string blendParameter;             // 1D blend: the clip length follows the parameter
    std::vector<BlendMotion> blend;         // sorted by threshold
    std::vector<AnimationEventDef> events;  // the state's own, fired whatever the blend; sorted by time
    std::vector<StateBehaviourDef> behaviours;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayerDef {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int FindState(std::string_view name) const;
};

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;
    int defaultInt = 0;  // Int parameters: the exact default
};

class AnimatorController {
public:
    // Reads a controller document; errors are logged with `source` and the JSON path, and what can
    // be read is kept. Returns null when the document is not a controller at all.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, const std::string& name,
                                                        const std::string& source);
    // Loads "<assets>/Resources/<path>.json" once per engine and keeps it (AnimatorControllerCache).
    static std::shared_ptr<const AnimatorController> Load(const std::string& resourcePath);

    const std::string& Name() const { return name_; }
    // The resource path it was loaded from; empty for one built in code.
    const std::string& ResourcePath() const { return resourcePath_; }
    void SetName(std::string n) { name_ = std::move(n); }
    // A unique identity of this controller in the run.
    int Id() const { return id_; }
    const std::vector<AnimatorParameterDef>& Parameters() const { return parameters_; }
    const std::vector<AnimatorLayerDef>& Layers() const { return layers_; }

    std::vector<AnimatorParameterDef> parameters_;
    std::vector<AnimatorLayerDef> layers_;

    AnimatorController();

private:
    std::string name_;
    std::string resourcePath_;
    int id_;
};

}  // namespace engine
