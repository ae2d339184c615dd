#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

// An RGBA picture in memory that the painter draws into: an SDL surface of premultiplied pixels, rows top first.
// Needs no display.
class RenderSurface {
public:
    RenderSurface(int width, int height);
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;
    ~RenderSurface();

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool valid() const { return m_surface != nullptr; }
    // Changes the size; the content is cleared.
    void Resize(int width, int height);

    void Clear(Color color);
    // Clears rows [rowStart, rowEnd) only, or only columns [columnStart, columnEnd) of them.
    void ClearRows(Color color, int rowStart, int rowEnd);
    void ClearRows(Color color, int rowStart, int rowEnd, int columnStart, int columnEnd);
    // The pixel at (x, y) from the top-left corner, straight alpha, channels 0..255 packed as bytes R, G, B, A.
    uint32_t PixelAt(int x, int y) const;
    Color ColorAt(int x, int y) const;

    // Straight-alpha RGBA bytes, rows top first.
    std::vector<uint8_t> ToRgba() const;
    // Writes the picture as PNG through a temporary file and a rename; false (and a log line) on failure.
    bool SavePng(const std::string& path) const;

    uint32_t* pixels() { return m_pixels; }
    const uint32_t* pixels() const { return m_pixels; }
    int stridePixels() const { return m_stride; }
    SDL_Surface* sdlSurface() const { return m_surface; }

private:
    SDL_Surface* m_surface = nullptr;
    uint32_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
};

}  // namespace engine
