// Gzip streams (RFC 1952) for the save file: compress a slice of bytes, decompress a whole stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace PublicLib {

// A stream that is not gzip, is cut short, fails its check or grows past the output cap.
class GZipException : public std::runtime_error {
public:
    explicit GZipException(const std::string& what) : std::runtime_error(what) {}
};

class GZip {
public:
    // Largest decompressed size accepted; a bigger output is treated as a bomb, not a save.
    static constexpr std::size_t kMaxDecompressedBytes = 64u * 1024u * 1024u;
    static constexpr std::size_t kChunkBytes = 4096;

    // One gzip member holding `count` bytes of `raw` from `offset`, trailer included.
    static std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& raw, std::size_t offset,
                                              std::size_t count);
    // The content of every member of the stream, in order; no bytes in gives no bytes out.
    static std::vector<std::uint8_t> Decompress(const std::vector<std::uint8_t>& gzip);
};

}  // namespace PublicLib
