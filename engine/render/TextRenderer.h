#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Texture;

struct TextSettings {
    int fontSize = 14;
    Color color = Color::White();
    ui::TextAnchor align = ui::TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at spaces to fit the rectangle's width
    bool truncate = false;  // drop lines that do not fit the rectangle's height
    bool richText = true;   // read <color=...>, <b>, <i>, <size=...> tags
    bool bold = false;
    float lineSpacing = 1;
    float letterSpacing = 0;  // letter k moves k * letterSpacing local units to the right
};

// A stretch of text in one colour and weight, tags removed.
struct TextSpan {
    std::string text;
    Color color;
    bool bold = false;
};

// Splits rich text into runs: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <b>; <i> and <size=N> are
// removed. Tags that do not parse stay in the text, as they would be shown.
std::vector<TextSpan> ParseTextSpans(std::string_view text, Color baseColor, bool baseBold, bool richText);

// Text through SDL2_ttf with one font family (DejaVu Sans by default): measures, lays out and draws glyphs as
// tinted quads. Glyphs are rasterised once per pixel size and kept. Main thread only.
class TextRenderer {
public:
    explicit TextRenderer(std::string regularFontPath = DefaultFontPath(), std::string boldFontPath = {});
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    static std::string DefaultFontPath();
    bool ready() const { return m_ready; }

    // Width of the text on one line at `fontSize`, in the same units as the size.
    float PreferredWidth(std::string_view text, int fontSize, bool richText = true, bool bold = false);
    // Height of `lines` lines at `fontSize`.
    float LineHeight(int fontSize, float lineSpacing = 1);

    // Lays the text out in `rect` (local space, y up) and records its glyphs; `toPixels` maps local space to the
    // target, and glyphs are rasterised at the size they have there.
    void Draw(Painter& painter, const Affine2& toPixels, Rect rect, std::string_view text, const TextSettings& settings,
              PixelRect clip = {0, 0, 1 << 30, 1 << 30});
    // The same for text already split into spans (colour and weight per span; no tags are read).
    void Draw(Painter& painter, const Affine2& toPixels, Rect rect, const std::vector<TextSpan>& spans,
              const TextSettings& settings, PixelRect clip = {0, 0, 1 << 30, 1 << 30});

    // The glyph quads Draw would record, in order, into `out` (emptied first). Their textures live as long as this
    // renderer.
    void Layout(const Affine2& toPixels, Rect rect, const std::vector<TextSpan>& spans, const TextSettings& settings,
                PixelRect clip, std::vector<Quad>& out);

    size_t cachedGlyphCount() const { return m_glyphs.size(); }

private:
    struct Glyph {
        std::shared_ptr<Texture> texture;
        int left = 0;  // texture's left edge from the pen, pixels
        int top = 0;   // texture's top edge below the line's ascent line, pixels
        int advance = 0;
    };
    struct Face;
    Face* FaceFor(int pixelSize, bool bold);
    const Glyph& GlyphFor(int pixelSize, bool bold, char32_t codepoint);

    std::string m_regularPath, m_boldPath;
    bool m_ready = false;
    std::map<std::pair<int, bool>, std::unique_ptr<Face>> m_faces;
    std::unordered_map<uint64_t, Glyph> m_glyphs;  // size, weight and code point
};

}  // namespace engine
