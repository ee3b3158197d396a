/*
 * Runs layered state machines driven by named parameters. Play and CrossFadeInFixedTime only leave
 * a request on a layer; the next Advance takes it up, moves the clip times, sends their events,
 * calls the state behaviours and then looks for a transition. Rebuild shapes the parameters and
 * layers after the controller, so a layer or state index means the same in both. Behaviours may
 * call back into the animator in the middle of a step, so a controller switch or a reset asked for
 * then is put off until the layers are no longer in use.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Tells CallBehaviours which callback to make; kExit is handled by its default branch.
enum Which { kEnter, kUpdate, kExit };

// The int shadow of a parameter; Int parameters keep their exact default.
int IntDefault(const AnimatorParameterDef& p) {
    // Taken from the int field because a float can't hold every int: 16777217 would come back as
    // 16777216.
    if (p.type == AnimatorParameterType::Int) {
        return p.defaultInt;
    }
    // Converting a float outside int range is undefined, so such a default becomes 0. Within range
    // the fraction is dropped: 2.7 gives 2.
    return math::FitsInt(p.defaultValue) ? static_cast<int>(p.defaultValue) : 0;
}

// Equals and NotEqual: the threshold truncated to a whole number, compared without an int conversion
// that a threshold out of int range would make undefined.
bool EqualsAsInt(int value, float threshold) {
    // A threshold of 2.9 matches the value 2, and -0.5 matches 0. A double holds any int exactly,
    // so nothing is lost on the left side.
    return static_cast<double>(value) == std::trunc(static_cast<double>(threshold));
}
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
    // FNV-1a, folded to an int: stable across runs.
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended, which would change
    // the hash. The multiplication wraps around at 32 bits, as the hash requires.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::Awake() {
    // If SetController has already built the layers, building again would throw away their
    // behaviours and state.
    if (controller_ && layers_.empty()) {
        Rebuild();
    }
}

void Animator::OnEnable() {
    // Coming back from inactive starts over from the default states.
    if (advancing_) {
        // AdvanceLayer is working on the layers at this moment, so Advance does the reset when its
        // loop is over.
        resetPending_ = true;
    } else {
        ResetToDefaults();
    }
    AnimationSystem::Get().Add(this);
}

// Only stops the stepping. States and parameters stay readable until OnEnable resets them.
void Animator::OnDisable() {
    AnimationSystem::Get().Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // During a step AdvanceLayer holds references into the controller and the layers, which
    // Rebuild would destroy. If several switches come in one step the last one counts. The
    // separate flag is needed because null is a valid controller to switch to.
    if (advancing_) {
        pendingController_ = std::move(controller);
        controllerChangePending_ = true;
        return;
    }
    // A later switch wins over one a callback asked for during the last step.
    controllerChangePending_ = false;
    pendingController_.reset();
    controller_ = std::move(controller);
    Rebuild();
}

// Makes parameters and layers anew from the controller, dropping old behaviours without an exit
// call. Without a controller both lists stay empty.
void Animator::Rebuild() {
    params_.clear();
    layers_.clear();
    if (!controller_) {
        return;
    }
    for (const auto& p : controller_->Parameters()) {
        Param param;
        param.type = p.type;
        param.f = p.defaultValue;
        param.i = IntDefault(p);
        // For Bool and Trigger parameters any default other than 0 means set.
        param.b = p.defaultValue != 0.0f;
        params_[p.name] = param;
    }
    const std::string source = "controller " + controller_->Name();
    layers_.resize(controller_->Layers().size());
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const auto& def = controller_->Layers()[li];
        auto& layer = layers_[li];
        layer.weight = def.defaultWeight;
        layer.states.resize(def.states.size());
        for (std::size_t si = 0; si < def.states.size(); ++si) {
            for (const auto& b : def.states[si].behaviours) {
                // A behaviour that can't be created is left out and the state works with the rest.
                // The instances belong to this animator, so they can hold state of their own.
                if (auto inst = StateBehaviourRegistry::Instance().Create(b.type, b.fields.get(), source)) {
                    layer.states[si].behaviours.push_back(std::move(inst));
                }
            }
        }
    }
}

// Returns parameters and layers to their starting values but keeps the behaviour instances. No
// exit callback is made for the states left; the next step enters the default state again.
void Animator::ResetToDefaults() {
    if (!controller_) {
        return;
    }
    for (const auto& p : controller_->Parameters()) {
        if (auto it = params_.find(p.name); it != params_.end()) {
            it->second.f = p.defaultValue;
            it->second.i = IntDefault(p);
            it->second.b = p.defaultValue != 0.0f;
        }
    }
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        auto& l = layers_[li];
        // -1 stands for no state, in both the current and the next slot.
        l.current = -1;
        l.next = -1;
        l.currentTime = l.nextTime = 0;
        l.transitionElapsed = l.transitionDuration = 0;
        l.entered = false;
        l.pending = {};
        l.weight = controller_->Layers()[li].defaultWeight;
    }
}

// ---- parameters ----

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* op) {
    // Casting const away is allowed here because this object is not const; it lets one lookup
    // serve setters and getters.
    return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(name, type, op));
}

// A missing parameter or one of another type gives null and a warning, with op naming the caller.
// Setters then do nothing, and getters answer 0 or false.
const Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type,
                                           const char* op) const {
    auto it = params_.find(name);
    if (it == params_.end()) {
        Log::Warning("Animator on {}: parameter '{}' does not exist ({})", Name(), name, op);
        return nullptr;
    }
    if (it->second.type != type) {
        Log::Warning("Animator on {}: parameter '{}' is of another type ({})", Name(), name, op);
        return nullptr;
    }
    return &it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) {
        p->f = value;
    }
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) {
        p->i = value;
    }
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) {
        p->b = value;
    }
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->b;
}
// Stays set until a transition that tests it fires, ResetTrigger clears it, or the parameters are
// reset or rebuilt.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        p->b = true;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        p->b = false;
    }
}
// A question without a warning: a missing name or a parameter of another type simply answers
// false.
bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = params_.find(name);
    return it != params_.end() && it->second.type == AnimatorParameterType::Trigger && it->second.b;
}
bool Animator::HasParameter(std::string_view name) const {
    return params_.count(name) > 0;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

// The weight is stored as given, without clamping, and a layer index out of range is ignored.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < LayerCount()) {
        layers_[static_cast<std::size_t>(layer)].weight = weight;
    }
}

// ---- states ----

bool Animator::HasState(int layer, std::string_view state) const {
    return controller_ && layer >= 0 && layer < LayerCount() &&
           controller_->Layers()[static_cast<std::size_t>(layer)].FindState(state) >= 0;
}

// Leaves a request for the next step, so the state does not change within this call. A layer holds
// one request: a later Play or cross-fade before that step replaces it. The duration stays in
// seconds, while the offset becomes a share of the clip.
void Animator::CrossFadeInFixedTime(std::string_view state, float duration, int layer, float offsetSeconds) {
    if (!controller_ || layer < 0 || layer >= LayerCount()) {
        Log::Warning("Animator on {}: no layer {} for CrossFade", Name(), layer);
        return;
    }
    const auto& def = controller_->Layers()[static_cast<std::size_t>(layer)];
    int s = def.FindState(state);
    if (s < 0) {
        Log::Warning("Animator on {}: no state '{}' to cross-fade to", Name(), state);
        return;
    }
    float length = StateLength(def.states[static_cast<std::size_t>(s)]);
    auto& p = layers_[static_cast<std::size_t>(layer)].pending;
    p.kind = Pending::Kind::CrossFade;
    p.state = s;
    p.duration = duration;
    // An offset of 0.5 seconds into a 2 second state starts at 0.25. A state without length starts
    // at 0.
    p.time = length > 0 ? offsetSeconds / length : 0;
}

// Leaves a request like the cross-fade, but with no duration, so the next step cuts straight to
// the state. The start is given as a share of the clip: 0.25 begins a quarter of the way in.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!controller_ || layer < 0 || layer >= LayerCount()) {
        Log::Warning("Animator on {}: no layer {} for Play", Name(), layer);
        return;
    }
    int s = controller_->Layers()[static_cast<std::size_t>(layer)].FindState(state);
    if (s < 0) {
        Log::Warning("Animator on {}: no state '{}' to play", Name(), state);
        return;
    }
    auto& p = layers_[static_cast<std::size_t>(layer)].pending;
    p.kind = Pending::Kind::Play;
    p.state = s;
    p.duration = 0;
    p.time = normalizedTime;
}

// Finds the two neighbouring motions around the parameter's value and how far it lies between
// them. With thresholds 0, 1 and 3, a value of 2 gives motions 1 and 2 with t = (2 - 1) / (3 - 1)
// = 0.5. Values beyond either end stay on the end motion, and a missing parameter counts as 0. The
// list must not be empty and its thresholds must ascend.
Animator::BlendSpot Animator::FindBlendSpot(const std::string& parameter,
                                            const std::vector<BlendMotion>& motions) const {
    auto it = params_.find(parameter);
    const float v = it == params_.end() ? 0.0f : it->second.f;
    if (v <= motions.front().threshold) {
        return {0, 0, 0.0f};
    }
    for (std::size_t i = 1; i < motions.size(); ++i) {
        if (v <= motions[i].threshold) {
            const auto& a = motions[i - 1];
            const auto& b = motions[i];
            float t = b.threshold > a.threshold ? (v - a.threshold) / (b.threshold - a.threshold) : 1.0f;
            return {i - 1, i, t};
        }
    }
    const std::size_t last = motions.size() - 1;
    return {last, last, 0.0f};
}

// Mixes the lengths of the two motions by weight: lengths 1 and 2 at t = 0.25 give 1.25. A nested
// blend is measured first, by its own parameter.
float Animator::BlendLength(const std::string& parameter, const std::vector<BlendMotion>& motions) const {
    const BlendSpot spot = FindBlendSpot(parameter, motions);
    const BlendMotion& lower = motions[spot.lower];
    const BlendMotion& upper = motions[spot.upper];
    const float a = lower.IsBlend() ? BlendLength(lower.blendParameter, lower.blend) : lower.length;
    const float b = upper.IsBlend() ? BlendLength(upper.blendParameter, upper.blend) : upper.length;
    return a + (b - a) * spot.t;
}

// The test for an empty blend also keeps FindBlendSpot from being given an empty list.
float Animator::StateLength(const AnimatorStateDef& s) const {
    return s.blend.empty() || s.blendParameter.empty() ? s.length : BlendLength(s.blendParameter, s.blend);
}

const BlendMotion* Animator::DominantMotion(const std::string& parameter,
                                            const std::vector<BlendMotion>& motions) const {
    // Null is what ends the walk in FireEvents: a motion that is no blend has nothing further
    // down.
    if (motions.empty() || parameter.empty()) {
        return nullptr;
    }
    // The motion of the larger weight; at an even split the lower threshold's.
    const BlendSpot spot = FindBlendSpot(parameter, motions);
    return &motions[spot.t > 0.5f ? spot.upper : spot.lower];
}

// The state's own speed times its speed parameter. A parameter that doesn't exist counts as 1, so
// the state keeps its own speed.
float Animator::StateSpeed(const AnimatorStateDef& s) const {
    float speed = s.speed;
    if (!s.speedParameter.empty()) {
        auto it = params_.find(s.speedParameter);
        speed *= it == params_.end() ? 1.0f : it->second.f;
    }
    return speed;
}

// Fills the record from the definition and the current parameter values. Without a controller or a
// state it stays at its defaults. Time counts in clip lengths, so 2.5 in a looping state is
// halfway through the third round.
AnimatorStateInfo Animator::MakeInfo(int layerIndex, int state, float time) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0) {
        return info;
    }
    const auto& s =
        controller_->Layers()[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(state)];
    info.name = s.name;
    info.shortNameHash = s.hash;
    info.normalizedTime = time;
    info.length = StateLength(s);
    info.speed = StateSpeed(s);
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    const auto& l = layers_[static_cast<std::size_t>(layer)];
    return MakeInfo(layer, l.current, l.currentTime);
}

// Outside a cross-fade there is no next state, and the record holds its defaults.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    const auto& l = layers_[static_cast<std::size_t>(layer)];
    return MakeInfo(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

// Makes one kind of callback on the behaviours of a state, in list order. The info is taken once
// before the loop, so a parameter changed by one behaviour does not show in what the following
// ones receive.
void Animator::CallBehaviours(int layerIndex, int state, int which) {
    if (state < 0) {
        return;
    }
    auto& l = layers_[static_cast<std::size_t>(layerIndex)];
    float time = state == l.next ? l.nextTime : l.currentTime;
    AnimatorStateInfo info = MakeInfo(layerIndex, state, time);
    // Index walk: the list of one state does not change while it runs.
    auto& list = l.states[static_cast<std::size_t>(state)].behaviours;
    for (std::size_t i = 0; i < list.size(); ++i) {
        StateMachineBehaviour* b = list[i].get();
        // A throwing behaviour is logged and the next one still runs. If the exception got out,
        // Advance would not reach the line that clears advancing_, and later switches would go on
        // being put off.
        try {
            switch (which) {
                case kEnter:
                    b->OnStateEnter(*this, info, layerIndex);
                    break;
                case kUpdate:
                    b->OnStateUpdate(*this, info, layerIndex);
                    break;
                default:
                    b->OnStateExit(*this, info, layerIndex);
                    break;
            }
        } catch (const std::exception& ex) {
            Log::Error("state behaviour of {} on {} threw: {}", info.name, Name(), ex.what());
        }
    }
}

// Conditions are joined by "and", so an empty list holds. With consume set, the triggers used are
// cleared, but only once the whole list has held.
bool Animator::ConditionsHold(const AnimatorTransition& t, bool consume) {
    for (const auto& c : t.conditions) {
        auto it = params_.find(c.parameter);
        // A condition on an unknown parameter fails the whole transition, whatever its mode.
        if (it == params_.end()) {
            return false;
        }
        const Param& p = it->second;
        float v = p.type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = p.b;
                break;
            case ConditionMode::IfNot:
                ok = !p.b;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = EqualsAsInt(p.i, c.threshold);
                break;
            case ConditionMode::NotEqual:
                ok = !EqualsAsInt(p.i, c.threshold);
                break;
        }
        if (!ok) {
            return false;
        }
    }
    if (consume) {
        // A second pass, because clearing during the first would use up a trigger even when a
        // later condition fails.
        for (const auto& c : t.conditions) {
            auto it = params_.find(c.parameter);
            if (it != params_.end() && it->second.type == AnimatorParameterType::Trigger) {
                it->second.b = false;
            }
        }
    }
    return true;
}

// Without a duration this is a cut: exit the old state, switch, enter the new one. With one, the
// new state is entered at once in the next slot while the old one runs on, and its exit waits for
// CompleteTransition.
void Animator::StartTransition(int layerIndex, int dest, float duration, float startTime) {
    auto& l = layers_[static_cast<std::size_t>(layerIndex)];
    if (duration <= 0.0f) {
        int old = l.current;
        CallBehaviours(layerIndex, old, kExit);
        l.current = dest;
        l.currentTime = startTime;
        CallBehaviours(layerIndex, dest, kEnter);
        return;
    }
    l.next = dest;
    l.nextTime = startTime;
    l.transitionElapsed = 0;
    l.transitionDuration = duration;
    CallBehaviours(layerIndex, dest, kEnter);
}

// Ends a cross-fade, or does nothing if none is running. Exit is called while the old state is
// still current; then the next state moves up with the time it has reached. It gets no enter call
// here, as StartTransition made it when the fade began.
void Animator::CompleteTransition(int layerIndex) {
    auto& l = layers_[static_cast<std::size_t>(layerIndex)];
    if (l.next < 0) {
        return;
    }
    CallBehaviours(layerIndex, l.current, kExit);
    l.current = l.next;
    l.currentTime = l.nextTime;
    l.next = -1;
}

// Sends the state's own events, then those of the motions that carry the most weight. The same
// normalized span is used throughout, as the blended motions share the state's time.
void Animator::FireEvents(const AnimatorStateDef& s, float from, float to) {
    FireEventList(s.events, s.loop, from, to);
    // Down the dominant motions of the blend and of the blends nested in it.
    for (const BlendMotion* m = DominantMotion(s.blendParameter, s.blend); m;
         m = DominantMotion(m->blendParameter, m->blend)) {
        FireEventList(m->events, s.loop, from, to);
    }
}

void Animator::FireEventList(const std::vector<AnimationEventDef>& events, bool loop, float from, float to) {
    // A clip that stood still or ran backwards sends nothing. A NaN fails the comparison too.
    if (events.empty() || !(to > from) || !std::isfinite(from) || !std::isfinite(to)) {
        return;
    }
    auto fire = [&](const AnimationEventDef& e) {
        if (!Messages::Send(gameObject(), e.message)) {
            Log::Warning("AnimationEvent '{}' on {} has no receiver", e.message.name, Name());
        }
    };
    // An event at time t fires when t (plus whole loops, for a looping clip) lies in [from, to).
    // Loops are counted in float: a long-running clip's time is past what an integer holds.
    const float last = loop ? std::floor(to) : 0.0f;
    // If a step spans more loops than the limit, the earliest are skipped and the latest ones
    // kept.
    const float first =
        loop ? std::max(std::floor(from), last - static_cast<float>(kMaxLoopsPerStep - 1)) : 0.0f;
    // Counting with an int guarantees an end: a float at 16777216 no longer grows when 1 is added.
    for (int n = 0; n < kMaxLoopsPerStep; ++n) {
        const float k = first + static_cast<float>(n);
        if (k > last) {
            break;
        }
        for (const auto& e : events) {
            // For a looping clip going from 1.9 to 2.3, an event at 0.25 is tried at 1.25 and at
            // 2.25, and only the second fires. As the end is excluded, an event lying exactly on
            // it is left to the next step and doesn't fire twice.
            float at = e.time + k;
            if (at >= from && at < to) {
                fire(e);
            }
        }
    }
}

// One step of one layer: enter the default state if needed, take up a request, move the clips,
// update the behaviours, then either carry on the cross-fade or look for a transition. The order
// decides what callbacks see: times have already moved when the updates run.
void Animator::AdvanceLayer(int li, float dt) {
    auto& l = layers_[static_cast<std::size_t>(li)];
    const auto& def = controller_->Layers()[static_cast<std::size_t>(li)];
    if (def.states.empty()) {
        return;
    }
    auto stateDef = [&](int s) -> const AnimatorStateDef& { return def.states[static_cast<std::size_t>(s)]; };

    // Happens before the request is taken up, so even when Play was called beforehand the default
    // state is entered first and then left.
    if (!l.entered) {
        l.entered = true;
        l.current = def.defaultState;
        l.currentTime = 0;
        CallBehaviours(li, l.current, kEnter);
    }
    if (l.pending.kind != Pending::Kind::None) {
        // Copied and cleared before the callbacks below, so a request made inside one of them
        // survives for the next step.
        Pending p = l.pending;
        l.pending = {};
        // A layer has room for one cross-fade, so a running one is finished at once and the new
        // one starts from its destination.
        CompleteTransition(li);
        StartTransition(li, p.state, p.kind == Pending::Kind::Play ? 0.0f : p.duration, p.time);
    }

    // Advance the clips, fire their events, then tell the behaviours.
    auto step = [&](int s, float& time) {
        const auto& sd = stateDef(s);
        float len = StateLength(sd);
        float from = time;
        // Time is kept in clip lengths: 0.1 seconds at speed 2 in a 4 second state adds 0.05. A
        // state without length stands still.
        time += len > 0 ? dt * StateSpeed(sd) / len : 0.0f;
        if (!std::isfinite(time)) {
            time = from;  // a runaway speed holds the clip instead of poisoning its time
        }
        FireEvents(sd, from, time);
        return from;
    };
    // The time before this step is kept, as exitReached needs to know what the step has passed
    // over.
    float prevCurrent = step(l.current, l.currentTime);
    if (l.next >= 0) {
        step(l.next, l.nextTime);
        l.transitionElapsed += dt;
    }
    // During a cross-fade the incoming state updates first and the outgoing one last, so a behaviour
    // that notes the state it runs in names the old state until the fade is over.
    if (l.next >= 0) {
        CallBehaviours(li, l.next, kUpdate);
    }
    CallBehaviours(li, l.current, kUpdate);
    if (l.next >= 0) {
        // The small allowance absorbs rounding in the summed frame times, which could otherwise
        // make the fade last one step more. Transitions are not looked at during a fade, nor in
        // the step that ends it.
        if (l.transitionElapsed >= l.transitionDuration - 1e-6f) {
            CompleteTransition(li);
        }
        return;
    }

    // Transitions: from any state first, then the current state's own, in order.
    auto exitReached = [&](const AnimatorTransition& t) {
        if (!t.hasExitTime) {
            return true;
        }
        const auto& sd = stateDef(l.current);
        if (t.exitTime < 1.0f && sd.loop) {
            // Every loop passes the exit time once.
            float k = std::floor(l.currentTime - t.exitTime);
            float at = t.exitTime + std::max(0.0f, k);
            return (at > prevCurrent || prevCurrent == 0.0f) && at <= l.currentTime;
        }
        // For a clip that does not loop, or an exit time of 1 or more, the answer stays true once
        // the time is reached, so the conditions may come true later.
        return l.currentTime >= t.exitTime;
    };
    const AnimatorTransition* fire = nullptr;
    for (const auto& t : def.anyStateTransitions) {
        // A transition without a destination is skipped, and so is one leading back to the current
        // state unless it allows that.
        if (t.destination < 0 || (t.destination == l.current && !t.canTransitionToSelf)) {
            continue;
        }
        // The exit time has to be tested first: ConditionsHold clears triggers when it succeeds,
        // and would use them up before the transition may fire.
        if (exitReached(t) && ConditionsHold(t, true)) {
            fire = &t;
            break;
        }
    }
    if (!fire) {
        for (const auto& t : stateDef(l.current).transitions) {
            if (t.destination >= 0 && exitReached(t) && ConditionsHold(t, true)) {
                fire = &t;
                break;
            }
        }
    }
    if (fire) {
        // A duration that isn't fixed is a share of the current state's length: 0.25 of a 2 second
        // state gives 0.5 seconds.
        float duration =
            fire->fixedDuration ? fire->duration : fire->duration * StateLength(stateDef(l.current));
        StartTransition(li, fire->destination, duration, fire->offset);
    }
}

void Animator::Advance(float deltaTime) {
    // A switch put off during the last step is made here, before any layer is touched, so the new
    // controller already gets this frame's time.
    if (controllerChangePending_) {
        controllerChangePending_ = false;
        controller_ = std::move(pendingController_);
        Rebuild();
    }
    if (!controller_) {
        return;
    }
    advancing_ = true;
    // Scaled once for clips and fades alike, so at double speed a cross-fade takes half as long.
    float dt = deltaTime * speed_;
    for (int li = 0; li < LayerCount(); ++li) {
        AdvanceLayer(li, dt);
        if (controllerChangePending_) {
            break;  // the rest belongs to a controller that is going
        }
    }
    advancing_ = false;
    // Runs after the loop, when no layer is in use. A controller switch still waiting does not
    // disturb it, because controller_ and layers_ belong together until the next Advance.
    if (resetPending_) {
        resetPending_ = false;
        ResetToDefaults();
    }
}

}  // namespace engine
