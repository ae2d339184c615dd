#pragma once

#include <array>
#include <cstdint>

// The shared board stream: Knuth's subtractive generator as both players of a match run it. Two devices seeded
// with the same value give the same draws in the same order, so every step here is fixed to the bit: 32-bit
// wrapping integers, a multiplication by the double nearest 1/2147483647 and a truncating conversion.
class SeededRandom {
public:
    explicit SeededRandom(int32_t seed);

    // The next value in [0, 1).
    double Sample() { return static_cast<double>(InternalSample()) * kInvMBig; }
    // min + trunc(Sample() x (max - min)); min without a draw when the range holds fewer than two values.
    // A range with max below min logs an error and answers min. Inline: the board draws hundreds per build.
    int32_t Next(int32_t min, int32_t max) {
        if (max < min) return ReportBadRange(min);
        uint32_t diff = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
        if (diff < 2) return min;
        double product = static_cast<double>(diff) * Sample();
        return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(product));
    }

private:
    static constexpr int32_t kMBig = 2147483647;
    static constexpr int32_t kMSeed = 161803398;
    // 0x3E00000000200000: the double nearest 1/2147483647; samples multiply by it rather than divide.
    static constexpr double kInvMBig = 1.0 / 2147483647.0;

    int32_t InternalSample() {
        int32_t locINext = m_inext + 1;
        if (locINext >= 56) locINext = 1;
        int32_t locINextp = m_inextp + 1;
        if (locINextp >= 56) locINextp = 1;
        // 32-bit wrapping subtraction, then back into [0, MBIG).
        int32_t v = static_cast<int32_t>(static_cast<uint32_t>(m_seedArray[locINext]) -
                                         static_cast<uint32_t>(m_seedArray[locINextp]));
        if (v < 0) v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(kMBig));
        m_seedArray[locINext] = v;
        m_inext = locINext;
        m_inextp = locINextp;
        return v;
    }
    static int32_t ReportBadRange(int32_t min);

    std::array<int32_t, 56> m_seedArray{};
    int32_t m_inext = 0;
    int32_t m_inextp = 31;
};
