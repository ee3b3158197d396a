// Prime tests for unsigned 32-bit numbers, by trial division over the 6k ± 1 candidates.
#pragma once

#include <cstdint>

namespace PublicLib {

class PrimeNum {
public:
    static bool IsPrime(std::uint32_t _uNum);
    // The smallest prime above the number; 0 when there is none below 2^32.
    static std::uint32_t NextPrime(std::uint32_t _uNum);
};

}  // namespace PublicLib
