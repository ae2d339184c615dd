/*
 * Draws anti-aliased shapes by sampling a signed distance function at each pixel of a surface.
 * Fill and Shadow turn the distance into coverage, take a colour from a Paint or a fixed one, and
 * pass both to Blend, which composites over what the surface already holds, so later calls land on
 * top. The distance functions share one convention, negative inside and positive outside.
 * Coordinates run down from the top-left, except in Label, which flips them for the text renderer.
 */
#include "tools/pictures/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/TextRenderer.h"

namespace pictures {

Paint Solid(Color c) {
    return [c](float, float) { return c; };
}

Paint VerticalGradient(float top, float bottom, Color a, Color b) {
    // The divisor is at least 1, so a gradient with equal ends doesn't divide by zero. From 10 to
    // 30, y = 15 gives 0.25.
    return [=](float, float y) { return Mix(a, b, engine::Clamp01((y - top) / std::max(1.0f, bottom - top))); };
}

Paint RadialGradient(Vec2 c, float r, Color inner, Color outer) {
    return [=](float x, float y) { return Mix(inner, outer, engine::Clamp01(std::hypot(x - c.x, y - c.y) / r)); };
}

Color Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, alpha};
}

Color Mix(Color a, Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), engine::Lerp(a.a, b.a, t)};
}
// The white carries c's own alpha, so only the colour moves and transparency stays as it was.
Color Lighter(Color c, float k) { return Mix(c, {1, 1, 1, c.a}, k); }
Color Darker(Color c, float k) { return Mix(c, {0, 0, 0, c.a}, k); }

Color FromHue(float h, float s, float v) {
    // Wraps any hue into one turn: 1.25 and -0.75 both become 0.25.
    h = h - std::floor(h);
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // Hue 0.25 gives i = 1 and f = 0.5, the second sixth of the wheel. The remainder matters when
    // a tiny negative hue rounds up to exactly 1: i is then 6 and wraps to sector 0.
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

float RoundBox(Vec2 p, Vec2 c, Vec2 half, float r) {
    // Measures against a box shrunk by r, then takes r off again to round the corners. With half
    // 10 and r 2, a point 13 right of centre has qx = 5 and qy = -8, so the result is 5 - 2 = 3.
    float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float Circle(Vec2 p, Vec2 c, float r) { return std::hypot(p.x - c.x, p.y - c.y) - r; }

float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    // Position of the nearest point along the segment, clamped to its ends. If a equals b, the
    // tiny divisor keeps h at 0 and the shape becomes a circle.
    float h = engine::Clamp01((pa.x * ba.x + pa.y * ba.y) / std::max(1e-6f, ba.x * ba.x + ba.y * ba.y));
    return std::hypot(pa.x - ba.x * h, pa.y - ba.y * h) - r;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is covered. An empty list
    // skips the loop and returns 1e9, which Fill treats as outside.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float h = engine::Clamp01((w.x * e.x + w.y * e.y) / std::max(1e-6f, e.x * e.x + e.y * e.y));
        d = std::min(d, std::hypot(w.x - e.x * h, w.y - e.y * h));
        // Even-odd test: each edge crossed to the right of p flips the state. The first comparison
        // also rules out horizontal edges, so the division below never sees equal heights.
        if (((v[i].y > p.y) != (v[j].y > p.y)) &&
            (p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x))
            inside = !inside;
    }
    return inside ? -d : d;
}

namespace {

// Does no bounds check: x and y must lie on the surface, which the loops in Fill and Shadow
// ensure. Red sits in the lowest byte and alpha in the highest.
void Blend(engine::RenderSurface& s, int x, int y, Color c, float coverage) {
    float a = engine::Clamp01(c.a * coverage);
    if (a <= 0) return;
    uint32_t& px = s.pixels()[static_cast<size_t>(y) * static_cast<size_t>(s.stridePixels()) + static_cast<size_t>(x)];
    float dr = static_cast<float>(px & 255) / 255, dg = static_cast<float>((px >> 8) & 255) / 255;
    float db = static_cast<float>((px >> 16) & 255) / 255, da = static_cast<float>(px >> 24) / 255;
    // The old colour isn't weighted by its own alpha, so pixels hold colour already scaled by
    // alpha. Half-covered opaque red on an empty pixel stores red 128 and alpha 128.
    float r = c.r * a + dr * (1 - a), g = c.g * a + dg * (1 - a), b = c.b * a + db * (1 - a), al = a + da * (1 - a);
    auto q = [](float v) { return static_cast<uint32_t>(engine::Clamp01(v) * 255 + 0.5f); };
    px = q(r) | (q(g) << 8) | (q(b) << 16) | (q(al) << 24);
}

}  // namespace

void Fill(engine::RenderSurface& s, const std::function<float(Vec2)>& sdf, const Paint& paint) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float d = sdf(p);
            if (d >= 0.5f) continue;
            // The edge ramp is one pixel wide: distance -0.5 covers fully, 0 covers half, and 0.5
            // was skipped above.
            Blend(s, x, y, paint(p.x, p.y), engine::Clamp01(0.5f - d));
        }
}

void Shadow(engine::RenderSurface& s, const std::function<float(Vec2)>& sdf, Vec2 offset, float softness, Color color) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            // Sampling at the pixel minus the offset moves the shape by plus the offset.
            Vec2 p{static_cast<float>(x) + 0.5f - offset.x, static_cast<float>(y) + 0.5f - offset.y};
            float d = sdf(p);
            if (d >= softness) continue;
            // Fades from full at -softness to nothing at +softness, then smooths the ramp. At half
            // of softness outside the edge, t is 0.25 and coverage about 0.16.
            float t = engine::Clamp01(0.5f - d / (2 * softness));
            Blend(s, x, y, color, t * t * (3 - 2 * t));
        }
}

std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points, float rotation) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn back puts the first outer point straight up, since y grows downwards.
        // Five points give ten vertices, 36 degrees apart.
        float a = rotation - 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

void Label(engine::RenderSurface& s, engine::TextRenderer& text, const std::string& label, Vec2 centre, int size,
           Color color, bool bold) {
    engine::Painter painter(1);
    painter.Begin(s);
    engine::TextSettings st;
    st.fontSize = size;
    st.color = color;
    st.bold = bold;
    st.wrap = false;
    st.richText = false;
    st.align = engine::ui::TextAnchor::MiddleCenter;
    // Local space: pixels with y up, so the rectangle is centred on the point.
    engine::Affine2 flip{1, 0, 0, -1, 0, static_cast<float>(s.height())};
    // The box is larger than the text needs, as only its centre sets the position. On a surface
    // 100 high, centre.y = 30 becomes 70 here and flip maps it back to 30.
    float w = static_cast<float>(s.width()) * 2;
    float h = static_cast<float>(size) * 2;
    engine::Rect rect{centre.x - w / 2, static_cast<float>(s.height()) - centre.y - h / 2, w, h};
    text.Draw(painter, flip, rect, label, st);
    painter.Finish();
}

}  // namespace pictures
