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
    double Sample();
    // min + trunc(Sample() x (max - min)); min without a draw when the range holds fewer than two values.
    // A range with max below min logs an error and answers min.
    int32_t Next(int32_t min, int32_t max);

private:
    static constexpr int32_t kMBig = 2147483647;
    static constexpr int32_t kMSeed = 161803398;

    int32_t InternalSample();

    std::array<int32_t, 56> m_seedArray{};
    int32_t m_inext = 0;
    int32_t m_inextp = 31;
};
