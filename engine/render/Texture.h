#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Pixels ready for drawing: premultiplied RGBA (bytes R, G, B, A in memory) with a chain of half-size levels
// for pictures drawn much smaller than they are.
class Texture {
public:
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;  // rows top first
    };

    // From straight-alpha RGBA bytes, rows top first. Null for an empty or inconsistent picture.
    static std::shared_ptr<Texture> FromRgba(int width, int height, const uint8_t* rgba);
    // A white picture whose alpha is `coverage` (one byte per pixel): glyphs, tinted when drawn.
    static std::shared_ptr<Texture> FromCoverage(int width, int height, const uint8_t* coverage);

    int width() const { return m_levels.front().width; }
    int height() const { return m_levels.front().height; }
    int levelCount() const { return static_cast<int>(m_levels.size()); }
    const Level& level(int index) const { return m_levels[static_cast<size_t>(index)]; }
    bool opaque() const { return m_opaque; }
    // Unique in the process: two textures never share one, even at the same address one after the other.
    uint64_t serial() const { return m_serial; }

private:
    void BuildLevels();

    std::vector<Level> m_levels;
    bool m_opaque = false;
    uint64_t m_serial = NextSerial();
    static uint64_t NextSerial();
};

}  // namespace engine
