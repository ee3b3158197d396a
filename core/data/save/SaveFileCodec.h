// The bytes of the save file: the record in the binary object form or as JSON text, gzip-compressed or
// not. The reader takes the form from the bytes themselves, so a file still reads when the preference
// flags that describe it are stale.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class cGameSaveData;

// How a save file is written: gzip over the binary form unless a scene says otherwise.
struct SaveFileForm {
    bool bEncrypted = true;  // gzip-compressed
    bool bJson = false;      // JSON text instead of the binary object form
    bool operator==(const SaveFileForm&) const = default;
};

class SaveFileCodec {
public:
    using Bytes = std::vector<std::uint8_t>;

    static Bytes Encode(const cGameSaveData& _kRecord, SaveFileForm _kForm);
    // The record in `_kBytes`; `_kFlags` decide only what the bytes do not show. `_kFound` gets the
    // form the bytes had. Throws (std::exception) for bytes that hold no readable record.
    static std::shared_ptr<cGameSaveData> Decode(const Bytes& _kBytes, SaveFileForm _kFlags,
                                                 SaveFileForm& _kFound);

    static bool LooksGzip(const Bytes& _kBytes);
    static bool LooksJson(const Bytes& _kBytes);
    static bool LooksBinary(const Bytes& _kBytes);
};
