// Fills C++ records from a parsed MS-NRBF stream, checking at each place that the object there is of
// the class the record declares. A pointer member reached twice shares one record, but counts against
// the value bound as everything it holds each time, since the save's snapshot copies it each time; a
// record that refers back to itself, nesting past the depth bound or more values or text than the
// bounds are refused. A null where the C++ member cannot hold one leaves the member at its creation
// value; a member the stream lacks does the same. An enum reads from its value-type object or from the
// bare primitive that earlier saves of this project held.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/foundation/serialize/NrbfDocument.h"
#include "core/foundation/serialize/NrbfTypes.h"

namespace PublicLib::nrbf {

class NrbfBinder {
public:
    explicit NrbfBinder(const NrbfDocument& doc) : doc_(doc) {}

    // The root record; throws when the stream's root is of another class.
    template <RecordField T>
    std::shared_ptr<T> Root() {
        Value root;
        root.kind = Value::Kind::Reference;
        root.id = doc_.RootId();
        const Object& obj = doc_.Get(root.id);
        if (obj.kind != Object::Kind::Class || obj.schema->name != T::kRecordName) {
            Fail("the stream holds " + Describe(obj) + ", not '" + std::string(T::kRecordName) + "'");
        }
        std::shared_ptr<T> out;
        Bind(root, out);
        return out;
    }

private:
    [[noreturn]] static void Fail(const std::string& what);
    static std::string Describe(const Object& obj);

    // Entering an object: checks depth, the value budget and cycles.
    const Object& Enter(std::int32_t id);
    void Leave(std::int32_t id);
    void Count(std::size_t values);
    void CountText(std::size_t bytes);
    const Object& ExpectClass(std::int32_t id, std::string_view name);

    template <class T>
    static T FromBits(PrimitiveType stored, std::uint64_t bits) {
        if constexpr (EnumField<T>) {
            return static_cast<T>(FromBits<std::underlying_type_t<T>>(stored, bits));
        } else {
            if (stored != PrimitiveOf<T>()) {
                Fail("a value has the wrong primitive type");
            }
            if constexpr (std::is_same_v<T, bool>) {
                return bits != 0;
            } else {
                T v;
                std::memcpy(&v, &bits, sizeof(T));
                return v;
            }
        }
    }

    template <RecordField R>
    void BindFields(const Object& obj, R& out) {
        std::size_t slot = 0;
        out.VisitFields([&](const char*, auto& member) {
            // Two record types of one name would lay out differently; never read past the stored members.
            if (slot >= obj.values.size()) {
                Fail("class '" + obj.schema->name + "' is described twice with different fields");
            }
            Bind(obj.values[slot++], member);
        });
    }

    template <class T>
    void Bind(const Value& v, T& out) {
        if (v.kind == Value::Kind::Missing) {
            return;
        }
        if constexpr (PrimitiveField<T>) {
            if (v.kind != Value::Kind::Primitive) {
                Fail("a primitive member holds an object");
            }
            out = FromBits<T>(v.primitive, v.bits);
        } else if constexpr (EnumField<T>) {
            if (v.kind == Value::Kind::Primitive) {
                out = FromBits<T>(v.primitive, v.bits);
            } else if (v.kind == Value::Kind::Reference) {
                const Object& obj = ExpectClass(v.id, EnumName<T>());
                const Value& value = obj.values[0];
                if (value.kind != Value::Kind::Primitive) {
                    Fail("'" + obj.schema->name + "' has no value__");
                }
                out = FromBits<T>(value.primitive, value.bits);
            }
        } else {
            if (v.kind == Value::Kind::Primitive) {
                Fail("an object member holds a primitive");
            }
            if constexpr (SharedRecordField<T>) {
                if (v.kind == Value::Kind::Null) {
                    out = nullptr;
                    return;
                }
            } else if constexpr (OptionalListField<T>) {
                if (v.kind == Value::Kind::Null) {
                    out.reset();
                    return;
                }
            }
            if (v.kind == Value::Kind::Null) {
                return;
            }
            BindObject(v.id, out);
        }
    }

    void BindObject(std::int32_t id, std::string& out) {
        const Object& obj = doc_.Get(id);
        if (obj.kind != Object::Kind::String) {
            Fail("a string member holds " + Describe(obj));
        }
        CountText(obj.text.size());
        out = obj.text;
    }

