#pragma once

#include "engine/platform/Clock.h"

namespace engine {

// A clock that moves only when told: Set or Advance (the monotonic reading moves with Advance only).
class FakeClock : public Clock {
public:
    explicit FakeClock(int64_t utcSecondsSince1970 = 0, int utcOffsetSec = 0)
        : m_now(TimePoint(std::chrono::seconds(utcSecondsSince1970))), m_offsetSec(utcOffsetSec) {}

    TimePoint Now() const override { return m_now; }
    int UtcOffsetSec(TimePoint) const override { return m_offsetSec; }
    double MonotonicSec() const override { return m_monotonicSec; }

    void Set(TimePoint now) { m_now = now; }
    void SetUtcSeconds(int64_t seconds) { m_now = TimePoint(std::chrono::seconds(seconds)); }
    void SetUtcOffsetSec(int offsetSec) { m_offsetSec = offsetSec; }
    void Advance(std::chrono::milliseconds by) {
        m_now += by;
        m_monotonicSec += static_cast<double>(by.count()) / 1000.0;
    }

private:
    TimePoint m_now;
    int m_offsetSec = 0;
    double m_monotonicSec = 0;
};

}  // namespace engine
