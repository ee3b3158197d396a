// Writes an object graph as MS-NRBF records: the stream header, the game's library, class records with
// full metadata the first time a class appears and ClassWithId after, strings, references, null runs
// and arrays. Objects reached by reference are queued and written after the one that refers to them,
// in the order they were first met, as a BinaryFormatter does; an enum value is a value-type object
// written in place, under a negative id.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/foundation/serialize/NrbfFormat.h"
#include "core/foundation/serialize/NrbfTypes.h"
#include "core/foundation/serialize/SerializationException.h"

namespace PublicLib::nrbf {

class NrbfWriter {
public:
    using WriteFn = void (*)(NrbfWriter&, const void*, std::int32_t);

    NrbfWriter();

    ByteWriter& Out() { return out_; }
    std::int32_t NewId() { return nextId_++; }
    // Id of an object that may be reached more than once; `isNew` says it has to be queued.
    std::int32_t IdOf(const void* object, bool& isNew);

    // Head of a class object; its member values follow.
    void BeginClass(std::int32_t id, const ClassSchema& schema);
    void String(std::string_view text);  // BinaryObjectString with a fresh id
    void Reference(std::int32_t id);
    void Nulls(std::int32_t count);  // ObjectNull, or a run record for two or more
    void BeginPrimitiveArray(std::int32_t id, std::int32_t length, PrimitiveType type);
    void BeginStringArray(std::int32_t id, std::int32_t length);
    void BeginClassArray(std::int32_t id, std::int32_t length, std::string_view elementClass);

    // Queue an object written after the current one.
    void Enqueue(const void* object, std::int32_t id, WriteFn write) {
        queue_.push_back({object, id, write});
    }
    // Writes the queued objects (the root first) and the end record.
    std::vector<std::uint8_t> Finish();

private:
    struct Pending {
        const void* object;
        std::int32_t id;
        WriteFn write;
    };

    std::int32_t LibraryId();

    ByteWriter out_;
    std::int32_t nextId_ = 1;
    std::int32_t libraryId_ = 0;  // 0 until the library record is written
    std::unordered_map<std::string_view, std::int32_t>
        metadataIds_;  // class name -> object with its metadata
    std::unordered_map<const void*, std::int32_t> sharedIds_;
    std::deque<Pending> queue_;
};

// Graph writing over record fields: a member value where it stands, referenced objects queued.

template <class T>
void WritePrimitive(NrbfWriter& w, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Out().U8(value ? 1 : 0);
    } else {
        w.Out().Raw(&value, sizeof(T));
    }
}

inline std::int32_t CheckedLength(std::size_t n) {
    if (n > static_cast<std::size_t>(Limits::kMaxArrayLength)) {
        throw SerializationException("binary save: a list of " + std::to_string(n) + " entries is too long");
    }
    return static_cast<std::int32_t>(n);
}

template <RecordField R>
void WriteRecordObject(NrbfWriter& w, const void* object, std::int32_t id);
template <ListElement E>
void WriteListObject(NrbfWriter& w, const void* object, std::int32_t id);

template <class T>
void WriteMember(NrbfWriter& w, const T& value) {
    if constexpr (PrimitiveField<T>) {
        WritePrimitive(w, value);
    } else if constexpr (EnumField<T>) {
        // The id comes from the same count as every other object's, negated.
        w.BeginClass(-w.NewId(), EnumSchema<T>());
        WritePrimitive(w, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (StringField<T>) {
        w.String(value);
    } else if constexpr (RecordField<T>) {
        const std::int32_t id = w.NewId();
        w.Reference(id);
        w.Enqueue(&value, id, &WriteRecordObject<T>);
    } else if constexpr (SharedRecordField<T>) {
        if (!value) {
            w.Nulls(1);
            return;
        }
        bool isNew = false;
        const std::int32_t id = w.IdOf(value.get(), isNew);
        w.Reference(id);
        if (isNew) {
            w.Enqueue(value.get(), id, &WriteRecordObject<typename SharedRecordTraits<T>::Record>);
        }
    } else if constexpr (OptionalListField<T>) {
        if (!value) {
            w.Nulls(1);
            return;
        }
        WriteMember(w, *value);
    } else if constexpr (ListField<T>) {
        const std::int32_t id = w.NewId();
        w.Reference(id);
        w.Enqueue(&value, id, &WriteListObject<typename VectorTraits<T>::Element>);
    } else {
        static_assert(sizeof(T) == 0, "this field type has no binary save form");
    }
}

template <RecordField R>
void WriteRecordObject(NrbfWriter& w, const void* object, std::int32_t id) {
    const R& record = *static_cast<const R*>(object);
    w.BeginClass(id, RecordSchema<R>());
    record.VisitFields([&w](const char*, const auto& member) { WriteMember(w, member); });
}

template <ListElement E>
void WriteArrayObject(NrbfWriter& w, const void* object, std::int32_t id) {
    const auto& list = *static_cast<const std::vector<E>*>(object);
    const std::int32_t length = CheckedLength(list.size());
    if constexpr (PrimitiveField<E>) {
        w.BeginPrimitiveArray(id, length, PrimitiveOf<E>());
        for (const E e : list) {
            WritePrimitive(w, e);
        }
    } else if constexpr (StringField<E>) {
        w.BeginStringArray(id, length);
        for (const std::string& e : list) {
            w.String(e);
        }
    } else if constexpr (RecordField<E>) {
        w.BeginClassArray(id, length, E::kRecordName);
        for (const E& e : list) {
            WriteMember(w, e);
        }
    } else {
        w.BeginClassArray(id, length, SharedRecordTraits<E>::Record::kRecordName);
        std::int32_t nulls = 0;
        for (const E& e : list) {
            if (!e) {
                ++nulls;
                continue;
            }
            w.Nulls(nulls);
            nulls = 0;
            WriteMember(w, e);
        }
        w.Nulls(nulls);
    }
}

template <ListElement E>
void WriteListObject(NrbfWriter& w, const void* object, std::int32_t id) {
    const auto& list = *static_cast<const std::vector<E>*>(object);
    w.BeginClass(id, ListSchema<E>());
    const std::int32_t items = w.NewId();
    w.Reference(items);
    w.Enqueue(object, items, &WriteArrayObject<E>);
    w.Out().I32(CheckedLength(list.size()));  // _size
    w.Out().I32(0);                           // _version
}

// The whole stream for a root record.
template <RecordField T>
std::vector<std::uint8_t> WriteGraph(const T& root) {
    NrbfWriter w;
    w.Enqueue(&root, w.NewId(), &WriteRecordObject<T>);
    return w.Finish();
}

}  // namespace PublicLib::nrbf
