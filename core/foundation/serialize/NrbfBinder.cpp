/*
 * These are the checks the header's binding templates call while they walk the parsed objects.
 * Enter and Leave bracket an object, sharing depth_ and open_, while bound_ and text_ add up over
 * the whole walk.
 */
#include "core/foundation/serialize/NrbfBinder.h"

#include "core/foundation/serialize/SerializationException.h"

namespace PublicLib::nrbf {

void NrbfBinder::Fail(const std::string& what) {
    throw SerializationException("binary save: " + what);
}

std::string NrbfBinder::Describe(const Object& obj) {
    switch (obj.kind) {
        case Object::Kind::Class:
            return "'" + obj.schema->name + "'";
        case Object::Kind::String:
            return "a string";
        default:
            return "an array";
    }
}

const Object& NrbfBinder::Enter(std::int32_t id) {
    if (++depth_ > Limits::kMaxDepth) {
        Fail("records nest too deeply");
    }
    // open_ holds only the objects on the current path, so siblings may refer to the same object;
    // meeting an id still open means a cycle.
    if (!open_.insert(id).second) {
        Fail("a record refers back to itself");
    }
    Count(1);
    return doc_.Get(id);
}

void NrbfBinder::Leave(std::int32_t id) {
    open_.erase(id);
    --depth_;
}

void NrbfBinder::Count(std::size_t values) {
    bound_ += values;
    // Reaching the limit exactly is accepted, and Leave gives nothing back.
    if (bound_ > Limits::kMaxBoundValues) {
        Fail("the stream builds more values than allowed");
    }
}

void NrbfBinder::CountText(std::size_t bytes) {
    text_ += bytes;
    if (text_ > Limits::kMaxBoundTextBytes) {
        Fail("the stream builds more text than allowed");
    }
}

const Object& NrbfBinder::ExpectClass(std::int32_t id, std::string_view name) {
    const Object& obj = doc_.Get(id);
    if (obj.kind != Object::Kind::Class || obj.schema->name != name) {
        Fail("expected '" + std::string(name) + "', found " + Describe(obj));
    }
    return obj;
}

}  // namespace PublicLib::nrbf
