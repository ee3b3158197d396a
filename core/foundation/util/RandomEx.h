// The game's repeatable random source: every draw reads the next number of one fixed table, so each run
// draws the same sequence. It computes nothing per draw. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace PublicLib {

class RandomEx {
public:
    static constexpr int kSerialArrayLength = 160'006;

    // The table: made once on first use, identical in every run and every build.
    static const std::vector<std::int32_t>& s_kSerialArray();

    class RandomX {
    public:
        // The cursor starts at |seed| modulo the table length.
        explicit constexpr RandomX(int _iSeed)
            : m_iIndexStart(static_cast<int>(Magnitude(_iSeed) % kSerialArrayLength)) {}
        // Max 0 → the table value itself; max -1 → 0; otherwise the value's remainder by max.
        int Next(int _iMax);
        int Cursor() const { return m_iIndexStart; }

    private:
        // Through 64 bits, so the most negative seed has a magnitude too.
        static constexpr long long Magnitude(int v) { return v < 0 ? -static_cast<long long>(v) : v; }

        int m_iIndexStart;  // next table position to read
    };

    // A run of draws taken in advance from a given seed. Making one reseeds the shared generator.
    class cRandomNumberSeriesInt32 {
    public:
        cRandomNumberSeriesInt32(int _iSeed, int _iLength);

        void _resetThis(int _iSeed, int _iLength);
        // Skips |step| values and takes the next; false (value 0) when the series has too few left.
        bool GetRandomNumber(int& _iValue, int _iStep);
        // The element at the index, or the first one (0 for an empty series) when out of range.
        int GetPointedIndexRandomNumber(int _iIndex) const;

    private:
        std::vector<int> m_kRandomNumber;  // the drawn values
        int m_iCurrentIndex = 0;           // next position GetRandomNumber reads from
        int m_iNumMaxOfSeries = 0;         // series length
        int m_iSeed = 0;                   // seed the series was drawn from
    };

    static void RefreshRandomSeed(int _iSeed);
    static int RandomInt(int _iMax);
    static std::uint16_t RandomUShort(int _iMax);
    // In [smaller, larger); equal bounds give that bound without a draw.
    static int RandomRangeInt(int _iA, int _iB);
    // Positive, below 2^31 - 1: a table value (the second of two draws).
    static std::int64_t RandomInt64();

private:
    static RandomX m_randomEx;  // the shared generator, seed 0 at start-up
};

}  // namespace PublicLib
