// Runs an animation controller on an object. This holds its parameters (float, int, bool and
// triggers that stay set until a transition uses them).
#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

class Animator : public Behaviour {
public:
    std::string TypeName() const override { return "Animator"; }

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

protected:
    struct Param {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // Declares a parameter with its default (the controller does this).
    void DeclareParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0);
    Param* FindParam(std::string_view name, AnimatorParameterType type, const char* op);
    const Param* FindParam(std::string_view name, AnimatorParameterType type, const char* op) const;

    std::map<std::string, Param, std::less<>> params_;
    float speed_ = 1.0f;
};

}  // namespace engine
