// Runs an animation controller on an object: parameters (triggers stay set until a transition uses
// them), states with their times, cross-fades, state behaviours and clip events.
#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/reflect/Fields.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

class AnimatorController;
struct AnimatorStateDef;
struct AnimatorTransition;
struct AnimationEventDef;
struct BlendMotion;

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;
    std::string TypeName() const override { return "Animator"; }

    static int StringToHash(std::string_view name);

    // A step that spans more loops of a clip (a tiny clip at a high speed) fires the events of only
    // the last this many, so one step stays bounded.
    static constexpr int kMaxLoopsPerStep = 100;

    // Controller in use; switching (also from inside a state callback) takes effect at the next
    // animation step: parameters start from the new controller's defaults, its default states enter.
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    float Speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    bool ApplyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool v) { applyRootMotion_ = v; }
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Cross-fade in fixed time to a named state, entering it `offsetSeconds` in. Applied at the next
    // animation step (a later request on the same layer wins).
    void CrossFadeInFixedTime(std::string_view state, float duration, int layer = 0, float offsetSeconds = 0);
    // Switches at once (at the next step) to a state at a normalized time.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    bool HasState(int layer, std::string_view state) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // The behaviour instances of the controller in use.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& layer : layers_) {
            for (const auto& state : layer.states) {
                for (const auto& b : state.behaviours) {
                    if (auto* t = dynamic_cast<T*>(b.get())) {
                        out.push_back(t);
                    }
                }
            }
        }
        return out;
    }
    template <class T>
    T* GetBehaviour() const {
        auto all = GetBehaviours<T>();
        return all.empty() ? nullptr : all.front();
    }

    // One animation step (the engine's animation system calls this after Update).
    void Advance(float deltaTime);

    // Content names the controller by its resource path (see ControllerField.h).
    SB_NAMED_FIELDS(Animator, SB_FIELD("controller", controller_) SB_FIELD("speed", speed_)
                                  SB_FIELD("applyRootMotion", applyRootMotion_))

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct StateRuntime {
        std::vector<std::unique_ptr<StateMachineBehaviour>>
            behaviours;  // one instance per animator and state
    };
    struct Pending {
        enum class Kind { None, CrossFade, Play } kind = Kind::None;
        int state = -1;
        float duration = 0;
        float time = 0;  // normalized start time
    };
    struct LayerRuntime {
        int current = -1;
        float currentTime = 0;  // normalized
        int next = -1;
        float nextTime = 0;
        float transitionElapsed = 0;
        float transitionDuration = 0;
        float weight = 1;
        bool entered = false;  // the default state has been entered
        Pending pending;
        std::vector<StateRuntime> states;
    };

    Param* FindParam(std::string_view name, AnimatorParameterType type, const char* op);
    const Param* FindParam(std::string_view name, AnimatorParameterType type, const char* op) const;
    void Rebuild();
    void ResetToDefaults();
    void AdvanceLayer(int layerIndex, float dt);
    bool ConditionsHold(const AnimatorTransition& t, bool consume);
    void StartTransition(int layerIndex, int dest, float duration, float startTime);
    void CompleteTransition(int layerIndex);
    // Where a 1D blend's parameter lies: between motions lower and upper, `t` of the way to upper.
    struct BlendSpot {
        std::size_t lower = 0;
        std::size_t upper = 0;
        float t = 0;
    };
    BlendSpot FindBlendSpot(const std::string& parameter, const std::vector<BlendMotion>& motions) const;
    // The length the motions give at the parameter's value, nested blends included.
    float BlendLength(const std::string& parameter, const std::vector<BlendMotion>& motions) const;
    float StateLength(const AnimatorStateDef& s) const;
    // The motion of a blend whose events fire: the one of the larger weight; none without a blend.
    const BlendMotion* DominantMotion(const std::string& parameter,
                                      const std::vector<BlendMotion>& motions) const;
    float StateSpeed(const AnimatorStateDef& s) const;
    AnimatorStateInfo MakeInfo(int layerIndex, int state, float time) const;
    void CallBehaviours(int layerIndex, int state, int which);
    void FireEvents(const AnimatorStateDef& s, float from, float to);
    void FireEventList(const std::vector<AnimationEventDef>& events, bool loop, float from, float to);

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorController> pendingController_;
    bool controllerChangePending_ = false;
    std::map<std::string, Param, std::less<>> params_;
    std::vector<LayerRuntime> layers_;
    float speed_ = 1.0f;
    bool applyRootMotion_ = false;
    bool advancing_ = false;
    bool resetPending_ = false;  // re-enabled inside its own step: start over after it
};

}  // namespace engine
