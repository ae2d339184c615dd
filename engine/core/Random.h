#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's own generator, for randomness that devices need not share.
class Random {
public:
    // Integer in [min, max); min when the range is empty.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    static void Seed(uint64_t seed);

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
