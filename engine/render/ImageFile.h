#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: straight-alpha RGBA bytes, rows top first.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// PNG and JPEG through SDL2_image. Failures log a line and answer empty/false.
std::optional<RgbaPicture> LoadImageFile(const std::string& path);
std::optional<RgbaPicture> DecodeImage(const uint8_t* bytes, size_t size);
// Writes straight-alpha RGBA as PNG: to a temporary file beside `path`, then renamed over it.
bool SavePngFile(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace engine
