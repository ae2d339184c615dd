/*
 * Turns raw bytes into premultiplied 32-bit pixels, either from straight-alpha colour or from one
 * coverage channel. Both factories refuse empty sizes and null data before filling the base level.
 * Colour pictures then get a chain of smaller levels averaged from that base, while coverage
 * pictures keep the base alone.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {

// Red takes the lowest byte, so a little-endian machine stores R, G, B, A in that order. Each
// argument must already fit in 8 bits.
uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | (g << 8) | (b << 16) | (a << 24); }

}  // namespace

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    auto t = std::make_shared<Texture>();
    Level base{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height))};
    bool opaque = true;
    for (size_t i = 0; i < base.pixels.size(); ++i) {
        const uint8_t* p = rgba + i * 4;
        uint32_t a = p[3];
        if (a != 255) opaque = false;
        // Adding 127 rounds to nearest: red 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        base.pixels[i] = Pack((p[0] * a + 127) / 255, (p[1] * a + 127) / 255, (p[2] * a + 127) / 255, a);
    }
    t->m_levels.push_back(std::move(base));
    t->m_opaque = opaque;
    t->BuildLevels();
    return t;
}

uint64_t Texture::NextSerial() {
    static std::atomic<uint64_t> next{0};
    // The first serial is 1, which leaves 0 free to mean no texture.
    return ++next;
}

std::shared_ptr<Texture> Texture::FromCoverage(int width, int height, const uint8_t* coverage) {
    if (width <= 0 || height <= 0 || !coverage) return nullptr;
    auto t = std::make_shared<Texture>();
    Level base{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height))};
    for (size_t i = 0; i < base.pixels.size(); ++i) {
        uint32_t a = coverage[i];
        base.pixels[i] = Pack(a, a, a, a);
    }
    t->m_levels.push_back(std::move(base));
    return t;
}

void Texture::BuildLevels() {
    // Box-filtered halves down to a few pixels; premultiplied values average correctly.
    while (true) {
        // The push_back that ends each pass may move the levels, so this reference is taken afresh
        // every time round.
        const Level& src = m_levels.back();
        // Stops once both sides are under 8: 64x4 goes to 32x2, 16x1, 8x1 and 4x1.
        if (src.width < 8 && src.height < 8) break;
        Level dst;
        // An odd side loses its last row or column: 9 pixels become 4, read from 0 to 7.
        dst.width = src.width > 1 ? src.width / 2 : 1;
        dst.height = src.height > 1 ? src.height / 2 : 1;
        dst.pixels.resize(static_cast<size_t>(dst.width) * static_cast<size_t>(dst.height));
        for (int y = 0; y < dst.height; ++y) {
            int y0 = src.height > 1 ? y * 2 : 0, y1 = src.height > 1 ? y0 + 1 : 0;
            for (int x = 0; x < dst.width; ++x) {
                int x0 = src.width > 1 ? x * 2 : 0, x1 = src.width > 1 ? x0 + 1 : 0;
                uint32_t q[4] = {src.pixels[static_cast<size_t>(y0 * src.width + x0)],
                                 src.pixels[static_cast<size_t>(y0 * src.width + x1)],
                                 src.pixels[static_cast<size_t>(y1 * src.width + x0)],
                                 src.pixels[static_cast<size_t>(y1 * src.width + x1)]};
                uint32_t out = 0;
                for (int c = 0; c < 4; ++c) {
                    uint32_t sum = 0;
                    for (uint32_t v : q) sum += (v >> (c * 8)) & 255u;
                    out |= ((sum + 2) / 4) << (c * 8);
                }
                dst.pixels[static_cast<size_t>(y * dst.width + x)] = out;
            }
        }
        m_levels.push_back(std::move(dst));
    }
}

}  // namespace engine
