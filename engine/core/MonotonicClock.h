#pragma once

namespace engine {

// The engine's real time: seconds from an arbitrary start that never go back and, unlike the frame's deltas, are
// never clamped. What must follow the wall clock across a stall or a suspended process reads it (an online race's
// clock, which both players must end together); everything else runs on the frame's game time.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual double Seconds() const = 0;
};

// The machine's steady clock: the engine's own unless a test or a simulated run puts another in its place.
class SteadyMonotonicClock final : public MonotonicClock {
public:
    double Seconds() const override;
};

// A clock that moves only when told: the test rig and the desktop runner's simulated clock advance it with each
// frame they step, and a test moves it on its own to stand for a stall.
class ManualMonotonicClock final : public MonotonicClock {
public:
    double Seconds() const override { return m_seconds; }
    // Negative amounts are ignored: the clock never goes back.
    void Advance(double seconds) {
        if (seconds > 0) m_seconds += seconds;
    }

private:
    double m_seconds = 0;
};

}  // namespace engine
