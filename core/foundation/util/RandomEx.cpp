#include "core/foundation/util/RandomEx.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace PublicLib {

namespace {

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// SplitMix64 (Steele, Lea and Flood) from a fixed seed. The table depends on nothing but these lines:
// inventory serial ids come from it, so changing the generator or the seed changes every new id.
constexpr std::uint64_t kTableSeed = 0x5B1A'DE00'2026'0001ull;

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E37'79B9'7F4A'7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
    return z ^ (z >> 31);
}

std::vector<std::int32_t> MakeTable() {
    std::vector<std::int32_t> table;
    table.reserve(RandomEx::kSerialArrayLength);
    std::uint64_t state = kTableSeed;
    while (table.size() < static_cast<std::size_t>(RandomEx::kSerialArrayLength)) {
        // The top 31 bits, uniform over [0, 2^31); rejecting 0 and 2^31 - 1 keeps it uniform over the rest.
        const auto v = static_cast<std::int32_t>(SplitMix64(state) >> 33);
        if (v > 0 && v < kMaxInt) {
            table.push_back(v);
        }
    }
    return table;
}

}  // namespace

constinit RandomEx::RandomX RandomEx::m_randomEx{0};

const std::vector<std::int32_t>& RandomEx::s_kSerialArray() {
    static const std::vector<std::int32_t> table = MakeTable();
    return table;
}

int RandomEx::RandomX::Next(int _iMax) {
    const auto& table = s_kSerialArray();
    if (m_iIndexStart == kSerialArrayLength) {
        m_iIndexStart = 0;
    }
    const int value = table[static_cast<std::size_t>(m_iIndexStart)];
    ++m_iIndexStart;
    if (_iMax == 0) {
        return value;
    }
    if (_iMax == -1) {
        return 0;
    }
    return value % _iMax;
}

RandomEx::cRandomNumberSeriesInt32::cRandomNumberSeriesInt32(int _iSeed, int _iLength) {
    _resetThis(_iSeed, _iLength);
}

void RandomEx::cRandomNumberSeriesInt32::_resetThis(int _iSeed, int _iLength) {
    m_iCurrentIndex = 0;
    if (_iLength < 0) {
        _iLength = 1;
    }
    m_iSeed = _iSeed;
    m_iNumMaxOfSeries = _iLength;
    m_kRandomNumber.assign(static_cast<std::size_t>(_iLength), 0);
    RefreshRandomSeed(_iSeed);
    for (int& value : m_kRandomNumber) {
        value = RandomInt(kMaxInt);
    }
}

bool RandomEx::cRandomNumberSeriesInt32::GetRandomNumber(int& _iValue, int _iStep) {
    _iValue = 0;
    const long long target = m_iCurrentIndex + std::llabs(static_cast<long long>(_iStep));
    if (target >= static_cast<long long>(m_kRandomNumber.size())) {
        return false;
    }
    _iValue = m_kRandomNumber[static_cast<std::size_t>(target)];
    m_iCurrentIndex = static_cast<int>(target) + 1;
    return true;
}

int RandomEx::cRandomNumberSeriesInt32::GetPointedIndexRandomNumber(int _iIndex) const {
    if (_iIndex >= 0 && _iIndex < m_iNumMaxOfSeries) {
        return m_kRandomNumber[static_cast<std::size_t>(_iIndex)];
    }
    return m_kRandomNumber.empty() ? 0 : m_kRandomNumber.front();
}

void RandomEx::RefreshRandomSeed(int _iSeed) {
    m_randomEx = RandomX(_iSeed);
}

int RandomEx::RandomInt(int _iMax) {
    return m_randomEx.Next(_iMax);
}

std::uint16_t RandomEx::RandomUShort(int _iMax) {
    const int a = std::abs(RandomInt(_iMax));  // a draw is never the most negative int
    return static_cast<std::uint16_t>(_iMax != 0 ? a % _iMax : a);
}

int RandomEx::RandomRangeInt(int _iA, int _iB) {
    const int lo = std::min(_iA, _iB);
    const int hi = std::max(_iA, _iB);
    if (lo == hi) {
        return lo;
    }
    // A span too wide for an int takes the table value whole: it is below any such span.
    const long long span = static_cast<long long>(hi) - lo;
    const long long r = RandomInt(span <= kMaxInt ? static_cast<int>(span) : 0);
    return static_cast<int>(std::clamp(lo + r, static_cast<long long>(lo), static_cast<long long>(hi)));
}

std::int64_t RandomEx::RandomInt64() {
    RandomInt(kMaxInt);
    return std::llabs(static_cast<long long>(RandomInt(kMaxInt)));
}

}  // namespace PublicLib
