#pragma once

#include <string_view>

#include "engine/ui/Text.h"

namespace engine {

// How wide a line of text is, in layout units, for labels that size themselves and code that cuts a name to fit.
// This base is the rough stand-in an engine has without fonts (every character 0.55 of the font size); the
// drawing's metrics measure with the font the screen is drawn with.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float LineWidth(std::string_view line, int fontSize, ui::Text::FontStyle style) const;
};

}  // namespace engine
