#pragma once

#include <cstdint>
#include <deque>
#include <string>

// Where the current online match stands, as the bridge sees it. It gates the room messages: a start message
// is applied only once this side has set up the room, a word only while a human opponent plays, and a room
// is kept across a reconnection only while its battle or its result is up. Leave requests are answered in
// the order they were sent, so each reply is matched to the match it belonged to.
class MatchState {
public:
    enum class Phase {
        Idle,      // no match
        Matching,  // a matchmaking request is out, or a challenge is being taken up
        SetUp,     // room known, players listed, own start message sent; the opponent's not yet in
        Playing,   // both start messages exchanged: the battle, its rematches and its result
        Leaving,   // this side asked to leave the room and waits for the reply
        Computer,  // the computer opponent took the seat; nothing of a room applies
    };
    enum class StartGate { Apply, Keep, Ignore };

    Phase phase() const { return m_phase; }
    // Counts the matches of the run; a new one starts with every matchmaking request and taken-up challenge.
    uint64_t generation() const { return m_generation; }
    const std::string& roomId() const { return m_roomId; }

    void BeginMatching();
    // Matching stopped before any room was set up.
    void StopMatching();
    void SetUpDone(const std::string& roomId);
    void OpponentArrived();
    void ComputerSeated();
    // Back to no match, e.g. when a set-up failed or the computer game ended.
    void Clear();

    // A leave request of the current match went out.
    void LeaveSent();
    // The next leave reply arrived: true when it belongs to the current match (which then ends), false when it
    // answers a leave of an earlier match or none was asked for.
    bool LeaveAnswered();
    size_t pendingLeaves() const { return m_pendingLeaves.size(); }

    // What an opponent's start message does now: Apply after this side's set-up, Keep (until the set-up)
    // while matching, else Ignore.
    StartGate OnStartMessage() const;
    // Words travel only while a human opponent plays.
    bool AcceptsWord() const { return m_phase == Phase::Playing; }
    // Rematch and emoji messages need the room of a running match.
    bool AcceptsRoomTraffic() const { return m_phase == Phase::SetUp || m_phase == Phase::Playing; }
    // A room survives a reconnection only while its battle or result is on.
    bool KeepsRoom() const { return m_phase == Phase::SetUp || m_phase == Phase::Playing; }
    // Whether a finished match may still be set up (not once the computer took the seat).
    bool AcceptsSetUp() const { return m_phase != Phase::Computer; }
    // A match is being made or played (the computer's included).
    bool InMatch() const { return m_phase != Phase::Idle && m_phase != Phase::Leaving; }

private:
    Phase m_phase = Phase::Idle;
    uint64_t m_generation = 0;
    std::string m_roomId;
    std::deque<uint64_t> m_pendingLeaves;
};
