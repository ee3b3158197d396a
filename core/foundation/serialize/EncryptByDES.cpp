/*
 * Text goes in through EncryptDES and comes back through DecryptDES, which run the same stages in
 * opposite order: key and vector checks, the block cipher, and Base64 on the cipher text side. The
 * helpers report failure as nullopt, and the two string functions turn that into a log line and an
 * empty string. No state is kept between calls; the vector is read from the settings each time.
 */
#include "core/foundation/serialize/EncryptByDES.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <nettle/base64.h>
#include <nettle/des.h>

#include <charconv>

namespace {

constexpr std::size_t kBlock = DES_BLOCK_SIZE;

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte is taken as the start of a
// character.
bool IsUtf8Lead(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
}

// The first `count` characters (code points) of the text, or nullopt when it has fewer.
std::optional<std::string_view> FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsUtf8Lead(text[i])) {
            // The cut is made at the start of the character after the last one wanted, so a
            // multi-byte last character keeps all its bytes. For count 8, "abcdefghij" is cut at
            // index 8.
            if (seen == count) {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    if (seen == count) {
        return text;
    }
    return std::nullopt;
}

std::optional<EncryptByDES::Block> KeyBlock(std::string_view key) {
    // The size is in bytes, not characters: eight two-byte characters make 16 bytes and are
    // refused.
    if (key.size() != kBlock) {
        return std::nullopt;
    }
    EncryptByDES::Block block{};
    for (std::size_t i = 0; i < kBlock; ++i) {
        block[i] = static_cast<std::uint8_t>(key[i]);
    }
    return block;
}

// Nettle's des_set_key returns 0 for a weak key, which leaves good false; check it before using
// ctx.
struct DesKey {
    des_ctx ctx{};
    bool good = false;
    explicit DesKey(const EncryptByDES::Block& key) : good(des_set_key(&ctx, key.data()) == 1) {}
};

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<EncryptByDES::Block> EncryptByDES::Keys() {
    const std::string hex = engine::Settings::Get("des.iv");
    Block iv{};
    if (hex.size() != 2 * kBlock) {
        engine::Log::Error("setting des.iv must be {} hex digits", 2 * kBlock);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kBlock; ++i) {
        const char* first = hex.data() + 2 * i;
        auto [ptr, ec] = std::from_chars(first, first + 2, iv[i], 16);
        // The end pointer matters as well as the error code: "1g" parses as 1 without an error but
        // stops after one digit. A valid pair such as "1f" gives 31.
        if (ec != std::errc() || ptr != first + 2) {
            engine::Log::Error("setting des.iv must be {} hex digits", 2 * kBlock);
            return std::nullopt;
        }
    }
    return iv;
}

std::optional<std::vector<std::uint8_t>> EncryptByDES::EncryptCbc(std::span<const std::uint8_t> plain,
                                                                  const Block& key, const Block& iv) {
    DesKey des(key);
    if (!des.good) {
        return std::nullopt;
    }
    // PKCS#7: always 1 to 8 bytes of padding, each holding the count.
    const std::size_t pad = kBlock - plain.size() % kBlock;
    // For 13 bytes of text, pad is 8 - 5 = 3, giving 16 bytes ending in 3, 3, 3. Text of 8 bytes
    // gets a whole extra block of eights, and empty text becomes one block of padding.
    std::vector<std::uint8_t> out(plain.begin(), plain.end());
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
    Block chain = iv;
    for (std::size_t at = 0; at < out.size(); at += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i) {
            // chain holds the previous cipher block, or the vector for the first one. It is
            // encrypted in place, so it is ready for the next round without another copy.
            chain[i] ^= out[at + i];
        }
        des_encrypt(&des.ctx, kBlock, chain.data(), chain.data());
        std::copy(chain.begin(), chain.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> EncryptByDES::DecryptCbc(std::span<const std::uint8_t> cipher,
                                                                  const Block& key, const Block& iv) {
    DesKey des(key);
    if (!des.good || cipher.empty() || cipher.size() % kBlock != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(cipher.size());
    Block chain = iv;
    for (std::size_t at = 0; at < cipher.size(); at += kBlock) {
        des_decrypt(&des.ctx, kBlock, out.data() + at, cipher.data() + at);
        for (std::size_t i = 0; i < kBlock; ++i) {
            // The order matters: the decrypted block needs the previous cipher block, so chain is
            // overwritten only after it has been used.
            out[at + i] ^= chain[i];
            chain[i] = cipher[at + i];
        }
    }
    const std::size_t pad = out.back();
    // This range check keeps the start index below from wrapping: out holds at least one 8-byte
    // block, and pad is at most 8.
    if (pad < 1 || pad > kBlock) {
        return std::nullopt;
    }
    for (std::size_t i = out.size() - pad; i < out.size(); ++i) {
        if (out[i] != pad) {
            return std::nullopt;
        }
    }
    out.resize(out.size() - pad);
    return out;
}

std::string EncryptByDES::ToBase64(std::span<const std::uint8_t> bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<std::vector<std::uint8_t>> EncryptByDES::FromBase64(std::string_view text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // The macro gives an upper bound; the decoder sets length to the bytes written and the resize
    // drops the rest. Sixteen bytes encode to 24 characters, for which 18 bytes are reserved here.
    std::vector<std::uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
    std::size_t length = out.size();
    if (base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()) != 1 ||
        base64_decode_final(&ctx) != 1) {
        return std::nullopt;
    }
    out.resize(length);
    return out;
}

std::string EncryptByDES::EncryptDES(std::string_view encryptString, std::string_view encryptKey) {
    const auto keyText = FirstCharacters(encryptKey, kBlock);
    const auto key = keyText ? KeyBlock(*keyText) : std::nullopt;
    if (!key) {
        engine::Log::Error("DES encryption failed: the key must be 8 characters of 8 bytes");
        return {};
    }
    const auto iv = Keys();
    // Keys has already logged what is wrong with the setting, so this failure leaves two log
    // lines.
    if (!iv) {
        engine::Log::Error("DES encryption failed: no initialisation vector");
        return {};
    }
    const auto cipher = EncryptCbc(Bytes(encryptString), *key, *iv);
    if (!cipher) {
        engine::Log::Error("DES encryption failed: the key is weak");
        return {};
    }
    return ToBase64(*cipher);
}

std::string EncryptByDES::DecryptDES(std::string_view decryptString, std::string_view decryptKey) {
    const auto key = KeyBlock(decryptKey);
    if (!key) {
        engine::Log::Error("DES decryption failed: the key must be 8 bytes");
        return {};
    }
    const auto iv = Keys();
    if (!iv) {
        engine::Log::Error("DES decryption failed: no initialisation vector");
        return {};
    }
    const auto cipher = FromBase64(decryptString);
    if (!cipher) {
        engine::Log::Error("DES decryption failed: the text is not Base64");
        return {};
    }
    // Padding that does not check out is how a wrong key or damaged text shows up here.
    const auto plain = DecryptCbc(*cipher, *key, *iv);
    if (!plain) {
        engine::Log::Error("DES decryption failed: wrong key or damaged cipher text");
        return {};
    }
    return {plain->begin(), plain->end()};
}
