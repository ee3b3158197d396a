#include "core/foundation/util/PrimeNum.h"

#include <initializer_list>

namespace PublicLib {

namespace {
// The largest prime an unsigned 32-bit number can hold.
constexpr std::uint32_t kLargestPrime = 4'294'967'291u;
}  // namespace

bool PrimeNum::IsPrime(std::uint32_t _uNum) {
    if (_uNum <= 1) {
        return false;
    }
    if (_uNum <= 3) {
        return true;
    }
    if (_uNum % 2 == 0 || _uNum % 3 == 0) {
        return false;
    }
    const std::uint64_t x = _uNum;
    for (std::uint64_t i = 5; i * i <= x; i += 6) {
        if (x % i == 0 || x % (i + 2) == 0) {
            return false;
        }
    }
    return true;
}

std::uint32_t PrimeNum::NextPrime(std::uint32_t _uNum) {
    if (_uNum < 2) {
        return 2;
    }
    if (_uNum == 2) {
        return 3;
    }
    if (_uNum >= kLargestPrime) {
        return 0;
    }
    // Beyond 3 every prime is 6k - 1 or 6k + 1; start in the block of six that holds the number.
    for (std::uint64_t k = _uNum / 6;; ++k) {
        for (std::uint64_t candidate : {6 * k - 1, 6 * k + 1}) {
            if (k > 0 && candidate > _uNum && IsPrime(static_cast<std::uint32_t>(candidate))) {
                return static_cast<std::uint32_t>(candidate);
            }
        }
    }
}

}  // namespace PublicLib
