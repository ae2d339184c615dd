/*
 * Converts the steady clock's reading to fractional seconds.
 */
#include "engine/core/MonotonicClock.h"

#include <chrono>

namespace engine {

double SteadyMonotonicClock::Seconds() const {
    // duration<double> defaults to whole-second units, so 1500 ms gives 1.5.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
