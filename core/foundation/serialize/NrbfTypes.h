// How C++ record fields map to MS-NRBF member types, and the closed set of class layouts a record type
// brings into a stream (its own class, every record class it holds and the List`1 of each list).
//
//   bool, 8- to 64-bit integers, float, double  -> primitive (Boolean, Byte/SByte ... Int64/UInt64,
//                                                  Single, Double)
//   enums (named with SB_ENUM)                  -> Class of the game's library: an object of the enum's
//                                                  type with one member value__, as BinaryFormatter
//                                                  writes it; saves of this project before held the bare
//                                                  primitive of the underlying type, which still reads
//   std::string                                 -> String record
//   std::shared_ptr<record>                     -> Class of the game's library (null only for the pointer)
//   std::vector<E>, std::optional<std::vector<E>> -> System.Collections.Generic.List`1[[E]] (null only
//                                                  when optional)
//
// List elements are primitives, strings, records or std::shared_ptr<record>.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/foundation/serialize/NrbfFormat.h"
#include "engine/reflect/Fields.h"

namespace PublicLib::nrbf {

template <class T>
struct VectorTraits : std::false_type {};
template <class E, class A>
struct VectorTraits<std::vector<E, A>> : std::true_type {
    using Element = E;
};

template <class T>
struct OptionalVectorTraits : std::false_type {};
template <class V>
struct OptionalVectorTraits<std::optional<V>> : VectorTraits<V> {};

template <class T>
struct SharedRecordTraits : std::false_type {};
template <engine::reflect::Record R>
struct SharedRecordTraits<std::shared_ptr<R>> : std::true_type {
    using Record = R;
};

template <class T>
constexpr PrimitiveType PrimitiveOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return PrimitiveType::Boolean;
    } else if constexpr (std::is_integral_v<T>) {
        constexpr bool s = std::is_signed_v<T>;
        if constexpr (sizeof(T) == 1) {
            return s ? PrimitiveType::SByte : PrimitiveType::Byte;
        } else if constexpr (sizeof(T) == 2) {
            return s ? PrimitiveType::Int16 : PrimitiveType::UInt16;
        } else if constexpr (sizeof(T) == 4) {
            return s ? PrimitiveType::Int32 : PrimitiveType::UInt32;
        } else if constexpr (sizeof(T) == 8) {
            return s ? PrimitiveType::Int64 : PrimitiveType::UInt64;
        } else {
            return PrimitiveType::None;
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return PrimitiveType::Single;
    } else if constexpr (std::is_same_v<T, double>) {
        return PrimitiveType::Double;
    } else {
        return PrimitiveType::None;
    }
}

template <class T>
concept PrimitiveField = PrimitiveOf<T>()
!= PrimitiveType::None;
template <class T>
concept EnumField = std::is_enum_v<T>;
template <class T>
concept StringField = std::is_same_v<T, std::string>;
template <class T>
concept RecordField = engine::reflect::Record<T>;
template <class T>
concept SharedRecordField = SharedRecordTraits<T>::value;
template <class T>
concept ListField = VectorTraits<T>::value;
template <class T>
concept OptionalListField = OptionalVectorTraits<T>::value;
template <class T>
concept ListElement = PrimitiveField<T> || StringField<T> || RecordField<T> || SharedRecordField<T>;

// The framework name of a primitive (System.<name>).
std::string_view FrameworkName(PrimitiveType p);

// The .NET type name of an enum, given by SB_ENUM beside it.
template <EnumField E>
constexpr std::string_view EnumName() {
    if constexpr (requires(E e) { SbEnumName(e); }) {
        return SbEnumName(E{});
    } else {
        static_assert(sizeof(E) == 0, "an enum field of the binary save needs its type name (SB_ENUM)");
    }
}

// The primitive of an enum's value__ member.
template <EnumField E>
constexpr PrimitiveType EnumValueOf() {
    return PrimitiveOf<std::underlying_type_t<E>>();
}

// The record class behind a record or a pointer to one.
template <class T>
struct RecordOf {
    using Type = T;
};
template <class R>
struct RecordOf<std::shared_ptr<R>> {
    using Type = R;
};

// Assembly-qualified name of a list element type, as it appears inside List`1[[...]].
template <ListElement E>
std::string QualifiedName() {
    if constexpr (PrimitiveField<E>) {
        return "System." + std::string(FrameworkName(PrimitiveOf<E>())) + ", " + std::string(kCoreLibrary);
    } else if constexpr (StringField<E>) {
        return "System.String, " + std::string(kCoreLibrary);
    } else {
        return std::string(RecordOf<E>::Type::kRecordName) + ", " + std::string(kLibraryName);
    }
}

