/*
 * Turns a byte buffer into an id-to-object table, refusing input that breaks the expected class
 * layouts or the size limits. Parse hands an empty document to a parser, whose Run reads the
 * header and then one record after another up to the end record. ReadObject, ReadMembers or
 * ReadElements, and ReadValue call each other for nested data, and an object met inside another is
 * stored on its own and leaves only a reference behind. They share one read position and running
 * totals of records, elements and depth. Failure throws, so no half-filled document is returned.
 */
#include "core/foundation/serialize/NrbfDocument.h"

#include <cstring>

#include "core/foundation/serialize/SerializationException.h"

namespace PublicLib::nrbf {

namespace {

// A stored member type that fits the declared one: the same type, or for an enum the bare primitive of
// its value, as saves of this project held enums before they were written as BinaryFormatter does.
bool Fits(const MemberType& stored, const MemberType& declared) {
    // A declared class with a primitive set is an enum. ReadAdditionalInfo fills in only the name
    // of a stored class, so plain equality would refuse it. An enum over Int32 thus accepts either
    // a class of its own name or a bare Int32, but not a bare Byte.
    if (declared.binaryType == BinaryType::Class && declared.primitive != PrimitiveType::None) {
        return (stored.binaryType == BinaryType::Class && stored.className == declared.className) ||
               (stored.binaryType == BinaryType::Primitive && stored.primitive == declared.primitive);
    }
    return stored == declared;
}

}  // namespace

// Reads one stream front to back, once: the position, totals and tables are not reset, so each
// parse needs a fresh instance. It keeps references to the schemas and the document, and both must
// outlive it.
class NrbfParser {
public:
    NrbfParser(const std::uint8_t* data, std::size_t size, const SchemaSet& schemas, NrbfDocument& doc)
        : data_(data), size_(size), schemas_(schemas), doc_(doc) {}

    void Run() {
        if (NextRecord() != RecordType::SerializedStreamHeader) {
            Fail("the stream does not start with a header record");
        }
        // The header fields have a fixed order, root id, header id, major, minor, so the unused
        // header id must still be read to reach the version.
        doc_.rootId_ = I32();
        I32();  // header id
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        if (major != 1 || minor != 0) {
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        for (;;) {
            const RecordType rt = NextRecord();
            if (rt == RecordType::MessageEnd) {
                break;
            }
            if (rt == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            // Objects at this level are not in place, so even an enum object needs a positive id
            // here.
            ReadObject(rt, false);
        }
        if (pos_ != size_) {
            Fail(std::to_string(size_ - pos_) + " bytes follow the end record");
        }
        // The root can be checked only after the loop, since its record need not be the first one.
        if (!doc_.objects_.contains(doc_.rootId_)) {
            Fail("the root object " + std::to_string(doc_.rootId_) + " is missing");
        }
    }

private:
    // One class layout as the stream declares it. Entry i of slots and of types describes the i-th
    // stored member, so the two vectors must stay the same length.
    struct Metadata {
        const ClassSchema* schema = nullptr;
        std::vector<std::size_t> slots;  // file member -> schema member
        std::vector<MemberType> types;   // in file order
    };

    // The reported byte is the current position, which for a bad value is usually just past it.
    // Being noreturn, it lets callers use a lookup result right after the failed case without
    // another branch.
    [[noreturn]] void Fail(const std::string& what) const {
        throw SerializationException("binary save: " + what + " (at byte " + std::to_string(pos_) + ")");
    }

    void Need(std::size_t n) const {
        // pos_ never exceeds size_, so the subtraction cannot wrap, whereas pos_ + n could for a
        // large n. Call this before touching data_.
        if (n > size_ - pos_) {
            Fail("the stream ends early");
        }
    }
    std::uint8_t U8() {
        Need(1);
        return data_[pos_++];
    }
    std::int32_t I32() {
        Need(4);
        std::int32_t v;
        // Copying avoids an unaligned read, as fields start at any byte.
        std::memcpy(&v, data_ + pos_, 4);
        pos_ += 4;
        return v;
    }
    std::int32_t Length(const char* what, std::int32_t max) {
        const std::int32_t n = I32();
        // Negative counts must go before callers convert the result to an unsigned size. Zero is
        // allowed and gives an empty class or array.
        if (n < 0 || n > max) {
            Fail(std::string(what) + " " + std::to_string(n) + " is out of bounds");
        }
        return n;
    }
    std::string String() {
        std::uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = U8();
            // The fifth byte may add only three bits, which keeps the length within 31 bits. The
            // mask also covers the continuation bit, so the loop ends here at the latest. For a
            // shorter case, bytes AC 02 give 44 + (2 << 7) = 300.
            if (shift == 28 && (b & 0xF8) != 0) {
                Fail("a string length is not a valid 7-bit encoded number");
            }
            n |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                break;
            }
        }
        if (n > static_cast<std::uint32_t>(Limits::kMaxStringBytes)) {
            Fail("a string of " + std::to_string(n) + " bytes is longer than allowed");
        }
        Need(n);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }
    RecordType NextRecord() {
        // Counts header, library and end records too. The code is cast unchecked; unknown ones
        // reach the default case of ReadObject and fail there.
        if (++records_ > Limits::kMaxRecords) {
            Fail("too many records");
        }
        return static_cast<RecordType>(U8());
    }
    std::uint64_t Primitive(PrimitiveType p) {
        const int n = PrimitiveSize(p);
        if (n == 0) {
            Fail("primitive type " + std::to_string(static_cast<int>(p)) + " is not supported");
        }
        Need(n);
        std::uint64_t bits = 0;
        // The value fills the low bytes and the rest stay zero, with no sign extension: an Int16
        // of -1 becomes 0xFFFF, so a reader must narrow it by its primitive type.
        std::memcpy(&bits, data_ + pos_, n);
        pos_ += n;
        return bits;
    }

