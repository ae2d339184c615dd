#pragma once

#include <cstdint>
#include <string>

namespace pvpsdk {

// The app profile of another player met (filled from the server's profile records).
struct AppPlayerInfo {
    std::uint64_t playerId = 0;
    std::string name;
    std::string avatar;
    std::int32_t level = 0;
    std::int32_t score = 0;
    std::int32_t winTimes = 0;
    std::int32_t loseTimes = 0;
};

}  // namespace pvpsdk
