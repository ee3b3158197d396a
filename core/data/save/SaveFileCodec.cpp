/*
 * Turns a save record into file bytes and back. Encoding serialises the record as JSON or in the
 * binary form and then gzips it if asked. Decoding goes the other way: it unwraps gzip first, then
 * tests the inner bytes to choose the deserialiser. The form it found goes back to the caller,
 * whose own flags count only when the inner bytes look like neither form.
 */
#include "core/data/save/SaveFileCodec.h"

#include "core/data/save/cGameSaveData.h"
#include "core/foundation/serialize/GZip.h"
#include "core/foundation/serialize/NrbfFormat.h"
#include "core/foundation/serialize/SerializeFunctions.h"

#include <stdexcept>

namespace {

// Reads a little-endian value. Each byte is widened to unsigned first, so the shift by 24 cannot
// overflow a signed int. The caller must make sure that at + 3 is inside the buffer.
std::int32_t ReadInt32(const SaveFileCodec::Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
        static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

SaveFileCodec::Bytes SaveFileCodec::Encode(const cGameSaveData& _kRecord, SaveFileForm _kForm) {
    Bytes raw = _kForm.bJson ? PublicLib::SerializeFunctions::Serialize2JsonThen2Bytes(_kRecord)
                             : PublicLib::SerializeFunctions::SerializeBinary(_kRecord);
    if (!_kForm.bEncrypted) {
        return raw;
    }
    return PublicLib::GZip::Compress(raw, 0, raw.size());
}

bool SaveFileCodec::LooksGzip(const Bytes& _kBytes) {
    return _kBytes.size() >= 2 && _kBytes[0] == 0x1f && _kBytes[1] == 0x8b;
}

bool SaveFileCodec::LooksJson(const Bytes& _kBytes) {
    std::size_t i = 0;
    if (_kBytes.size() >= 3 && _kBytes[0] == 0xef && _kBytes[1] == 0xbb && _kBytes[2] == 0xbf) {
        i = 3;  // UTF-8 byte-order mark
    }
    while (i < _kBytes.size() &&
           (_kBytes[i] == ' ' || _kBytes[i] == '\t' || _kBytes[i] == '\r' || _kBytes[i] == '\n')) {
        ++i;
    }
    // Only an object counts: text starting with '[' or holding nothing but whitespace is not taken
    // for JSON.
    return i < _kBytes.size() && _kBytes[i] == '{';
}

bool SaveFileCodec::LooksBinary(const Bytes& _kBytes) {
    // Stream header: record type, root id, header id, major version 1, minor version 0.
    constexpr std::size_t kHeaderBytes = 17;
    // The size test must come first: the second read covers offsets 13 to 16, the last of the 17
    // header bytes.
    return _kBytes.size() >= kHeaderBytes &&
           _kBytes[0] == static_cast<std::uint8_t>(PublicLib::nrbf::RecordType::SerializedStreamHeader) &&
           ReadInt32(_kBytes, 9) == 1 && ReadInt32(_kBytes, 13) == 0;
}

std::shared_ptr<cGameSaveData> SaveFileCodec::Decode(const Bytes& _kBytes, SaveFileForm _kFlags,
                                                     SaveFileForm& _kFound) {
    if (_kBytes.empty()) {
        throw std::runtime_error("the file is empty");
    }
    _kFound.bEncrypted = LooksGzip(_kBytes);
    const Bytes raw = _kFound.bEncrypted ? PublicLib::GZip::Decompress(_kBytes) : Bytes{};
    // A reference, so that uncompressed input is parsed in place without a copy.
    const Bytes& inner = _kFound.bEncrypted ? raw : _kBytes;
    if (LooksJson(inner)) {
        _kFound.bJson = true;
    } else if (LooksBinary(inner)) {
        _kFound.bJson = false;
    } else {
        _kFound.bJson = _kFlags.bJson;
    }
    std::shared_ptr<cGameSaveData> record =
        _kFound.bJson ? PublicLib::SerializeFunctions::DeSerialize2JsonThen2object<cGameSaveData>(inner)
                      : PublicLib::SerializeFunctions::DeSerializeBinary<cGameSaveData>(inner);
    if (!record) {
        throw std::runtime_error("the file holds no save record");
    }
    return record;
}