    void ReadLibrary() {
        const std::int32_t id = I32();
        std::string name = String();
        if (name != kLibraryName) {
            Fail("library '" + name + "' is not the game's");
        }
        if (id <= 0 || !libraries_.emplace(id, std::move(name)).second) {
            Fail("library id " + std::to_string(id) + " is invalid or repeated");
        }
    }
    void CheckLibrary(std::int32_t id) const {
        // A library record must therefore come before the first class that names it.
        if (!libraries_.contains(id)) {
            Fail("library id " + std::to_string(id) + " was not declared");
        }
    }

    MemberType ReadAdditionalInfo(BinaryType bt) {
        MemberType t;
        t.binaryType = bt;
        switch (bt) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = static_cast<PrimitiveType>(U8());
                break;
            case BinaryType::SystemClass:
                t.className = String();
                break;
            case BinaryType::Class:
                // The name precedes the library id in the stream, so these two reads cannot be
                // swapped.
                t.className = String();
                CheckLibrary(I32());
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                Fail("binary type " + std::to_string(static_cast<int>(bt)) + " is not valid");
        }
        return t;
    }

    Metadata ReadClassMetadata(RecordType rt, std::int32_t& id) {
        id = I32();
        const std::string name = String();
        const std::int32_t count = Length("member count", Limits::kMaxMembers);
        // The stream holds all names, then all type codes, then the extra information of each
        // type. Merging these loops would read bytes of one group as another.
        std::vector<std::string> names(count);
        for (std::string& n : names) {
            n = String();
        }
        std::vector<BinaryType> binaryTypes(count);
        for (BinaryType& bt : binaryTypes) {
            bt = static_cast<BinaryType>(U8());
        }
        Metadata md;
        md.types.reserve(count);
        for (BinaryType bt : binaryTypes) {
            md.types.push_back(ReadAdditionalInfo(bt));
        }
        const bool system = rt == RecordType::SystemClassWithMembersAndTypes;
        if (!system) {
            CheckLibrary(I32());
        }

        const auto it = schemas_.find(name);
        // The record kind must agree with the schema, so a framework list cannot pose as a game
        // class or the reverse.
        if (it == schemas_.end() || it->second.systemClass != system) {
            Fail("class '" + name + "' is not one the save holds");
        }
        md.schema = &it->second;
        const ClassSchema& schema = it->second;
        std::vector<bool> seen(schema.memberNames.size(), false);
        // Members may come in any order and some may be absent. With schema members a, b, c and
        // stored c, a, slots becomes 2, 0 and b is left Missing by ReadMembers.
        for (std::int32_t i = 0; i < count; ++i) {
            std::size_t slot = 0;
            while (slot < schema.memberNames.size() && schema.memberNames[slot] != names[i]) {
                ++slot;
            }
            if (slot == schema.memberNames.size()) {
                Fail("class '" + name + "' has no member '" + names[i] + "'");
            }
            if (seen[slot]) {
                Fail("member '" + name + "." + names[i] + "' appears twice");
            }
            if (!Fits(md.types[i], schema.memberTypes[slot])) {
                Fail("member '" + name + "." + names[i] + "' has the wrong type");
            }
            seen[slot] = true;
            md.slots.push_back(slot);
        }
        return md;
    }

