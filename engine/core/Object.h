// Base of everything that lives in the object table: game objects and their components.
// Every object gets an integer identity that is unique in the run and never given out again.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

using InstanceId = std::int32_t;

class Object {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    InstanceId GetInstanceID() const { return id_; }
    // True once Destroy has been asked for; the object is still there until the end of the frame.
    bool IsDestroyQueued() const { return destroyQueued_; }
    // Type name for logs and the content registry.
    virtual std::string TypeName() const;

protected:
    Object() = default;

private:
    friend class ObjectTable;
    friend class Engine;
    template <class T>
    friend class Ref;

    InstanceId id_ = 0;                // 0 until the table takes the object
    std::uint32_t slot_ = UINT32_MAX;  // slot in the table, for handle lookups
    bool destroyQueued_ = false;       // Destroy asked for, not yet carried out
};

}  // namespace engine
