// A behaviour that writes every hook it receives into a shared list, for order tests.
#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace enginetest {

class Recorder : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;

    void Record(const char* hook) const {
        if (log) {
            log->push_back(label + "." + hook);
        }
    }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }
};

// Adds a recorder to a new object built while hooks wait, so the label is set before Awake.
inline Recorder* MakeRecorded(std::vector<std::string>& log, const std::string& label,
                              engine::Transform* parent = nullptr, bool active = true) {
    engine::Engine::DeferActivation defer;
    engine::GameObject* go =
        parent ? engine::GameObject::Create(label, parent) : engine::GameObject::Create(label);
    go->SetActive(active);
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->label = label;
    return r;
}

}  // namespace enginetest
