#include "engine/core/ObjectTable.h"

#include <atomic>

namespace engine {
namespace {
// Identities are process-wide so a handle from an earlier engine can never match a new object.
std::atomic<InstanceId> gNextId{1};
}  // namespace

std::string Object::TypeName() const {
    return "Object";
}

ObjectTable::ObjectTable() : previous_(current_) {
    current_ = this;
}

ObjectTable::~ObjectTable() {
    slots_.clear();
    current_ = previous_;
}

void ObjectTable::AddObject(std::unique_ptr<Object> obj) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    obj->id_ = gNextId.fetch_add(1);
    obj->slot_ = slot;
    slots_[slot].id = obj->id_;
    slots_[slot].obj = std::move(obj);
    ++live_;
}

void ObjectTable::Remove(Object* obj) {
    if (!obj || obj->slot_ >= slots_.size() || slots_[obj->slot_].obj.get() != obj) {
        return;
    }
    std::uint32_t slot = obj->slot_;
    // Clear the slot before the destructor runs so handles read empty inside it too.
    std::unique_ptr<Object> dying = std::move(slots_[slot].obj);
    slots_[slot].id = 0;
    free_.push_back(slot);
    --live_;
    dying.reset();
}

}  // namespace engine