    void ReadMembers(Object& obj, const Metadata& md) {
        obj.kind = Object::Kind::Class;
        obj.schema = md.schema;
        obj.values.assign(md.schema->memberNames.size(), Value{});
        for (std::size_t i = 0; i < md.types.size(); ++i) {
            // The stored type decides how to read, not the schema's: an enum held as a bare
            // primitive has no record code before it, while the other types start with one.
            const MemberType& t = md.types[i];
            Value& v = obj.values[md.slots[i]];
            if (t.binaryType == BinaryType::Primitive) {
                v.kind = Value::Kind::Primitive;
                v.primitive = t.primitive;
                v.bits = Primitive(t.primitive);
            } else {
                v = ReadValue(nullptr);
            }
        }
    }

    // A record in a member or element position; runs of nulls only where `nullRun` can take them.
    Value ReadValue(std::int32_t* nullRun) {
        for (;;) {
            const RecordType rt = NextRecord();
            switch (rt) {
                case RecordType::BinaryLibrary:
                    // A library declaration may stand before the value; it is taken in and the
                    // loop goes on to the record that holds the value.
                    ReadLibrary();
                    continue;
                case RecordType::MemberReference: {
                    Value v;
                    v.kind = Value::Kind::Reference;
                    v.id = I32();
                    if (v.id <= 0) {
                        Fail("reference to invalid id " + std::to_string(v.id));
                    }
                    return v;
                }
                case RecordType::ObjectNull: {
                    Value v;
                    v.kind = Value::Kind::Null;
                    return v;
                }
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // The caller's pointer receives the count, one byte in the short form and four
                    // in the long. Its range is checked in ReadElements.
                    if (nullRun == nullptr) {
                        Fail("a run of nulls outside an array");
                    }
                    *nullRun = rt == RecordType::ObjectNullMultiple256 ? U8() : I32();
                    Value v;
                    v.kind = Value::Kind::Null;
                    return v;
                }
                default: {
                    // Each nested object adds several stack frames, so this limit bounds the
                    // recursion. A failure skips the decrement, which is harmless because the
                    // parse ends.
                    if (++depth_ > Limits::kMaxDepth) {
                        Fail("objects nest too deeply");
                    }
                    Value v;
                    v.kind = Value::Kind::Reference;
                    v.id = ReadObject(rt, true);
                    --depth_;
                    return v;
                }
            }
        }
    }

    void ReadElements(Object& obj) {
        // The total is checked before reserving, so many arrays of allowed length cannot together
        // pass the limit.
        elements_ += static_cast<std::size_t>(obj.length);
        if (elements_ > Limits::kMaxTotalElements) {
            Fail("arrays hold too many elements");
        }
        obj.values.reserve(obj.length);
        while (obj.values.size() < static_cast<std::size_t>(obj.length)) {
            std::int32_t run = 1;
            const Value v = ReadValue(&run);
            const std::size_t left = obj.length - obj.values.size();
            // A single value leaves run at 1. With length 5 and 2 values present, a run of 3 fills
            // the array, while 4 or 0 is refused.
            if (run < 1 || static_cast<std::size_t>(run) > left) {
                Fail("a run of " + std::to_string(run) + " nulls does not fit the array");
            }
            obj.values.insert(obj.values.end(), static_cast<std::size_t>(run), v);
        }
    }

    // `inPlace`: in a member or element position, where a value-type object may stand.
    std::int32_t ReadObject(RecordType rt, bool inPlace) {
        Object obj;
        std::int32_t id = 0;
        switch (rt) {
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes: {
                Metadata md = ReadClassMetadata(rt, id);
                // The layout is stored before the members are read, because a nested object may
                // already refer to it by this id. Nested inserts can rehash the map, but
                // references to its elements stay valid.
                const auto [it, fresh] = metadata_.emplace(id, std::move(md));
                if (!fresh) {
                    Fail("object id " + std::to_string(id) + " is repeated");
                }
                ReadMembers(obj, it->second);
                break;
            }
            case RecordType::ClassWithId: {
                id = I32();
                // The layout is found under the id of the object that first declared it, so that
                // object must come earlier or enclose this one.
                const std::int32_t metadataId = I32();
                const auto it = metadata_.find(metadataId);
                if (it == metadata_.end()) {
                    Fail("class metadata " + std::to_string(metadataId) + " was not declared");
                }
                ReadMembers(obj, it->second);
                break;
            }
            case RecordType::BinaryObjectString:
                id = I32();
                obj.kind = Object::Kind::String;
                obj.text = String();
                break;
            case RecordType::ArraySinglePrimitive: {
                id = I32();
                obj.kind = Object::Kind::PrimitiveArray;
                obj.length = Length("array length", Limits::kMaxArrayLength);
                obj.primitive = static_cast<PrimitiveType>(U8());
                const int size = PrimitiveSize(obj.primitive);
                if (size == 0) {
                    Fail("arrays of primitive type " + std::to_string(static_cast<int>(obj.primitive)) +
                         " are not supported");
                }
                // At most 2^20 elements of 8 bytes, or 8 MiB, so the product cannot overflow. Need
                // confirms the bytes exist before they are copied.
                const std::size_t bytes = static_cast<std::size_t>(obj.length) * size;
                Need(bytes);
                elements_ += static_cast<std::size_t>(obj.length);
                if (elements_ > Limits::kMaxTotalElements) {
                    Fail("arrays hold too many elements");
                }
                obj.raw.assign(data_ + pos_, data_ + pos_ + bytes);
                pos_ += bytes;
                break;
            }
            case RecordType::ArraySingleString:
            case RecordType::ArraySingleObject:
                id = I32();
                obj.kind = rt == RecordType::ArraySingleString ? Object::Kind::StringArray
                                                               : Object::Kind::ObjectArray;
                obj.length = Length("array length", Limits::kMaxArrayLength);
                ReadElements(obj);
                break;
            case RecordType::BinaryArray: {
                id = I32();
                if (U8() != 0) {
                    Fail("only single-dimension arrays are supported");
                }
                if (I32() != 1) {
                    Fail("only arrays of rank 1 are supported");
                }
                obj.kind = Object::Kind::ClassArray;
                obj.length = Length("array length", Limits::kMaxArrayLength);
                // The element type follows the length, and its class must be a known one outside
                // the framework.
                const MemberType element = ReadAdditionalInfo(static_cast<BinaryType>(U8()));
                const auto it = schemas_.find(element.className);
                if (element.binaryType != BinaryType::Class || it == schemas_.end() ||
                    it->second.systemClass) {
                    Fail("an array of '" + element.className + "' is not one the save holds");
                }
                obj.elementClass = element.className;
                ReadElements(obj);
                break;
            }
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembers:
                // Fail does not return, so this never runs on into the default case.
                Fail("class records without member types are not supported");
            default:
                Fail("unexpected record type " + std::to_string(static_cast<int>(rt)));
        }
        // A value-type object (an enum value) written in place has a negative id; nothing refers to it.
        const bool valueInPlace = inPlace && obj.kind == Object::Kind::Class && obj.schema->valueType;
        // The id tests run before obj is moved into the table. An id of -3 passes for an in-place
        // enum but not for a record, and 0 never passes. Members are stored before their owner, so
        // a nested object that took the owner's id is noticed here at the latest.
        if (id == 0 || (id < 0 && !valueInPlace) || !doc_.objects_.emplace(id, std::move(obj)).second) {
            Fail("object id " + std::to_string(id) + " is invalid or repeated");
        }
        return id;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    // Next unread byte; Need is called before each advance to keep it at or below size_.
    std::size_t pos_ = 0;
    const SchemaSet& schemas_;
    NrbfDocument& doc_;
    std::unordered_map<std::int32_t, Metadata> metadata_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::size_t records_ = 0;
    // Sum of the declared lengths of all arrays so far, primitive ones included.
    std::size_t elements_ = 0;
    int depth_ = 0;
};

NrbfDocument NrbfDocument::Parse(const std::uint8_t* data, std::size_t size, const SchemaSet& schemas) {
    NrbfDocument doc;
    // Class objects keep pointers into schemas, so the set must outlive the returned document, not
    // just this call.
    NrbfParser(data, size, schemas, doc).Run();
    return doc;
}

const Object& NrbfDocument::Get(std::int32_t id) const {
    const auto it = objects_.find(id);
    // References are stored without looking up their target, which may come later in the stream;
    // one whose target never came shows up here.
    if (it == objects_.end()) {
        throw SerializationException("binary save: no object with id " + std::to_string(id));
    }
    return it->second;
}

}  // namespace PublicLib::nrbf
