#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

// A stretch of text drawn in one colour; `tagged` when a colour tag chose it (else the text's own colour).
struct TextRun {
    std::string text;
    Color color = Color::White();
    bool tagged = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A label. With `richText` on, <color=#RRGGBB> and <color=#RRGGBBAA> ... </color> tags colour parts of it;
// a tag that does not parse stays in the text as written.
class Text : public ComponentOf<Text, Graphic> {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    std::string TypeName() const override { return "Text"; }

    std::string text;
    std::string font;  // font name; empty for the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1;
    // Letter k (from 0) is drawn k * letterSpacing units to the right; the preferred width ignores it.
    float letterSpacing = 0;

    // The text as drawn: tags removed when rich text is on.
    std::string VisibleText() const;
    // Colour runs in order (one run with the own colour for plain text); empty runs are left out.
    std::vector<TextRun> Runs() const;
    // Width of the widest line, and the height of all lines, without wrapping.
    float preferredWidth() const;
    float preferredHeight() const;

    // One line of visible text at this label's size and style, measured by its engine's text metrics (the rough
    // stand-in for a label of no engine).
    float LineWidth(std::string_view line) const;
    // The stand-in metric: 0.55 * fontSize per UTF-8 code point.
    static float DefaultMeasure(std::string_view line, int fontSize, FontStyle style);

    // Parses colour tags of `source` over `baseColor`; exposed for the renderer and tests.
    static std::vector<TextRun> ParseRichText(std::string_view source, Color baseColor);
};

}  // namespace engine::ui
