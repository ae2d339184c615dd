#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A decoded picture: `rgba` holds width * height * 4 bytes, rows top to bottom. It stays empty when only the
// size is known (the header-only decoder used until the drawing layer installs a full one).
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace engine
