#include "engine/anim/Animator.h"

#include "engine/core/Log.h"

namespace engine {

void Animator::DeclareParameter(const std::string& name, AnimatorParameterType type, float defaultValue) {
    Param p;
    p.type = type;
    p.f = defaultValue;
    p.i = static_cast<int>(defaultValue);
    p.b = defaultValue != 0.0f;
    params_[name] = p;
}

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* op) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(name, type, op));
}

const Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* op) const {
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
bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = params_.find(name);
    return it != params_.end() && it->second.type == AnimatorParameterType::Trigger && it->second.b;
}
bool Animator::HasParameter(std::string_view name) const { return params_.count(name) > 0; }

}  // namespace engine