    template <RecordField R>
    void BindObject(std::int32_t id, R& out) {
        const Object& obj = ExpectClass(id, R::kRecordName);
        Enter(id);
        BindFields(obj, out);
        Leave(id);
    }

    template <RecordField R>
    void BindObject(std::int32_t id, std::shared_ptr<R>& out) {
        ExpectClass(id, R::kRecordName);
        // The class check above makes the shared entry of this id an R.
        if (auto it = shared_.find(id); it != shared_.end()) {
            if (open_.contains(id)) {
                Fail("a record refers back to itself");
            }
            Count(it->second.values);
            CountText(it->second.textBytes);
            out = std::static_pointer_cast<R>(it->second.record);
            return;
        }
        auto record = std::make_shared<R>();
        Shared& entry = shared_[id];
        entry.record = record;
        const std::size_t values = bound_;
        const std::size_t text = text_;
        BindObject(id, *record);
        entry.values = bound_ - values;
        entry.textBytes = text_ - text;
        out = std::move(record);
    }

    template <class V>
    requires OptionalListField<V>
    void BindObject(std::int32_t id, V& out) {
        out.emplace();
        BindObject(id, *out);
    }

    // The array behind a list must hold E: a primitive array of its type, a string array, or an
    // array of its record class (an object array is accepted for records too).
    template <ListElement E>
    static void CheckItems(const Object& array) {
        if constexpr (PrimitiveField<E>) {
            if (array.kind != Object::Kind::PrimitiveArray || array.primitive != PrimitiveOf<E>()) {
                Fail("a list of primitives holds " + Describe(array));
            }
        } else if constexpr (StringField<E>) {
            if (array.kind != Object::Kind::StringArray) {
                Fail("a list of strings holds " + Describe(array));
            }
        } else {
            const bool classArray = array.kind == Object::Kind::ClassArray &&
                                    array.elementClass == RecordOf<E>::Type::kRecordName;
            if (!classArray && array.kind != Object::Kind::ObjectArray) {
                Fail("a list of '" + std::string(RecordOf<E>::Type::kRecordName) + "' holds " +
                     Describe(array));
            }
        }
    }

    template <ListElement E>
    void BindObject(std::int32_t id, std::vector<E>& out) {
        const Object& list = ExpectClass(id, ListName<E>());
        Enter(id);
        const Value& items = list.values[0];
        const Value& size = list.values[1];
        if (size.kind != Value::Kind::Primitive) {
            Fail("a list has no _size");
        }
        const std::int32_t n = FromBits<std::int32_t>(size.primitive, size.bits);
        if (n < 0) {
            Fail("a list has a negative size");
        }
        if (n == 0) {
            out.clear();
            Leave(id);
            return;
        }
        if (items.kind != Value::Kind::Reference) {
            Fail("a list of " + std::to_string(n) + " entries has no _items");
        }
        const Object& array = Enter(items.id);
        CheckItems<E>(array);
        if (n > array.length) {
            Fail("a list of " + std::to_string(n) + " entries has only " + std::to_string(array.length) +
                 " items");
        }
        Count(static_cast<std::size_t>(n));
        out.clear();
        out.resize(static_cast<std::size_t>(n));
        if constexpr (PrimitiveField<E>) {
            constexpr std::size_t width = PrimitiveSize(PrimitiveOf<E>());
            for (std::int32_t i = 0; i < n; ++i) {
                std::uint64_t bits = 0;
                std::memcpy(&bits, array.raw.data() + i * width, width);
                out[i] = FromBits<E>(PrimitiveOf<E>(), bits);
            }
        } else {
            for (std::int32_t i = 0; i < n; ++i) {
                E element{};
                Bind(array.values[i], element);
                out[i] = std::move(element);
            }
        }
        Leave(items.id);
        Leave(id);
    }

    // A record reached by reference, and what binding it counted against the bounds.
    struct Shared {
        std::shared_ptr<void> record;
        std::size_t values = 0;
        std::size_t textBytes = 0;
    };

    const NrbfDocument& doc_;
    std::unordered_map<std::int32_t, Shared> shared_;
    std::unordered_set<std::int32_t> open_;
    std::size_t bound_ = 0;
    std::size_t text_ = 0;
    int depth_ = 0;
};

}  // namespace PublicLib::nrbf
