/*
 * Keeps a 32-bit SDL surface in step with a bare pixel pointer, size and stride, and fills, reads
 * and exports its pixels. Fills turn a straight-alpha colour into premultiplied bytes; PixelAt
 * reverses that, and ColorAt, ToRgba and SavePng read through it. Resize does the allocating, and
 * a failed or empty size leaves null pixels and zero dimensions, which fills and reads take as
 * nothing to do.
 */
#include "engine/render/RenderSurface.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/ImageFile.h"

namespace engine {

RenderSurface::RenderSurface(int width, int height) { Resize(width, height); }

RenderSurface::~RenderSurface() {
    if (m_surface) SDL_FreeSurface(m_surface);
}

void RenderSurface::Resize(int width, int height) {
    // The old surface goes first, so pointers taken earlier from pixels() or sdlSurface() stop
    // being valid even when the size stays the same.
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    m_pixels = nullptr;
    m_width = m_height = m_stride = 0;
    if (width <= 0 || height <= 0) return;
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_surface) return;
    m_width = width;
    m_height = height;
    m_pixels = static_cast<uint32_t*>(m_surface->pixels);
    // SDL gives the pitch in bytes and may pad rows, so a row starts at y times this stride, not y
    // times the width.
    m_stride = m_surface->pitch / 4;
    Clear(Color::Clear());
}

void RenderSurface::Clear(Color color) { ClearRows(color, 0, m_height); }

void RenderSurface::ClearRows(Color color, int rowStart, int rowEnd) { ClearRows(color, rowStart, rowEnd, 0, m_width); }

void RenderSurface::ClearRows(Color color, int rowStart, int rowEnd, int columnStart, int columnEnd) {
    if (!m_pixels) return;
    rowStart = std::max(rowStart, 0), rowEnd = std::min(rowEnd, m_height);
    columnStart = std::max(columnStart, 0), columnEnd = std::min(columnEnd, m_width);
    if (columnEnd <= columnStart) return;
    // Alpha is multiplied in before rounding: red at alpha 0.5 gives 1 * 0.5 * 255 + 0.5 = 128 in
    // both the red and alpha bytes, so value is 0x80000080.
    auto ch = [&](float v) { return static_cast<uint32_t>(Clamp01(v) * Clamp01(color.a) * 255.0f + 0.5f); };
    uint32_t a = static_cast<uint32_t>(Clamp01(color.a) * 255.0f + 0.5f);
    uint32_t value = ch(color.r) | (ch(color.g) << 8) | (ch(color.b) << 16) | (a << 24);
    for (int y = rowStart; y < rowEnd; ++y) {
        uint32_t* row = m_pixels + static_cast<size_t>(y) * static_cast<size_t>(m_stride);
        std::fill(row + columnStart, row + columnEnd, value);
    }
}

uint32_t RenderSurface::PixelAt(int x, int y) const {
    if (!m_pixels || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    uint32_t p = m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_stride) + static_cast<size_t>(x)];
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    // Divides alpha back out with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) / 128 =
    // 128. The cap keeps a channel larger than its alpha from spilling into the next byte.
    auto un = [&](uint32_t c) {
        uint32_t v = (c * 255 + a / 2) / a;
        return v > 255 ? 255u : v;
    };
    return un(p & 255) | (un((p >> 8) & 255) << 8) | (un((p >> 16) & 255) << 16) | (a << 24);
}

Color RenderSurface::ColorAt(int x, int y) const {
    uint32_t p = PixelAt(x, y);
    return {static_cast<float>(p & 255) / 255.0f, static_cast<float>((p >> 8) & 255) / 255.0f,
            static_cast<float>((p >> 16) & 255) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
}

std::vector<uint8_t> RenderSurface::ToRgba() const {
    std::vector<uint8_t> out(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    size_t i = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            uint32_t p = PixelAt(x, y);
            out[i++] = static_cast<uint8_t>(p & 255);
            out[i++] = static_cast<uint8_t>((p >> 8) & 255);
            out[i++] = static_cast<uint8_t>((p >> 16) & 255);
            out[i++] = static_cast<uint8_t>(p >> 24);
        }
    return out;
}

bool RenderSurface::SavePng(const std::string& path) const {
    auto rgba = ToRgba();
    return SavePngFile(path, m_width, m_height, rgba.data());
}

}  // namespace engine
