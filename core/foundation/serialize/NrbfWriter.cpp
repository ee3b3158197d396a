/*
 * Turns write calls into NRBF records on one byte buffer and keeps the ids that let later records
 * point back at earlier ones. The constructor puts out the header, the Begin calls put out the
 * head of a class or array whose values the caller must then write, and Finish drains the queue of
 * pending objects and closes the stream. Objects, strings, arrays and the library draw their ids
 * from one counter, so the order of calls decides the numbers.
 */
#include "core/foundation/serialize/NrbfWriter.h"

namespace PublicLib::nrbf {

namespace {
// The header names the root by this id before any object exists, so the first NewId call must go
// to the root, as WriteGraph does.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
}  // namespace

NrbfWriter::NrbfWriter() {
    out_.Record(RecordType::SerializedStreamHeader);
    out_.I32(kRootId);
    out_.I32(kHeaderId);
    out_.I32(1);  // major version
    out_.I32(0);  // minor version
}

std::int32_t NrbfWriter::IdOf(const void* object, bool& isNew) {
    // The 0 placeholder lets one lookup both find and insert, and an id is drawn only for a new
    // address. The first call for an object may give 5 with isNew set, the next gives 5 without
    // it, so the object is queued once.
    auto [it, inserted] = sharedIds_.try_emplace(object, 0);
    isNew = inserted;
    if (inserted) {
        it->second = NewId();
    }
    return it->second;
}

std::int32_t NrbfWriter::LibraryId() {
    if (libraryId_ == 0) {
        libraryId_ = NewId();
        out_.Record(RecordType::BinaryLibrary);
        out_.I32(libraryId_);
        out_.String(kLibraryName);
    }
    return libraryId_;
}

void NrbfWriter::BeginClass(std::int32_t id, const ClassSchema& schema) {
    if (auto it = metadataIds_.find(schema.name); it != metadataIds_.end()) {
        out_.Record(RecordType::ClassWithId);
        out_.I32(id);
        out_.I32(it->second);
        return;
    }
    bool needsLibrary = !schema.systemClass;
    // A system class needs the library too when a member is of a Class type, because that member's
    // type entry carries the library id.
    for (const MemberType& m : schema.memberTypes) {
        needsLibrary = needsLibrary || m.binaryType == BinaryType::Class;
    }
    // The library record comes before the first record that names it.
    const std::int32_t library = needsLibrary ? LibraryId() : 0;
    // The key is a view of the schema's name, so those characters must outlive the writer.
    metadataIds_.emplace(schema.name, id);

    out_.Record(schema.systemClass ? RecordType::SystemClassWithMembersAndTypes
                                   : RecordType::ClassWithMembersAndTypes);
    out_.I32(id);
    out_.String(schema.name);
    out_.I32(static_cast<std::int32_t>(schema.memberNames.size()));
    for (const std::string& name : schema.memberNames) {
        out_.String(name);
    }
    for (const MemberType& m : schema.memberTypes) {
        out_.U8(static_cast<std::uint8_t>(m.binaryType));
    }
    for (const MemberType& m : schema.memberTypes) {
        switch (m.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                out_.U8(static_cast<std::uint8_t>(m.primitive));
                break;
            case BinaryType::SystemClass:
                out_.String(m.className);
                break;
            case BinaryType::Class:
                out_.String(m.className);
                out_.I32(library);
                break;
            default:
                break;
        }
    }
    if (!schema.systemClass) {
        out_.I32(library);
    }
}

void NrbfWriter::String(std::string_view text) {
    out_.Record(RecordType::BinaryObjectString);
    out_.I32(NewId());
    out_.String(text);
}

void NrbfWriter::Reference(std::int32_t id) {
    out_.Record(RecordType::MemberReference);
    out_.I32(id);
}

void NrbfWriter::Nulls(std::int32_t count) {
    if (count <= 0) {
        return;
    }
    if (count == 1) {
        out_.Record(RecordType::ObjectNull);
    } else if (count < 256) {
        // The count is one byte here, so 255 is the last run to fit and 256 takes the four-byte
        // form.
        out_.Record(RecordType::ObjectNullMultiple256);
        out_.U8(static_cast<std::uint8_t>(count));
    } else {
        out_.Record(RecordType::ObjectNullMultiple);
        out_.I32(count);
    }
}

void NrbfWriter::BeginPrimitiveArray(std::int32_t id, std::int32_t length, PrimitiveType type) {
    out_.Record(RecordType::ArraySinglePrimitive);
    out_.I32(id);
    out_.I32(length);
    out_.U8(static_cast<std::uint8_t>(type));
}

void NrbfWriter::BeginStringArray(std::int32_t id, std::int32_t length) {
    out_.Record(RecordType::ArraySingleString);
    out_.I32(id);
    out_.I32(length);
}

void NrbfWriter::BeginClassArray(std::int32_t id, std::int32_t length, std::string_view elementClass) {
    // Fetched first because LibraryId may itself write a record, which must not land inside this
    // one.
    const std::int32_t library = LibraryId();
    out_.Record(RecordType::BinaryArray);
    out_.I32(id);
    out_.U8(0);   // BinaryArrayType Single
    out_.I32(1);  // rank
    out_.I32(length);
    out_.U8(static_cast<std::uint8_t>(BinaryType::Class));
    out_.String(elementClass);
    out_.I32(library);
}

std::vector<std::uint8_t> NrbfWriter::Finish() {
    while (!queue_.empty()) {
        // Copied before the pop, because write may queue further objects; the loop runs until
        // those are written too.
        const Pending next = queue_.front();
        queue_.pop_front();
        next.write(*this, next.object, next.id);
    }
    out_.Record(RecordType::MessageEnd);
    return std::move(out_.Bytes());
}

}  // namespace PublicLib::nrbf
