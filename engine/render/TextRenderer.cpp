/*
 * Turns marked-up text into textured quads for a Painter. ParseTextSpans splits the string into
 * runs of one colour and weight, Layout breaks those into lines measured in target pixels and
 * converts glyph positions back to local units, and Draw hands the quads over in order. Faces and
 * glyph pictures are made on first use and kept in two caches shared by measuring and drawing.
 * Emitted quads point at cached glyph textures, so the renderer has to live until the painter's
 * Finish() returns. When the regular font cannot be opened, measuring yields 0 and nothing is
 * drawn.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#ifndef WS_DEFAULT_FONT
#define WS_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {

namespace {

struct NamedColor {
    const char* name;
    Color color;
};

// The colour names rich text accepts, as the usual UI toolkits define them.
const NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"darkblue", {0, 0, 0.63f, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"maroon", {0.5f, 0, 0, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"red", {1, 0, 0, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts #rgb, #rgba, #rrggbb, #rrggbbaa or a lower-case name from the table, bare or in matching
// quotes. `out` is written on success alone, and alpha stays 1 when the digits leave it out.
bool ParseColorValue(std::string_view v, Color& out) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'') && v.size() >= 2 && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8 && v.size() != 3 && v.size() != 4) return false;
        int digits[8];
        for (size_t i = 0; i < v.size(); ++i)
            if ((digits[i] = HexDigit(v[i])) < 0) return false;
        float ch[4] = {1, 1, 1, 1};
        if (v.size() <= 4) {
            // Times 17 doubles the digit: 8 becomes 136 (0x88) and f becomes 255, so #f80 equals
            // #ff8800.
            for (size_t i = 0; i < v.size(); ++i) ch[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        } else {
            for (size_t i = 0; i < v.size() / 2; ++i)
                ch[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    for (auto& nc : kNamedColors)
        if (v == nc.name) {
            out = nc.color;
            return true;
        }
    return false;
}

// Next code point of UTF-8 text; invalid bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    // Needs i < s.size(). The lead byte tells the length, with 0 for a stray continuation byte.
    // For the bytes C3 A9, len is 2 and cp goes from 3 to (3 << 6) | 0x29 = 0xE9.
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc >> 6) != 2) {
            // Skips just the lead byte, so the byte that broke the sequence is read again as a
            // possible start of its own character.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}

struct LaidGlyph {
    char32_t cp;
    Color color;
    bool bold;
    int x = 0;  // pen position on its line, pixels
};

struct Line {
    std::vector<LaidGlyph> glyphs;
    int width = 0;
};

}  // namespace

// Walks the text once with a stack of colours and a counter for bold, so closing a nested tag
// restores the outer style. An "a" followed by a "c" inside b tags gives two spans, "a" in the
// base weight and "c" in bold. Tags left open apply to the rest of the text.
std::vector<TextSpan> ParseTextSpans(std::string_view text, Color baseColor, bool baseBold, bool richText) {
    std::vector<TextSpan> runs;
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    std::string current;
    // Has to run before a tag changes the style, as it labels the pending text with the style now
    // in force. Equal neighbours merge, so a colour tag that repeats the current colour starts no
    // new span.
    auto flush = [&] {
        if (current.empty()) return;
        bool bold = baseBold || boldDepth > 0;
        if (!runs.empty() && runs.back().color == colors.back() && runs.back().bold == bold)
            runs.back().text += current;
        else
            runs.push_back({current, colors.back(), bold});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                Color c;
                if (tag.rfind("color=", 0) == 0 && ParseColorValue(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else if (tag == "i" || tag == "/i" || tag == "/size" ||
                           (tag.rfind("size=", 0) == 0 && tag.size() > 5)) {
                } else {
                    // An unknown tag, a colour that does not parse, or a closing colour or bold
                    // tag with nothing open stays visible: the '<' is appended below and reading
                    // goes on right after it.
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

struct TextRenderer::Face {
    TTF_Font* font = nullptr;
    int ascent = 0;
    int lineSkip = 0;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

std::string TextRenderer::DefaultFontPath() { return WS_DEFAULT_FONT; }

TextRenderer::TextRenderer(std::string regularFontPath, std::string boldFontPath)
    : m_regularPath(std::move(regularFontPath)), m_boldPath(std::move(boldFontPath)) {
    if (m_boldPath.empty()) {
        // Derives the bold file from the regular name: DejaVuSans.ttf leads to
        // DejaVuSans-Bold.ttf. Without .ttf in the path, both weights share one file.
        auto dot = m_regularPath.rfind(".ttf");
        m_boldPath = dot == std::string::npos ? m_regularPath : m_regularPath.substr(0, dot) + "-Bold.ttf";
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("font library failed: ") + TTF_GetError());
        return;
    }
    m_ready = true;
    if (!FaceFor(16, false)) m_ready = false;
}

TextRenderer::~TextRenderer() {
    m_glyphs.clear();
    m_faces.clear();
}

TextRenderer::Face* TextRenderer::FaceFor(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(pixelSize, bold);
    auto it = m_faces.find(key);
    if (it != m_faces.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    face->font = TTF_OpenFont((bold ? m_boldPath : m_regularPath).c_str(), pixelSize);
    // When the bold file cannot be opened, the regular one stands in, so bold text still shows.
    if (!face->font && bold) face->font = TTF_OpenFont(m_regularPath.c_str(), pixelSize);
    if (!face->font) {
        Log::Error("font could not be opened: " + m_regularPath);
        // The failure is cached too, so the open attempt and the log line happen once per size and
        // weight.
        m_faces[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
    face->ascent = TTF_FontAscent(face->font);
    face->lineSkip = TTF_FontLineSkip(face->font);
    Face* raw = face.get();
    m_faces[key] = std::move(face);
    return raw;
}

const TextRenderer::Glyph& TextRenderer::GlyphFor(int pixelSize, bool bold, char32_t cp) {
    // Packs the three parts without overlap: the code point in the low 32 bits, bold in bit 32,
    // the size above. Size 16, bold, 'A' gives 0x2100000041.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 33) | (static_cast<uint64_t>(bold) << 32) | cp;
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second;
    // The entry goes in before rendering, so each early return below leaves a cached glyph without
    // a texture and the work is not tried again.
    Glyph& g = m_glyphs[key];
    Face* face = FaceFor(pixelSize, bold);
    if (!face) return g;
    Uint32 ch = cp;
    if (!TTF_GlyphIsProvided32(face->font, ch)) ch = cp == '\t' ? ' ' : 0xFFFD;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face->font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = advance;
    if (ch == ' ' || maxx <= minx) return g;
    // Rendering in white leaves alpha as the useful part; the colour comes from the quad's tint,
    // so one picture serves all text colours.
    SDL_Surface* s = TTF_RenderGlyph32_Blended(face->font, ch, SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!argb) return g;
    // Keep only the inked part; the surface's origin is the pen (moved left by a negative bearing) at the ascent line.
    const auto* px = static_cast<const uint8_t*>(argb->pixels);
    // The box starts inside out, so a picture with no inked pixel leaves x1 below x0 and gets no
    // texture.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (px[static_cast<size_t>(y) * static_cast<size_t>(argb->pitch) + static_cast<size_t>(x) * 4 + 3]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<uint8_t> cov(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                cov[static_cast<size_t>(y * w + x)] =
                    px[static_cast<size_t>(y + y0) * static_cast<size_t>(argb->pitch) +
                       static_cast<size_t>(x + x0) * 4 + 3];
        g.texture = Texture::FromCoverage(w, h, cov.data());
        // Distance from pen to ink: with minx -2 and ink from column 0 it is -2, with minx 1 and
        // ink from column 1 it is 1.
        g.left = std::min(0, minx) + x0;
        g.top = y0;
    }
    SDL_FreeSurface(argb);
    return g;
}

// Finds the widest line between explicit newlines, without wrapping, in the units of fontSize.
// Sizes above 512 are measured at 512 and scaled, so 1024 doubles the sum.
float TextRenderer::PreferredWidth(std::string_view text, int fontSize, bool richText, bool bold) {
    if (!m_ready || fontSize <= 0) return 0;
    int size = std::min(fontSize, 512);
    int best = 0, width = 0;
    for (auto& run : ParseTextSpans(text, Color::White(), bold, richText)) {
        for (size_t i = 0; i < run.text.size();) {
            char32_t cp = NextCodepoint(run.text, i);
            if (cp == '\n') {
                best = std::max(best, width);
                width = 0;
                continue;
            }
            if (cp == '\r') continue;
            width += GlyphFor(size, run.bold, cp).advance;
        }
    }
    return static_cast<float>(std::max(best, width)) * static_cast<float>(fontSize) / static_cast<float>(size);
}

float TextRenderer::LineHeight(int fontSize, float lineSpacing) {
    Face* f = m_ready ? FaceFor(std::min(fontSize, 512), false) : nullptr;
    if (!f) return 0;
    return static_cast<float>(f->lineSkip) * lineSpacing * static_cast<float>(fontSize) /
           static_cast<float>(std::min(fontSize, 512));
}

void TextRenderer::Draw(Painter& painter, const Affine2& toPixels, Rect rect, std::string_view text,
                        const TextSettings& st, PixelRect clip) {
    if (text.empty()) return;
    Draw(painter, toPixels, rect, ParseTextSpans(text, st.color, st.bold, st.richText), st, clip);
}

void TextRenderer::Draw(Painter& painter, const Affine2& toPixels, Rect rect, const std::vector<TextSpan>& spans,
                        const TextSettings& st, PixelRect clip) {
    std::vector<Quad> quads;
    Layout(toPixels, rect, spans, st, clip, quads);
    for (const Quad& q : quads) painter.Draw(q);
}

void TextRenderer::Layout(const Affine2& toPixels, Rect rect, const std::vector<TextSpan>& spans,
                          const TextSettings& st, PixelRect clip, std::vector<Quad>& out) {
    out.clear();
    if (!m_ready || spans.empty() || st.fontSize <= 0) return;
    // The root of the area factor gives one glyph size even for uneven or rotated maps, and fabs
    // drops the sign that comes from the y flip. A map with a = 2 and d = -2 has determinant -4
    // and scale 2, so font size 20 uses 40-pixel glyphs.
    float scale = std::sqrt(std::fabs(toPixels.Determinant()));
    if (scale <= 0) return;
    int px = std::clamp(static_cast<int>(std::lround(static_cast<float>(st.fontSize) * scale)), 1, 512);
    Face* face = FaceFor(px, st.bold);
    if (!face) return;
    // Taken from the rounded px, not from scale, so layout matches the glyphs really used: size 10
    // at scale 1.25 gives px 13 and k = 1.3. Above the 512 cap, dividing by k enlarges the quads
    // instead.
    const float k = static_cast<float>(px) / static_cast<float>(st.fontSize);  // pixels per local unit
    const int maxWidth = static_cast<int>(std::floor(rect.width * k + 0.5f));

    // Break into lines: explicit newlines, then at spaces (or anywhere in an over-long word) to fit the width.
    std::vector<Line> lines(1);
    size_t lastBreak = 0;  // index in the current line after the last space
    auto widthOf = [&](const Line& l) {
        return l.glyphs.empty() ? 0
                                : l.glyphs.back().x + GlyphFor(px, l.glyphs.back().bold, l.glyphs.back().cp).advance;
    };
    for (auto& run : spans) {
        for (size_t i = 0; i < run.text.size();) {
            char32_t cp = NextCodepoint(run.text, i);
            if (cp == '\r') continue;
            if (cp == '\n') {
                lines.emplace_back();
                lastBreak = 0;
                continue;
            }
            Line* line = &lines.back();
            int adv = GlyphFor(px, run.bold, cp).advance;
            // A space never starts a wrap, and a line with no glyph takes one whatever its width,
            // so a narrow rectangle cannot produce endless empty lines. With advances of 10 and
            // maxWidth 45, the d of "ab cd" would reach 50: c moves from x 30 to 0, the first line
            // shrinks to "ab" with width 20, and d lands at x 10.
            if (st.wrap && cp != ' ' && line->width + adv > maxWidth && !line->glyphs.empty()) {
                Line next;
                // Move the word after the last space to the next line; a word longer than the line breaks here.
                if (lastBreak > 0 && lastBreak < line->glyphs.size()) {
                    next.glyphs.assign(line->glyphs.begin() + static_cast<long>(lastBreak), line->glyphs.end());
                    line->glyphs.resize(lastBreak);
                }
                // Trailing spaces do not count toward the line's width.
                while (!line->glyphs.empty() && line->glyphs.back().cp == ' ') line->glyphs.pop_back();
                line->width = widthOf(*line);
                int shift = next.glyphs.empty() ? 0 : next.glyphs.front().x;
                for (auto& g : next.glyphs) g.x -= shift;
                next.width = widthOf(next);
                lines.push_back(std::move(next));
                // push_back may move the lines in memory, so the pointer is fetched anew.
                line = &lines.back();
                lastBreak = 0;
            }
            line->glyphs.push_back({cp, run.color, run.bold, line->width});
            line->width += adv;
            if (cp == ' ') lastBreak = line->glyphs.size();
        }
    }

    const int lineSkip = static_cast<int>(std::lround(static_cast<float>(face->lineSkip) * st.lineSpacing));
    int total = lineSkip * static_cast<int>(lines.size());
    const float height = rect.height * k;
    if (st.truncate && total > static_cast<int>(height + 0.5f) && lines.size() > 1) {
        // Keeps the whole lines that fit, at least one: height 50 with lineSkip 20 cuts three
        // lines to two, and total drops to 40 so that vertical alignment uses what is left.
        size_t fit = std::max<size_t>(1, static_cast<size_t>(std::max(0.0f, height) / static_cast<float>(lineSkip)));
        lines.resize(std::min(fit, lines.size()));
        total = lineSkip * static_cast<int>(lines.size());
    }
    int align = static_cast<int>(st.align);
    // Values run row by row from the top left: 5 splits into hAlign 2 (right) and vAlign 1
    // (middle).
    int hAlign = align % 3, vAlign = align / 3;
    // Top of the text block, in pixels below the rectangle's top.
    float top = vAlign == 0   ? 0
                : vAlign == 1 ? (height - static_cast<float>(total)) / 2
                              : height - static_cast<float>(total);
    const bool axisAligned = toPixels.b == 0 && toPixels.c == 0;
    const float letterStep = st.letterSpacing * k;

    Quad q;
    q.toPixels = toPixels;
    q.clip = clip;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float lineWidth = static_cast<float>(line.width);
        float left = hAlign == 0 ? 0 : hAlign == 1 ? (rect.width * k - lineWidth) / 2 : rect.width * k - lineWidth;
        float lineTop = top + static_cast<float>(lineSkip) * static_cast<float>(li);
        for (size_t gi = 0; gi < line.glyphs.size(); ++gi) {
            const LaidGlyph& lg = line.glyphs[gi];
            const Glyph& g = GlyphFor(px, lg.bold, lg.cp);
            // Spaces stop here, yet still part their neighbours through x and the index gi.
            if (!g.texture) continue;
            float gx = left + static_cast<float>(lg.x + g.left) + letterStep * static_cast<float>(gi);
            float gy = lineTop + static_cast<float>(g.top);
            float w = static_cast<float>(g.texture->width()), h = static_cast<float>(g.texture->height());
            // Local rectangle (y up) of the glyph: its top edge gy pixels below the rectangle's top.
            float lx = rect.x + gx / k;
            float ly = rect.yMax() - (gy + h) / k;
            if (axisAligned && toPixels.a != 0 && toPixels.d != 0) {
                // Whole-pixel placement keeps glyphs crisp.
                float sx = std::round(toPixels.a * lx + toPixels.tx);
                float sy = std::round(toPixels.d * (ly + h / k) + toPixels.ty);
                lx = (sx - toPixels.tx) / toPixels.a;
                ly = (sy - toPixels.ty) / toPixels.d - h / k;
            }
            q.local = {lx, ly, w / k, h / k};
            q.texture = g.texture.get();
            q.textureSerial = g.texture->serial();
            q.color = lg.color;
            out.push_back(q);
        }
    }
}

}  // namespace engine
