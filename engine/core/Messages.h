// Named calls on the components of an object: clip events and buttons authored in content name a
// method and one optional argument; components register handlers for the names they answer.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Fields.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;

struct Message {
    std::string name;
    enum class Arg { None, Int, Float, String, Bool } arg = Arg::None;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    bool boolParameter = false;
    SB_RECORD(Message, name, arg, intParameter, floatParameter, stringParameter, boolParameter)
};

class Messages final : public EngineSystem {
public:
    using Handler = std::function<void(const Message&)>;

    // Registers `handler` for messages named `name` sent to the owner's object; it lives as long as
    // the owner does.
    static void Register(Component* owner, const std::string& name, Handler handler);
    // Delivers to every live handler of that name on the object, in registration order; false when
    // there is none. Handlers registered during a send are called from the next one on; handlers
    // whose owner is being destroyed are skipped.
    static bool Send(GameObject* target, const Message& message);

    ~Messages() override;
    void OnObjectDestroyed(Object& obj) override;

private:
    static Messages& Get();
    struct Entry {
        Ref<Component> owner;
        std::unique_ptr<Handler> handler;  // on the heap, so a running one never moves when more come
    };
    // Entries keep their places while any send runs; dead ones are dropped when none does.
    std::unordered_map<InstanceId, std::map<std::string, std::vector<Entry>, std::less<>>> handlers_;
    int sending_ = 0;                    // sends under way, nested ones included
    std::vector<InstanceId> destroyed_;  // objects that went during a send, forgotten after it

    static inline Messages* cached_ = nullptr;            // the system Get() found last
    static inline const Engine* cachedEngine_ = nullptr;  // and its engine
};

}  // namespace engine
