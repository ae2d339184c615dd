/*
 * Holds a settable instant and zone offset, from which the calendar methods inherited from Clock
 * give repeatable results.
 */
#pragma once

#include "engine/platform/Clock.h"

namespace engine {

// A clock that moves only when told: Set or Advance.
class FakeClock : public Clock {
public:
    explicit FakeClock(int64_t utcSecondsSince1970 = 0, int utcOffsetSec = 0)
        : m_now(TimePoint(std::chrono::seconds(utcSecondsSince1970))), m_offsetSec(utcOffsetSec) {}

    TimePoint Now() const override { return m_now; }
    // The instant is ignored: one offset holds for past and future alike, so a daylight-saving
    // change needs SetUtcOffsetSec.
    int UtcOffsetSec(TimePoint) const override { return m_offsetSec; }

    void Set(TimePoint now) { m_now = now; }
    void SetUtcSeconds(int64_t seconds) { m_now = TimePoint(std::chrono::seconds(seconds)); }
    void SetUtcOffsetSec(int offsetSec) { m_offsetSec = offsetSec; }
    void Advance(std::chrono::milliseconds by) { m_now += by; }

private:
    TimePoint m_now;
    int m_offsetSec = 0;
};

}  // namespace engine
