#pragma once

// What the service keeps of one player, room or request, in bytes, and the rates it serves a peer at.
// The sizes are chosen so that the largest frame carrying them stays within the body clients accept
// (ServiceFrame::kMaxBody): the check-token reply of a player in a room, with its own profile, the other
// member's and the room's data, and a friend list. The game's own largest record ("infos" with every emoji
// set, avatar and category owned, under 2 KB) and a head-to-head record per friend for 50 friends (under
// 350 bytes each at the longest name) fit the app-user data.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <string>

namespace localservice::bounds {

// Profile fields (User/UpdateInfo sets the country and the icon; the service makes the rest).
constexpr std::size_t kName = 96;
constexpr std::size_t kAvatar = 256;
constexpr std::size_t kCountry = 8;
constexpr std::size_t kIcon = 32;

// Custom data: a key, a value, the number of keys and all keys and values together.
struct DataBounds {
    std::size_t keyBytes;
    std::size_t valueBytes;
    std::size_t keys;
    std::size_t totalBytes;
};
constexpr DataBounds kAppData{32, 4096, 128, 20 * 1024};
constexpr DataBounds kMemberData{32, 1024, 32, 2 * 1024};
constexpr DataBounds kRoomData{32, 1024, 32, 4 * 1024};

// The `once` of a signed request (the SDK's are sixteen digits), as the service remembers it.
constexpr std::size_t kOnce = 64;

// A room message (a claim, an emoji, the start message) relayed to the other member.
constexpr std::size_t kRoomMessage = 8 * 1024;

// Rows of one leaderboard page: far within the 8 MiB a client reads of an HTTP reply.
constexpr int kLeaderboardRows = 500;

// The test-mode journal: entries and the bytes of their bodies together.
constexpr std::size_t kJournalBytes = 16u << 20;

// A rate: so many a second on average, with bursts of up to `burst` at once.
struct Rate {
    double perSecond;
    double burst;
};
// Room messages a member may have relayed: a person claims a word or sends an emoji a second at most; a burst
// after a network stall still passes. Over it, the member is taken out of the room and disconnected.
constexpr Rate kRoomMessages{20, 200};
// New guests: per device and per connection ten a minute, for the whole service a hundred a second.
constexpr Rate kRegistrationsPerDevice{10.0 / 60, 10};
constexpr Rate kRegistrationsPerConnection{10.0 / 60, 10};
constexpr Rate kRegistrations{100, 500};
// Friend requests: per device and per connection one a second (twenty at once), for the whole service 200 a second.
constexpr Rate kFriendRequestsPerDevice{1, 20};
constexpr Rate kFriendRequestsPerConnection{1, 20};
constexpr Rate kFriendRequests{200, 1000};

class Bucket {
public:
    using Clock = std::chrono::steady_clock;
    // Takes one call; false when the rate is used up (nothing taken then).
    bool Take(const Rate& rate, Clock::time_point now) {
        Refill(rate, now);
        if (m_tokens < 1) {
            return false;
        }
        m_tokens -= 1;
        return true;
    }
    // Full again: nothing would be lost by forgetting it.
    bool Full(const Rate& rate, Clock::time_point now) {
        Refill(rate, now);
        return m_tokens >= rate.burst;
    }

private:
    void Refill(const Rate& rate, Clock::time_point now) {
        if (m_tokens < 0) {
            m_tokens = rate.burst;
        } else {
            const double seconds = std::chrono::duration<double>(now - m_last).count();
            m_tokens = std::min(rate.burst, m_tokens + std::max(0.0, seconds) * rate.perSecond);
        }
        m_last = now;
    }
    double m_tokens = -1;  // not used yet: full
    Clock::time_point m_last;
};

inline bool Fits(const std::map<std::string, std::string>& data, const DataBounds& b) {
    if (data.size() > b.keys) {
        return false;
    }
    std::size_t total = 0;
    for (const auto& [key, value] : data) {
        if (key.size() > b.keyBytes || value.size() > b.valueBytes) {
            return false;
        }
        total += key.size() + value.size();
    }
    return total <= b.totalBytes;
}

}  // namespace localservice::bounds
