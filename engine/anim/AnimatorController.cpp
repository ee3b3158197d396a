/*
 * Turns a JSON document into an animation controller: parameters, and layers with their states,
 * transitions, blends and events. Load checks the path, asks the cache, then parses the file and
 * hands the document to FromJson, which walks it from the top down. One Reader goes along through
 * the helpers; it logs a bad value with its JSON path and gives a fallback, so a single wrong
 * number does not lose the controller. Transitions name their target state as text, so each layer
 * gathers them in a pending list and turns the names into indices once its states are read.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimatorControllerCache.h"
#include "engine/content/Assets.h"
#include "engine/content/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <utility>

namespace engine {
namespace {

// Source of controller ids, starting at 1. Atomic, so controllers built on several threads at once
// still get different ids.
std::atomic<int> gNextControllerId{1};

// Reads with the source and JSON path in every complaint, and warns of keys it does not know.
// Numbers are checked against the type they end up in: a conversion out of range would be undefined.
struct Reader {
    // Not owned: the string must outlive the Reader. FromJson binds it to its own parameter, which
    // lasts for the whole read.
    const std::string& source;

    // Warn and Refuse only log, as a warning and as an error; choosing the fallback is up to the
    // caller. The document root has the empty path, which is shown as "/".
    void Warn(const std::string& path, const std::string& what) const {
        Log::Warning("{}: {} at {}", source, what, path.empty() ? "/" : path);
    }
    void Refuse(const std::string& path, const std::string& what) const {
        Log::Error("{}: {} at {}", source, what, path.empty() ? "/" : path);
    }
    // Unknown keys are reported but do no other harm. `obj` has to be an object or empty: on a
    // number, a string or a filled array, `key()` throws a json exception, which Load catches and
    // answers with null.
    void CheckKeys(const nlohmann::json& obj, const std::string& path,
                   std::initializer_list<const char*> known) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
            if (!ok) {
                Warn(path + "/" + it.key(), "unknown key");
            }
        }
    }
    // Text and flags.
    template <class T>
    T Get(const nlohmann::json& obj, const char* key, T fallback, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) {
            return fallback;
        }
        // The library throws when the JSON type does not match T, and does not turn numbers into
        // flags: `"loop": 1` warns and keeps the fallback. Catching here limits the damage to this
        // one key.
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
            Warn(path + "/" + key, "wrong type");
            return fallback;
        }
    }
    // A number a float holds; anything else keeps `fallback`.
    float Float(const nlohmann::json& obj, const char* key, float fallback, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) {
            return fallback;
        }
        if (!it->is_number()) {
            Warn(path + "/" + key, "wrong type");
            return fallback;
        }
        // Read as a double first, so the range can be checked before narrowing. 1e39 is a fine
        // double but lies above the float maximum of about 3.4e38, so it is refused.
        const double v = it->get<double>();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            Refuse(path + "/" + key, "number " + it->dump() + " is out of range for a float");
            return fallback;
        }
        return static_cast<float>(v);
    }
    // A whole number an int holds; anything else keeps `fallback`.
    int Int(const nlohmann::json& obj, const char* key, int fallback, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) {
            return fallback;
        }
        if (!it->is_number()) {
            Warn(path + "/" + key, "wrong type");
            return fallback;
        }
        // The unsigned test comes first because `is_number_integer` is also true for unsigned
        // values, and a huge one read as int64 would wrap. 3000000000 is refused as too large, and
        // 2.0 as well, since it is stored as a floating-point number.
        const bool fits = it->is_number_unsigned()  ? std::in_range<int>(it->get<std::uint64_t>())
                          : it->is_number_integer() ? std::in_range<int>(it->get<std::int64_t>())
                                                    : false;
        if (!fits) {
            Refuse(path + "/" + key, "number " + it->dump() + " is not a whole number within int range");
            return fallback;
        }
        return it->get<int>();
    }
    // A clip length: not negative, and raised to the minimum, so a looping clip cannot spin a step.
    float Length(const nlohmann::json& obj, const char* key, const std::string& path) const {
        float length = Float(obj, key, 1.0f, path);
        // The two bad ranges end differently: -2 gives 1 second, the same as a missing key, while
        // a length from 0 up to the minimum becomes kMinClipLength.
        if (length < 0.0f) {
            Refuse(path + "/" + key, "a clip length cannot be negative");
            return 1.0f;
        }
        if (length < kMinClipLength) {
            Refuse(path + "/" + key,
                   fmt::format("clip length {} s is below the minimum of {} s; the minimum is used", length,
                               kMinClipLength));
            return kMinClipLength;
        }
        return length;
    }
};

// Equals and NotEqual compare whole numbers: their threshold becomes an int.
bool ComparesAsInt(ConditionMode mode) {
    return mode == ConditionMode::Equals || mode == ConditionMode::NotEqual;
}

// The match is exact and case-sensitive, so "float" gives nullopt. The caller then warns and
// leaves the type its definition started with.
std::optional<AnimatorParameterType> ParseType(const std::string& s) {
    static const std::map<std::string, AnimatorParameterType> kTypes{
        {"Float", AnimatorParameterType::Float},
        {"Int", AnimatorParameterType::Int},
        {"Bool", AnimatorParameterType::Bool},
        {"Trigger", AnimatorParameterType::Trigger}};
    auto it = kTypes.find(s);
    return it == kTypes.end() ? std::nullopt : std::optional(it->second);
}

std::optional<ConditionMode> ParseMode(const std::string& s) {
    static const std::map<std::string, ConditionMode> kModes{
        {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
        {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
        {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual}};
    auto it = kModes.find(s);
    return it == kModes.end() ? std::nullopt : std::optional(it->second);
}

// A transition whose target is still only a name. The pointer leads into a vector of transitions
// that must not grow until FromJson has resolved the name; `path` is kept for the warning if that
// fails.
struct PendingTransition {
    AnimatorTransition* transition;
    std::string destination;
    std::string path;
};

// Reads both a state's own transitions and those from any state. The target comes back as text in
// `destination`, because the state it names may stand later in the document and have no index yet.
void ReadTransition(const Reader& r, const nlohmann::json& j, const std::string& path, AnimatorTransition& t,
                    std::string& destination, bool anyState) {
    if (anyState) {
        r.CheckKeys(j, path,
                    {"to", "conditions", "hasExitTime", "exitTime", "fixedDuration", "duration", "offset",
                     "canTransitionToSelf"});
        t.canTransitionToSelf = r.Get(j, "canTransitionToSelf", false, path);
    } else {
        // Here canTransitionToSelf counts as an unknown key: it is reported and not read, as it
        // has a meaning only for transitions from any state.
        r.CheckKeys(j, path,
                    {"to", "conditions", "hasExitTime", "exitTime", "fixedDuration", "duration", "offset"});
    }
    destination = r.Get<std::string>(j, "to", "", path);
    t.hasExitTime = r.Get(j, "hasExitTime", false, path);
    t.exitTime = r.Float(j, "exitTime", 1.0f, path);
    t.fixedDuration = r.Get(j, "fixedDuration", true, path);
    t.duration = r.Float(j, "duration", 0.0f, path);
    t.offset = r.Float(j, "offset", 0.0f, path);
    if (auto c = j.find("conditions"); c != j.end() && c->is_array()) {
        for (std::size_t k = 0; k < c->size(); ++k) {
            const auto& cj = (*c)[k];
            std::string cpath = path + "/conditions/" + std::to_string(k);
            r.CheckKeys(cj, cpath, {"parameter", "mode", "threshold"});
            AnimatorCondition cond;
            cond.parameter = r.Get<std::string>(cj, "parameter", "", cpath);
            std::string mode = r.Get<std::string>(cj, "mode", "If", cpath);
            // A missing mode reads as "If". An unknown one is reported, but the condition stays in
            // the list with the mode it was constructed with.
            if (auto m = ParseMode(mode)) {
                cond.mode = *m;
            } else {
                r.Warn(cpath + "/mode", "unknown condition mode '" + mode + "'");
            }
            cond.threshold = r.Float(cj, "threshold", 0.0f, cpath);
            // Needs the mode set above, as only Equals and NotEqual turn the threshold into an
            // int. 3e9 is kept for Greater but becomes 0 for Equals.
            if (ComparesAsInt(cond.mode) && !math::FitsInt(cond.threshold)) {
                r.Refuse(cpath + "/threshold",
                         fmt::format("threshold {} is out of range for an int", cond.threshold));
                cond.threshold = 0;
            }
            t.conditions.push_back(cond);
        }
    }
    // Counts the conditions actually read, so a "conditions" value that is not an array is the
    // same as none. The transition is kept after the warning.
    if (!t.hasExitTime && t.conditions.empty()) {
        r.Warn(path, "a transition without exit time needs a condition");
    }
}

// A clip's events ("events" of a state or of a blend motion), sorted by time.
void ReadEvents(const Reader& r, const nlohmann::json& j, const std::string& path,
                std::vector<AnimationEventDef>& out) {
    auto e = j.find("events");
    if (e == j.end() || !e->is_array()) {
        return;
    }
    for (std::size_t k = 0; k < e->size(); ++k) {
        const auto& ej = (*e)[k];
        std::string epath = path + "/events/" + std::to_string(k);
        r.CheckKeys(ej, epath, {"time", "function", "int", "float", "string"});
        AnimationEventDef ev;
        ev.time = r.Float(ej, "time", 0.0f, epath);
        Message& m = ev.message;
        m.name = r.Get<std::string>(ej, "function", "", epath);
        // An event carries one argument. With several present, "int" wins over "float" and "float"
        // over "string", and the losers are dropped without a message. A bad value still fixes the
        // kind: `"int": 1.5` sends an Int of 0.
        if (ej.contains("int")) {
            m.arg = Message::Arg::Int;
            m.intParameter = r.Int(ej, "int", 0, epath);
        } else if (ej.contains("float")) {
            m.arg = Message::Arg::Float;
            m.floatParameter = r.Float(ej, "float", 0.0f, epath);
        } else if (ej.contains("string")) {
            m.arg = Message::Arg::String;
            m.stringParameter = r.Get<std::string>(ej, "string", "", epath);
        }
        // Only a warning: the nameless event still goes into the list.
        if (m.name.empty()) {
            r.Warn(epath, "an event needs a function");
        }
        out.push_back(ev);
    }
    // Stable, so events at the same time keep the document's order: times 0.5, 0.2, 0.5 become
    // 0.2, then the first 0.5, then the second.
    std::stable_sort(out.begin(), out.end(),
                     [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
}

// A 1D blend: its parameter and its motions, sorted by threshold. A motion is a clip (a length and
// its events) or a blend of its own.
void ReadBlend(const Reader& r, const nlohmann::json& b, const std::string& bpath, std::string& parameter,
               std::vector<BlendMotion>& motions) {
    r.CheckKeys(b, bpath, {"parameter", "motions"});
    parameter = r.Get<std::string>(b, "parameter", "", bpath);
    if (auto m = b.find("motions"); m != b.end() && m->is_array()) {
        for (std::size_t k = 0; k < m->size(); ++k) {
            const auto& mj = (*m)[k];
            std::string mpath = bpath + "/motions/" + std::to_string(k);
            r.CheckKeys(mj, mpath, {"threshold", "length", "events", "blend"});
            BlendMotion motion;
            motion.threshold = r.Float(mj, "threshold", 0.0f, mpath);
            motion.length = r.Length(mj, "length", mpath);
            ReadEvents(r, mj, mpath, motion.events);
            // Recursion fills the motion's own parameter and list, to whatever depth the document
            // nests. Length and events are read above even for a nested blend, so its `length` is
            // 1 if the key is missing.
            if (auto nested = mj.find("blend"); nested != mj.end()) {
                ReadBlend(r, *nested, mpath + "/blend", motion.blendParameter, motion.blend);
            }
            motions.push_back(std::move(motion));
        }
    }
    // Done after all motions are read; motions with equal thresholds stay in document order.
    std::stable_sort(motions.begin(), motions.end(),
                     [](const BlendMotion& x, const BlendMotion& y) { return x.threshold < y.threshold; });
}

// Fills `s` in place and adds its transitions to `pending`, whose entries point into
// `s.transitions`. The destinations are not usable until FromJson has resolved them.
void ReadState(const Reader& r, const nlohmann::json& j, const std::string& path, AnimatorStateDef& s,
               std::vector<PendingTransition>& pending) {
    r.CheckKeys(j, path,
                {"name", "length", "speed", "speedParameter", "loop", "blend", "events", "behaviours",
                 "transitions"});
    s.name = r.Get<std::string>(j, "name", "", path);
    s.hash = Animator::StringToHash(s.name);
    s.length = r.Length(j, "length", path);
    s.speed = r.Float(j, "speed", 1.0f, path);
    s.speedParameter = r.Get<std::string>(j, "speedParameter", "", path);
    s.loop = r.Get(j, "loop", false, path);
    if (auto b = j.find("blend"); b != j.end()) {
        ReadBlend(r, *b, path + "/blend", s.blendParameter, s.blend);
    }
    ReadEvents(r, j, path, s.events);
    if (auto b = j.find("behaviours"); b != j.end() && b->is_array()) {
        for (std::size_t k = 0; k < b->size(); ++k) {
            const auto& bj = (*b)[k];
            std::string bpath = path + "/behaviours/" + std::to_string(k);
            r.CheckKeys(bj, bpath, {"type", "fields"});
            StateBehaviourDef def;
            def.type = r.Get<std::string>(bj, "type", "", bpath);
            // Copied, because the document may be gone when the behaviour is created; in Load it
            // is a local. The contents are not checked here.
            if (auto f = bj.find("fields"); f != bj.end()) {
                def.fields = std::make_shared<nlohmann::json>(*f);
            }
            s.behaviours.push_back(std::move(def));
        }
    }
    if (auto t = j.find("transitions"); t != j.end() && t->is_array()) {
        // Sized once before the loop, since `pending` keeps the address of each element. Growing
        // the vector one by one could move them and leave earlier pointers dangling.
        s.transitions.resize(t->size());
        for (std::size_t k = 0; k < t->size(); ++k) {
            std::string tpath = path + "/transitions/" + std::to_string(k);
            std::string dest;
            ReadTransition(r, (*t)[k], tpath, s.transitions[k], dest, false);
            pending.push_back({&s.transitions[k], dest, tpath});
        }
    }
}

}  // namespace

// Gives the position in `states`, or -1 if there is none. Of several states with the same name the
// first wins. An empty name is compared like any other, so it finds a state that has no name.
int AnimatorLayerDef::FindState(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == n) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// `fetch_add` returns the value before the addition, so the first controller gets 1. The same file
// read twice gives two controllers with different ids.
AnimatorController::AnimatorController() : id_(gNextControllerId.fetch_add(1)) {}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc,
                                                                 const std::string& name,
                                                                 const std::string& source) {
    Reader r{source};
    // The one case where this function itself returns null. Later problems are logged and leave a
    // controller with fallbacks in it.
    if (!doc.is_object()) {
        Log::Error("{}: a controller is a JSON object", source);
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name_ = name;
    r.CheckKeys(doc, "", {"parameters", "layers"});
    if (auto p = doc.find("parameters"); p != doc.end() && p->is_array()) {
        for (std::size_t k = 0; k < p->size(); ++k) {
            const auto& pj = (*p)[k];
            std::string ppath = "/parameters/" + std::to_string(k);
            r.CheckKeys(pj, ppath, {"name", "type", "default"});
            AnimatorParameterDef def;
            def.name = r.Get<std::string>(pj, "name", "", ppath);
            std::string type = r.Get<std::string>(pj, "type", "Float", ppath);
            if (auto t = ParseType(type)) {
                def.type = *t;
            } else {
                r.Warn(ppath + "/type", "unknown parameter type '" + type + "'");
            }
            // Depends on the type settled above. An Int keeps its exact value in `defaultInt` and
            // a float copy in `defaultValue`, which can round: 16777217 becomes 16777216 there.
            // For the other types true is 1 and false is 0, and a plain number is taken too. A
            // flag given for an Int is a wrong type and yields 0.
            if (auto d = pj.find("default"); d != pj.end()) {
                if (def.type == AnimatorParameterType::Int) {
                    def.defaultInt = r.Int(pj, "default", 0, ppath);
                    def.defaultValue = static_cast<float>(def.defaultInt);
                } else if (d->is_boolean()) {
                    def.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                } else {
                    def.defaultValue = r.Float(pj, "default", 0.0f, ppath);
                }
            }
            c->parameters_.push_back(def);
        }
    }
    auto layers = doc.find("layers");
    // Still returns a controller, with its parameters but without layers, so callers cannot count
    // on layer 0.
    if (layers == doc.end() || !layers->is_array() || layers->empty()) {
        r.Warn("/layers", "a controller needs at least one layer");
        return c;
    }
    c->layers_.resize(layers->size());
    for (std::size_t li = 0; li < layers->size(); ++li) {
        const auto& lj = (*layers)[li];
        std::string lpath = "/layers/" + std::to_string(li);
        AnimatorLayerDef& layer = c->layers_[li];
        r.CheckKeys(lj, lpath, {"name", "weight", "defaultState", "states", "anyState"});
        layer.name = r.Get<std::string>(lj, "name", "Base Layer", lpath);
        // Without a "weight" only the first layer has full weight; the later ones start at 0.
        layer.defaultWeight = r.Float(lj, "weight", li == 0 ? 1.0f : 0.0f, lpath);
        // One list per layer, so a name is looked up only among the states of its own layer, and
        // two layers may both have an "Idle".
        std::vector<PendingTransition> pending;
        if (auto s = lj.find("states"); s != lj.end() && s->is_array()) {
            layer.states.resize(s->size());
            for (std::size_t si = 0; si < s->size(); ++si) {
                ReadState(r, (*s)[si], lpath + "/states/" + std::to_string(si), layer.states[si], pending);
            }
        }
        if (auto a = lj.find("anyState"); a != lj.end() && a->is_array()) {
            // Sized up front for the same reason as a state's transitions: `pending` points at the
            // elements.
            layer.anyStateTransitions.resize(a->size());
            for (std::size_t k = 0; k < a->size(); ++k) {
                std::string tpath = lpath + "/anyState/" + std::to_string(k);
                std::string dest;
                ReadTransition(r, (*a)[k], tpath, layer.anyStateTransitions[k], dest, true);
                pending.push_back({&layer.anyStateTransitions[k], dest, tpath});
            }
        }
        // Runs after the states and the any-state list, so a target may stand anywhere in the
        // layer: "Run" as the third state gives destination 2. A name not found leaves -1 in a
        // transition that is kept, so code that follows a destination has to allow for that.
        for (auto& p : pending) {
            p.transition->destination = layer.FindState(p.destination);
            if (p.transition->destination < 0) {
                r.Warn(p.path + "/to", "no state named '" + p.destination + "'");
            }
        }
        std::string def = r.Get<std::string>(lj, "defaultState", "", lpath);
        // No name means the first state, without a message. A wrong name is reported and then
        // falls back to the first state as well.
        layer.defaultState = def.empty() ? 0 : layer.FindState(def);
        if (layer.defaultState < 0) {
            r.Warn(lpath + "/defaultState", "no state named '" + def + "'");
            layer.defaultState = 0;
        }
        // `defaultState` is 0 here although there is no state 0, so the index alone does not prove
        // that a state exists.
        if (layer.states.empty()) {
            r.Warn(lpath + "/states", "a layer needs a state");
        }
    }
    return c;
}

// Returns the controller for a resource path, written without ".json" and relative to the
// resources root. The result is null when the path is refused, the file cannot be opened or the
// JSON cannot be used.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& resourcePath) {
    if (resourcePath.empty()) {
        Log::Error("refused resource path '{}'", resourcePath);
        return nullptr;
    }
    // Comes before the path is joined to the root, so a refused path reaches neither the cache nor
    // the disk.
    if (!Assets::IsAllowedPath(resourcePath, "Controller")) {
        return nullptr;
    }
    // Keyed by file, so content under another assets root (tests) is read afresh.
    std::string file = (Assets::ResourcesRoot() / (resourcePath + ".json")).string();
    AnimatorControllerCache& cache = AnimatorControllerCache::Current();
    // A null pointer from Find means no entry. The controller inside an entry is a separate matter
    // and may be null itself, since Keep below is also called for a document that is not an
    // object.
    if (const auto* kept = cache.Find(file)) {
        return *kept;
    }
    std::ifstream in(file);
    if (!in) {
        Log::Error("controller '{}' not found ({})", resourcePath, file);
        return nullptr;
    }
    try {
        nlohmann::json doc = ParseJson(in);
        // The controller is named after the last part of its path: "Characters/Hero" gives "Hero",
        // and a path without a slash is used whole.
        auto slash = resourcePath.rfind('/');
        auto c =
            FromJson(doc, slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1), file);
        // FromJson knows only the name and the source, so the path is added here, before the
        // controller is handed to the cache and returned as const.
        if (c) {
            c->resourcePath_ = resourcePath;
        }
        cache.Keep(file, c);
        return c;
    } catch (const nlohmann::json::exception& ex) {
        // Catches json exceptions from the parsing as well as from the reading, such as a list
        // element that is not an object. Keep has not run by then, so the next Load reads the file
        // again.
        Log::Error("{}: {}", file, ex.what());
        return nullptr;
    }
}

}  // namespace engine
