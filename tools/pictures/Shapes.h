#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class RenderSurface;
class TextRenderer;
}  // namespace engine

namespace pictures {

using engine::Color;
using engine::Vec2;

// Colour of a shape at a pixel (coordinates from the top-left, in pixels).
using Paint = std::function<Color(float x, float y)>;
Paint Solid(Color c);
Paint VerticalGradient(float top, float bottom, Color topColor, Color bottomColor);
Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer);

Color Hex(unsigned rgb, float alpha = 1);
Color Mix(Color a, Color b, float t);
Color Lighter(Color c, float amount);
Color Darker(Color c, float amount);
// A pleasant saturated colour from a hue in [0, 1).
Color FromHue(float hue, float saturation = 0.62f, float value = 0.9f);

// Signed distances in pixels (negative inside).
float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius);
float Circle(Vec2 p, Vec2 centre, float radius);
float Segment(Vec2 p, Vec2 a, Vec2 b, float radius);
float Polygon(Vec2 p, const std::vector<Vec2>& points);

// Fills the pixels inside `sdf` with anti-aliased edges.
void Fill(engine::RenderSurface& s, const std::function<float(Vec2)>& sdf, const Paint& paint);
// A soft shadow of `sdf`, offset and blurred by `softness` pixels.
void Shadow(engine::RenderSurface& s, const std::function<float(Vec2)>& sdf, Vec2 offset, float softness, Color color);

std::vector<Vec2> Star(Vec2 centre, float outer, float inner, int points, float rotation = 0);

// Text centred on a point (pixels from the top-left), `size` pixels high.
void Label(engine::RenderSurface& s, engine::TextRenderer& text, const std::string& label, Vec2 centre, int size,
           Color color, bool bold = true);

}  // namespace pictures
