// A parsed MS-NRBF stream: every object record by id, checked against the closed set of classes the
// caller expects. Parsing creates no C++ record; it only refuses what the expected classes do not
// allow and keeps member values for the binder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/foundation/serialize/NrbfFormat.h"

namespace PublicLib::nrbf {

struct Value {
    enum class Kind : std::uint8_t { Missing, Null, Primitive, Reference };
    Kind kind = Kind::Missing;
    PrimitiveType primitive = PrimitiveType::None;
    std::uint64_t bits = 0;  // the primitive's little-endian bytes
    std::int32_t id = 0;     // Reference
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, PrimitiveArray, StringArray, ObjectArray, ClassArray };
    Kind kind = Kind::Class;
    const ClassSchema* schema = nullptr;            // Class
    std::string elementClass;                       // ClassArray
    PrimitiveType primitive = PrimitiveType::None;  // PrimitiveArray
    std::int32_t length = 0;                        // arrays
    std::vector<Value> values;                      // members in schema order, or array elements
    std::vector<std::uint8_t> raw;                  // PrimitiveArray elements as stored
    std::string text;                               // String
};

class NrbfDocument {
public:
    // Throws SerializationException for anything but a well-formed stream of the given classes.
    static NrbfDocument Parse(const std::uint8_t* data, std::size_t size, const SchemaSet& schemas);

    std::int32_t RootId() const { return rootId_; }
    // The object with that id; throws when the stream has none.
    const Object& Get(std::int32_t id) const;

private:
    friend class NrbfParser;
    std::int32_t rootId_ = 0;
    std::unordered_map<std::int32_t, Object> objects_;
};

}  // namespace PublicLib::nrbf
