/*
 * Moves one match through its phases and remembers which match each leave request belonged to. The
 * generation rises only when matching begins, which lets a late reply be told from a current one.
 */
#include "online/bridge/MatchState.h"

void MatchState::BeginMatching() {
    ++m_generation;
    m_phase = Phase::Matching;
    m_roomId.clear();
}

void MatchState::StopMatching() {
    if (m_phase == Phase::Matching) m_phase = Phase::Idle;
}

void MatchState::SetUpDone(const std::string& roomId) {
    m_phase = Phase::SetUp;
    m_roomId = roomId;
}

void MatchState::OpponentArrived() {
    if (m_phase == Phase::SetUp) m_phase = Phase::Playing;
}

void MatchState::ComputerSeated() {
    m_phase = Phase::Computer;
    m_roomId.clear();
}

void MatchState::Clear() {
    m_phase = Phase::Idle;
    m_roomId.clear();
}

void MatchState::LeaveSent() {
    m_pendingLeaves.push_back(m_generation);
    // Outside a room the request is still queued, so that its reply finds an entry, but the phase
    // stays.
    if (m_phase == Phase::SetUp || m_phase == Phase::Playing) m_phase = Phase::Leaving;
}

bool MatchState::LeaveAnswered() {
    if (m_pendingLeaves.empty()) return false;
    uint64_t generation = m_pendingLeaves.front();
    m_pendingLeaves.pop_front();
    // A leave sent in generation 1 and answered after matching began again meets generation 2: its
    // entry is dropped and the new match stays untouched.
    if (generation != m_generation) return false;
    if (m_phase == Phase::Leaving || m_phase == Phase::SetUp || m_phase == Phase::Playing) Clear();
    return true;
}

MatchState::StartGate MatchState::OnStartMessage() const {
    switch (m_phase) {
        case Phase::SetUp:
            return StartGate::Apply;
        case Phase::Matching:
            return StartGate::Keep;
        default:
            return StartGate::Ignore;
    }
}
