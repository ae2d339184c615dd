/*
 * Times the login retries with a small state machine: the owner reports each attempt's outcome and
 * polls Due with the current time.
 */
#include "home/LoginRetry.h"

#include <algorithm>

void LoginRetry::Started() { m_state = State::InFlight; }

void LoginRetry::Failed(double now) {
    m_state = State::Waiting;
    m_due = now + m_delay;
    m_delay = std::min(m_delay * 2, kLongestDelaySec);
}

void LoginRetry::Succeeded() {
    m_state = State::Idle;
    m_delay = kFirstDelaySec;
}

void LoginRetry::WaitForNetwork() {
    m_state = State::Waiting;
    m_due = 0;
    m_wasReachable = false;
}

bool LoginRetry::Due(double now, bool reachable) {
    const bool cameBack = reachable && !m_wasReachable;
    // Recorded before the early return, so an outage during an attempt is still noticed.
    m_wasReachable = reachable;
    if (m_state != State::Waiting || !reachable) return false;
    if (cameBack) m_due = now;
    return now >= m_due;
}
