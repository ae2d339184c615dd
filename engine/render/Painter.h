#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RenderSurface;
class Texture;

// Pixels of the target from its top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(PixelRect a, PixelRect b) = default;
};
PixelRect Intersect(PixelRect a, PixelRect b);

// Radial fills sweep an angle around a corner (90), an edge's middle (180) or the centre (360).
// Origins follow the usual UI numbering: 90: bottom-left, top-left, top-right, bottom-right;
// 180: bottom, left, top, right; 360: bottom, right, top, left.
enum class RadialFill { None, Radial90, Radial180, Radial360 };

// One rectangle to draw: a textured or solid quad under an affine map, tinted, clipped, optionally radially filled.
struct Quad {
    Affine2 toPixels;                  // local space (y up) to target pixels (y down)
    Rect local;                        // the rectangle in local space
    Rect uv{0, 0, 1, 1};               // texture coordinates of `local`; v = 0 is the picture's bottom row
    const Texture* texture = nullptr;  // null draws a solid colour; must outlive Finish()
    uint64_t textureSerial = 0;        // texture->serial() when the caller has it at hand (0: read from the texture)
    Color color = Color::White();      // tint (multiplies the texture), alpha included
    PixelRect clip{0, 0, 1 << 30, 1 << 30};
    RadialFill radial = RadialFill::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
};

// Records quads in drawing order and rasterises them into a surface in Finish(), splitting the surface into
// horizontal bands drawn on worker threads (the recorded order is kept within every band).
class Painter {
public:
    // `threads` 0: one per core, at most 8.
    explicit Painter(int threads = 0);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    // With a background, Finish() first fills the target with it, each band just before drawing its rows.
    void Begin(RenderSurface& target, std::optional<Color> background = std::nullopt);
    // A frame drawn over the last one: Finish() compares the quads with those of the previous incremental frame
    // into the same target and redraws only the rectangles where they differ (cleared to the background first),
    // nothing at all when no quad changed. The target keeps its pixels between frames; a new target, size or
    // background draws everything.
    void BeginIncremental(RenderSurface& target, Color background);
    // The rectangles the last Finish() drew; empty after an incremental frame in which nothing changed.
    const std::vector<PixelRect>& lastDrawn() const;
    void Draw(const Quad& quad);
    // A nine-slice picture: `border` is left, bottom, right, top in local units, `borderUv` the same in texture
    // coordinates; corners keep their size, edges and centre stretch. Borders wider than the rectangle shrink.
    void DrawSliced(const Quad& quad, const float border[4], const float borderUv[4]);
    void Finish();
    // The commands recorded so far this frame (a quad drawn whole is one; a quad that shows nothing, none).
    size_t recordedCount() const;

    // An incremental frame can take again what the previous one recorded, without the quads: the caller keeps, per
    // thing it draws, what it drew it from and where its commands went (`frameId()`, `recordedCount()` before and
    // after). Takes `count` commands recorded from `first` on in the previous frame when it was `frame`, this frame
    // draws over it into a target of the same size, and they are there; false, with nothing taken, otherwise.
    bool Repeat(uint64_t frame, size_t first, size_t count);
    // The frame being recorded, when it is incremental; 0 otherwise.
    uint64_t frameId() const;

    // Crops a quad for a straight fill: horizontal from the left (origin 0) or right (1), vertical from the
    // bottom (0) or top (1), keeping `amount` of it.
    static void CropStraightFill(Quad& quad, bool horizontal, int origin, float amount);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
