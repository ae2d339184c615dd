/*
 * Measures labels and splits their rich text into coloured runs. Runs and VisibleText share
 * ParseRichText, so drawing and measuring agree on which tags count. The preferred sizes cut the
 * visible text into lines; widths come from the engine's metrics, or from DefaultMeasure for a
 * label without an engine. Nothing is cached, so a call always follows the current fields.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiJson.h"

namespace engine::ui {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is two bytes and counts
// 1.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The views point into `s`, which must outlive them. There is always at least one line: "" gives
// one empty line, "a\n" gives "a" and "".
std::vector<std::string_view> Lines(std::string_view s) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        if (nl == std::string_view::npos) {
            out.push_back(s.substr(start));
            break;
        }
        out.push_back(s.substr(start, nl - start));
        start = nl + 1;
    }
    return out;
}

}  // namespace

// Ten characters at size 14 measure 0.55 * 14 * 10 = 77; the style makes no difference here.
float Text::DefaultMeasure(std::string_view line, int fontSize, FontStyle) {
    return 0.55f * static_cast<float>(fontSize) * static_cast<float>(CodePoints(line));
}

}  // namespace engine::ui

namespace engine {

float TextMetrics::LineWidth(std::string_view line, int fontSize, ui::Text::FontStyle style) const {
    return ui::Text::DefaultMeasure(line, fontSize, style);
}

}  // namespace engine

namespace engine::ui {

float Text::LineWidth(std::string_view line) const {
    if (Engine* e = engine()) return e->services().textMetrics->LineWidth(line, fontSize, fontStyle);
    return DefaultMeasure(line, fontSize, fontStyle);
}

// Tags nest through a stack of colours: </color> returns to the enclosing one, and an unclosed tag
// lasts to the end.
std::vector<TextRun> Text::ParseRichText(std::string_view s, Color baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string current;
    // Ends the current run; a neighbour of equal colour and tagging is extended instead of
    // starting a second run.
    auto flush = [&] {
        if (current.empty()) return;
        TextRun r{std::move(current), stack.empty() ? baseColor : stack.back(), !stack.empty()};
        if (!runs.empty() && runs.back().color == r.color && runs.back().tagged == r.tagged)
            runs.back().text += r.text;
        else
            runs.push_back(std::move(r));
        current.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                if (tag.starts_with("color=")) {
                    std::string_view value = tag.substr(6);
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    Color c;
                    if (ParseHexColor(value, c)) {
                        // Flush before the stack changes, or the text collected so far would take
                        // the new colour.
                        flush();
                        stack.push_back(c);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && !stack.empty()) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Just this character becomes text, so in "<b <color=#FF0000>x" the second '<' still opens
        // a tag.
        current += s[i];
        ++i;
    }
    flush();
    return runs;
}

std::vector<TextRun> Text::Runs() const {
    if (!richText) {
        if (text.empty()) return {};
        return {TextRun{text, color, false}};
    }
    return ParseRichText(text, color);
}

std::string Text::VisibleText() const {
    if (!richText) return text;
    std::string out;
    for (auto& r : ParseRichText(text, color)) out += r.text;
    return out;
}

float Text::preferredWidth() const {
    std::string visible = VisibleText();
    float widest = 0;
    for (auto line : Lines(visible)) {
        widest = std::max(widest, LineWidth(line));
    }
    return widest;
}

float Text::preferredHeight() const {
    std::string visible = VisibleText();
    // Lines would report one line for empty text, hence the early return.
    if (visible.empty()) return 0;
    auto n = static_cast<float>(Lines(visible).size());
    // Spacing scales the lines after the first: size 20, three lines, spacing 1.5 give 20 * (1 + 2
    // * 1.5) = 80.
    return static_cast<float>(fontSize) * (1 + (n - 1) * lineSpacing);
}

}  // namespace engine::ui