template <ListElement E>
const std::string& ListName() {
    static const std::string name = "System.Collections.Generic.List`1[[" + QualifiedName<E>() + "]]";
    return name;
}

// Declared type of a member holding a T.
template <class T>
MemberType MemberTypeOf() {
    if constexpr (PrimitiveField<T>) {
        return {BinaryType::Primitive, PrimitiveOf<T>(), {}};
    } else if constexpr (EnumField<T>) {
        return {BinaryType::Class, EnumValueOf<T>(), std::string(EnumName<T>())};
    } else if constexpr (StringField<T>) {
        return {BinaryType::String, PrimitiveType::None, {}};
    } else if constexpr (RecordField<T> || SharedRecordField<T>) {
        return {BinaryType::Class, PrimitiveType::None, std::string(RecordOf<T>::Type::kRecordName)};
    } else if constexpr (ListField<T>) {
        return {BinaryType::SystemClass, PrimitiveType::None, ListName<typename VectorTraits<T>::Element>()};
    } else if constexpr (OptionalListField<T>) {
        return MemberTypeOf<typename T::value_type>();
    } else {
        static_assert(sizeof(T) == 0, "this field type has no binary save form");
    }
}

// Declared type of a list's _items array.
template <ListElement E>
MemberType ArrayTypeOf() {
    if constexpr (PrimitiveField<E>) {
        return {BinaryType::PrimitiveArray, PrimitiveOf<E>(), {}};
    } else if constexpr (StringField<E>) {
        return {BinaryType::StringArray, PrimitiveType::None, {}};
    } else {
        return {BinaryType::Class, PrimitiveType::None, std::string(RecordOf<E>::Type::kRecordName) + "[]"};
    }
}

template <class T>
void CollectSchemas(SchemaSet& set);

template <RecordField R>
void CollectRecordSchema(SchemaSet& set) {
    const std::string name(R::kRecordName);
    if (set.contains(name)) {
        return;
    }
    set.emplace(name, ClassSchema{name, false, {}, {}});  // stops a record type that holds itself
    ClassSchema schema{name, false, {}, {}};
    R probe{};
    probe.VisitFields([&](const char* field, auto& member) {
        using M = std::remove_cvref_t<decltype(member)>;
        schema.memberNames.emplace_back(field);
        schema.memberTypes.push_back(MemberTypeOf<M>());
        CollectSchemas<M>(set);
    });
    set[name] = std::move(schema);
}

template <class T>
void CollectSchemas(SchemaSet& set) {
    if constexpr (RecordField<T>) {
        CollectRecordSchema<T>(set);
    } else if constexpr (EnumField<T>) {
        const std::string name(EnumName<T>());
        set.try_emplace(
            name,
            ClassSchema{name, false, {"value__"}, {{BinaryType::Primitive, EnumValueOf<T>(), {}}}, true});
    } else if constexpr (SharedRecordField<T>) {
        CollectRecordSchema<typename SharedRecordTraits<T>::Record>(set);
    } else if constexpr (OptionalListField<T>) {
        CollectSchemas<typename T::value_type>(set);
    } else if constexpr (ListField<T>) {
        using E = typename VectorTraits<T>::Element;
        static_assert(ListElement<E>, "list elements must be primitives, strings or records");
        const std::string& name = ListName<E>();
        if (!set.contains(name)) {
            set.emplace(name, ClassSchema{name,
                                          true,
                                          {"_items", "_size", "_version"},
                                          {ArrayTypeOf<E>(),
                                           {BinaryType::Primitive, PrimitiveType::Int32, {}},
                                           {BinaryType::Primitive, PrimitiveType::Int32, {}}}});
        }
        CollectSchemas<E>(set);
    }
}

// Every class a stream of T may hold; built once per type.
template <class T>
const SchemaSet& SchemaFor() {
    static const SchemaSet set = [] {
        SchemaSet s;
        CollectSchemas<T>(s);
        return s;
    }();
    return set;
}

template <RecordField R>
const ClassSchema& RecordSchema() {
    static const ClassSchema& schema = SchemaFor<R>().at(std::string(R::kRecordName));
    return schema;
}

template <EnumField E>
const ClassSchema& EnumSchema() {
    static const ClassSchema& schema = SchemaFor<E>().at(std::string(EnumName<E>()));
    return schema;
}

template <ListElement E>
const ClassSchema& ListSchema() {
    static const ClassSchema& schema = SchemaFor<std::vector<E>>().at(ListName<E>());
    return schema;
}

}  // namespace PublicLib::nrbf
