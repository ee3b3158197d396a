// The save's serialisers over described records (SB_RECORD): the binary object-graph form (MS-NRBF, as
// a .NET BinaryFormatter writes it) and the JSON text form as UTF-8 bytes. Both readers are closed:
// they fill only the record type asked for and throw SerializationException for input they refuse.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/foundation/serialize/NrbfBinder.h"
#include "core/foundation/serialize/NrbfDocument.h"
#include "core/foundation/serialize/NrbfWriter.h"
#include "core/foundation/serialize/SerializationException.h"
#include "engine/content/JsonFields.h"
#include "engine/reflect/Fields.h"

namespace PublicLib {

namespace json_save {
// Parses UTF-8 JSON bytes; throws SerializationException on malformed or too deeply nested text.
nlohmann::json Parse(const std::vector<std::uint8_t>& bytes);
// Throws for what the reader had to skip other than unknown keys and values read as their default
// (those stay logged only).
void CheckRead(const engine::JsonDiagnostics& diag);
std::vector<std::uint8_t> ToBytes(const nlohmann::json& j);
}  // namespace json_save

class SerializeFunctions {
public:
    using Bytes = std::vector<std::uint8_t>;

    template <engine::reflect::Record T>
    static Bytes SerializeBinary(const T& _objIn) {
        return nrbf::WriteGraph(_objIn);
    }

    template <engine::reflect::Record T>
    static void SerializeBinary(const T& _objIn, std::ostream& _kStreamIn) {
        const Bytes bytes = nrbf::WriteGraph(_objIn);
        _kStreamIn.write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<std::streamsize>(bytes.size()));
        if (!_kStreamIn) {
            throw SerializationException("binary save: the stream refused the bytes");
        }
    }

    // No bytes: none. Otherwise the record, or SerializationException.
    template <engine::reflect::Record T>
    static std::shared_ptr<T> DeSerializeBinary(const Bytes& _bytesDstReal) {
        if (_bytesDstReal.empty()) {
            return nullptr;
        }
        const nrbf::NrbfDocument doc =
            nrbf::NrbfDocument::Parse(_bytesDstReal.data(), _bytesDstReal.size(), nrbf::SchemaFor<T>());
        return nrbf::NrbfBinder(doc).Root<T>();
    }

    template <engine::reflect::Record T>
    static Bytes Serialize2JsonThen2Bytes(const T& _objIn) {
        return json_save::ToBytes(engine::ToJson(_objIn));
    }

    // No object: no bytes.
    template <engine::reflect::Record T>
    static Bytes Serialize2JsonThen2Bytes(const std::shared_ptr<T>& _objIn) {
        return _objIn ? Serialize2JsonThen2Bytes(*_objIn) : Bytes{};
    }

    // No bytes or the JSON null: none. Unknown keys are logged and skipped, and a float field that is
    // null or past its range (how a non-finite value is written) reads as its default with a warning;
    // malformed text, a document that is not an object or a value of the wrong kind throw
    // SerializationException.
    template <engine::reflect::Record T>
    static std::shared_ptr<T> DeSerialize2JsonThen2object(const Bytes& _bytesDstReal) {
        if (_bytesDstReal.empty()) {
            return nullptr;
        }
        const nlohmann::json j = json_save::Parse(_bytesDstReal);
        if (j.is_null()) {
            return nullptr;
        }
        if (!j.is_object()) {
            throw SerializationException("json save: the document is not an object");
        }
        auto out = std::make_shared<T>();
        engine::JsonDiagnostics diag("json save");
        engine::FromJson(j, *out, diag);
        json_save::CheckRead(diag);
        return out;
    }
};

}  // namespace PublicLib
