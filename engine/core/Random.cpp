/*
 * Draws from one process-wide generator, seeded from the system on first use.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes its upper bound, hence the minus one: Range(0, 3) yields 0, 1 or
    // 2.
    std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(dist(Engine()));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    double t = dist(Engine());
    // Subtracting in double avoids float overflow for very wide ranges.
    float v = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    return v > max ? max : v;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

}  // namespace engine
