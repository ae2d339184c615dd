#pragma once

// When the home tries its login again. A failed login is tried again after 1 s, then after 2, 4, 8 ... seconds,
// at most 60 s apart; at once when the network comes back after an outage; never while there is no network;
// and never while an attempt is still waiting for its answer. A success starts the delays from 1 s again.
// Times are seconds of any clock that only moves forward.
class LoginRetry {
public:
    static constexpr double kFirstDelaySec = 1;
    static constexpr double kLongestDelaySec = 60;

    // An attempt was sent; it is in flight until Failed or Succeeded.
    void Started();
    // The attempt failed (or could not be sent): the next one is due after the current delay, which doubles.
    void Failed(double now);
    void Succeeded();
    // A login is wanted but there is no network yet: it starts as soon as there is.
    void WaitForNetwork();

    // Once a frame: true when an attempt should start now (the caller then sends it and calls Started).
    bool Due(double now, bool reachable);

    bool waiting() const { return m_state == State::Waiting; }
    bool inFlight() const { return m_state == State::InFlight; }
    // The delay the next failure will wait.
    double nextDelay() const { return m_delay; }
    double dueAt() const { return m_due; }

private:
    enum class State { Idle, InFlight, Waiting };
    State m_state = State::Idle;
    double m_delay = kFirstDelaySec;
    double m_due = 0;
    bool m_wasReachable = true;
};
