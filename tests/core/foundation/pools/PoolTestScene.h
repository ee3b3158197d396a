// A headless scene for pool and managed-object tests: the app object tagged "AppSection", a hidden
// holder of templates that never wake, and a test actor that counts its manager's calls.
#pragma once

#include "core/RegisterCoreComponents.h"
#include "core/foundation/pools/BaseObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pooltest {

// An actor that records what its manager asks of it.
class TestActor : public BaseObject {
public:
    int iUpdateCalls = 0;                      // OnUpdateCall calls
    float fLastDlt = -1.0f;                    // the step of the last call
    int iAwakeCalls = 0;                       // creation hooks run
    std::function<void(TestActor&)> onUpdate;  // extra work inside OnUpdateCall

    SB_COMPONENT_DERIVED(TestActor, BaseObject, iUpdateCalls)

    void OnUpdateCall(float fTimeDlt) override {
        ++iUpdateCalls;
        fLastDlt = fTimeDlt;
        if (onUpdate) {
            onUpdate(*this);
        }
    }

protected:
    void Awake() override {
        BaseObject::Awake();
        ++iAwakeCalls;
    }
};

class PoolScene : public ::testing::Test {
protected:
    PoolScene() : rt_(0.02) {
        // Pools copy their templates through the registered field bindings.
        RegisterCoreComponents();
        engine::ComponentRegistry::Register<TestActor>();
        app_ = engine::GameObject::Create("ClientApp");
        app_->SetTag("AppSection");
        holder_ = engine::GameObject::Create("Templates");
        holder_->SetActive(false);
    }

    // A template under the hidden holder, carrying a T.
    template <class T>
    engine::GameObject* MakeTemplate(const std::string& name, T** component = nullptr) {
        engine::GameObject* t = engine::GameObject::Create(name, holder_->transform());
        T* c = t->AddComponent<T>();
        if (component) {
            *component = c;
        }
        return t;
    }

    // Takes a clone out, places it and shows it, as every taker does.
    static void Show(engine::GameObject* obj, const engine::Vec3& pos = {0, 0, 0}) {
        obj->transform()->SetParent(nullptr);
        obj->transform()->SetPosition(pos);
        obj->SetActive(true);
    }

    engine::HeadlessRuntime rt_;
    engine::GameObject* app_ = nullptr;
    engine::GameObject* holder_ = nullptr;
};

}  // namespace pooltest
