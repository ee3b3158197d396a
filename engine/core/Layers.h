// The 32 named layers and masks built from their names.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerTable {
public:
    static constexpr int kCount = 32;
    LayerTable();
    void SetName(int layer, std::string name);
    const std::string& Name(int layer) const;
    int Find(std::string_view name) const;

private:
    std::array<std::string, kCount> names_;
};

class LayerMask {
public:
    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class Range>
    static std::uint32_t GetMaskOf(const Range& names) {
        std::uint32_t mask = 0;
        for (const auto& n : names) {
            int l = NameToLayer(n);
            if (l >= 0) {
                mask |= 1u << l;
            }
        }
        return mask;
    }
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
};

}  // namespace engine
