// A small string cipher: DES in CBC mode with PKCS#7 padding, cipher text as Base64. The 8-byte
// initialisation vector is the setting "des.iv" (16 hex digits). Nothing here logs a key, a vector or
// a text. A failure is logged and gives an empty result, never the input text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class EncryptByDES {
public:
    using Block = std::array<std::uint8_t, 8>;

    // Key: the first 8 characters of the key text, which must come to 8 bytes of UTF-8.
    static std::string EncryptDES(std::string_view encryptString, std::string_view encryptKey);
    // Key: the whole key text, which must be 8 bytes of UTF-8.
    static std::string DecryptDES(std::string_view decryptString, std::string_view decryptKey);

    // The vector, or nullopt (logged) when the setting is not 8 bytes of hex.
    static std::optional<Block> Keys();

    // The cipher itself on bytes; nullopt for a weak key, or cipher text that is not whole blocks or
    // whose padding is wrong.
    static std::optional<std::vector<std::uint8_t>> EncryptCbc(std::span<const std::uint8_t> plain,
                                                               const Block& key, const Block& iv);
    static std::optional<std::vector<std::uint8_t>> DecryptCbc(std::span<const std::uint8_t> cipher,
                                                               const Block& key, const Block& iv);

    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    // nullopt for text that is not Base64.
    static std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);
};
