#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A decoded picture: `rgba` holds width * height * 4 bytes, rows top to bottom. It stays empty when only the
// size is known (the header-only decoder used until the drawing layer installs a full one).
//
// One form of the pixels at a time: the first time the picture is drawn, the drawing layer makes its own form of
// them (`drawable`, shared by every renderer and gone with the picture) and lets `rgba` go.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::shared_ptr<const void> drawable{};
    size_t drawableBytes = 0;

    // What the pixels take, in whichever form they are.
    size_t pixelBytes() const { return rgba.size() + drawableBytes; }
};

}  // namespace engine
