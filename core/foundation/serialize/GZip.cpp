/*
 * Both directions stream through a fixed stack chunk into a growing vector, feeding zlib its input
 * in slices. Failures reported by zlib are thrown as GZipException, and a local End object
 * releases the zlib state on return and on throw alike.
 */
#include "core/foundation/serialize/GZip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace PublicLib {
namespace {

constexpr int kGzipWindowBits = 15 + 16;  // 15-bit window, gzip header and trailer instead of zlib's

// zlib counts input in uInt; feed large buffers in slices that fit.
constexpr std::size_t kMaxZlibSlice = std::numeric_limits<uInt>::max() / 2;

// zlib leaves msg null for some failures, and a std::string must not be built from a null pointer.
std::string ZlibMessage(const z_stream& zs, int code) {
    if (zs.msg != nullptr) {
        return zs.msg;
    }
    return "zlib error " + std::to_string(code);
}

}  // namespace

std::vector<std::uint8_t> GZip::Compress(const std::vector<std::uint8_t>& raw, std::size_t offset,
                                         std::size_t count) {
    // Written as a subtraction because offset + count could wrap around. With 100 bytes, offset 40
    // and count 70, 70 exceeds the 60 left and is refused.
    if (offset > raw.size() || count > raw.size() - offset) {
        throw GZipException("gzip: offset " + std::to_string(offset) + " and count " + std::to_string(count) +
                            " lie outside " + std::to_string(raw.size()) + " bytes");
    }
    z_stream zs{};
    int rc = deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK) {
        throw GZipException("gzip: cannot start the compressor: " + ZlibMessage(zs, rc));
    }
    struct End {
        z_stream& zs;
        ~End() { deflateEnd(&zs); }
    } end{zs};

    std::vector<std::uint8_t> out;
    out.reserve(count / 2 + 64);
    const std::uint8_t* next = raw.data() + offset;
    std::size_t left = count;
    std::uint8_t chunk[kChunkBytes];
    // The body runs at least once, so a count of 0 still writes a complete gzip member with empty
    // content.
    do {
        const std::size_t slice = std::min(left, kMaxZlibSlice);
        zs.next_in = const_cast<Bytef*>(next);
        zs.avail_in = static_cast<uInt>(slice);
        next += slice;
        left -= slice;
        // left has already been reduced by this slice, so Z_FINISH goes with the last slice only.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            zs.next_out = chunk;
            zs.avail_out = sizeof(chunk);
            rc = deflate(&zs, flush);
            // Z_BUF_ERROR is let through: it only means that an extra call, made because the last
            // chunk came back exactly full, had nothing to do.
            if (rc == Z_STREAM_ERROR) {
                throw GZipException("gzip: compression failed: " + ZlibMessage(zs, rc));
            }
            out.insert(out.end(), chunk, chunk + (sizeof(chunk) - zs.avail_out));
        } while (zs.avail_out == 0);
    } while (left > 0);
    if (rc != Z_STREAM_END) {
        throw GZipException("gzip: compression did not finish: " + ZlibMessage(zs, rc));
    }
    return out;
}

std::vector<std::uint8_t> GZip::Decompress(const std::vector<std::uint8_t>& gzip) {
    std::vector<std::uint8_t> out;
    if (gzip.empty()) {
        return out;
    }
    z_stream zs{};
    int rc = inflateInit2(&zs, kGzipWindowBits);
    if (rc != Z_OK) {
        throw GZipException("gzip: cannot start the decompressor: " + ZlibMessage(zs, rc));
    }
    struct End {
        z_stream& zs;
        ~End() { inflateEnd(&zs); }
    } end{zs};

    const std::uint8_t* next = gzip.data();
    std::size_t left = gzip.size();
    std::uint8_t chunk[kChunkBytes];
    for (;;) {
        // Refilled only once zlib has used up its input, since the unread rest may already hold
        // the start of the next member.
        if (zs.avail_in == 0 && left > 0) {
            const std::size_t slice = std::min(left, kMaxZlibSlice);
            zs.next_in = const_cast<Bytef*>(next);
            zs.avail_in = static_cast<uInt>(slice);
            next += slice;
            left -= slice;
        }
        zs.next_out = chunk;
        zs.avail_out = sizeof(chunk);
        rc = inflate(&zs, Z_NO_FLUSH);
        const std::size_t produced = sizeof(chunk) - zs.avail_out;
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            throw GZipException("gzip: malformed stream: " + ZlibMessage(zs, rc));
        }
        // out never exceeds the cap, so the subtraction cannot wrap. With 864 bytes of room left,
        // a chunk of 4096 is refused before it is appended.
        if (produced > kMaxDecompressedBytes - out.size()) {
            throw GZipException("gzip: content is larger than " + std::to_string(kMaxDecompressedBytes) +
                                " bytes");
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (rc == Z_STREAM_END) {
            if (zs.avail_in == 0 && left == 0) {
                return out;
            }
            // Another member follows (RFC 1952 allows a series); it must be gzip as well.
            rc = inflateReset(&zs);
            // The reset leaves next_in and avail_in alone, so reading goes on right after the
            // finished member.
            if (rc != Z_OK) {
                throw GZipException("gzip: cannot read the next member: " + ZlibMessage(zs, rc));
            }
            continue;
        }
        // Running out of input is not enough by itself, as zlib may still hold output; the stream
        // counts as cut short once a pass makes no progress.
        if (rc == Z_BUF_ERROR || (produced == 0 && zs.avail_in == 0 && left == 0)) {
            throw GZipException("gzip: stream ends before its trailer");
        }
    }
}

}  // namespace PublicLib
