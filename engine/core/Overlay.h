#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Immediate-mode overlay: components add labels in OnOverlay each frame; the renderer draws them last.
// Rectangles are in screen pixels from the top-left corner.
struct OverlayLabel {
    Rect rect;
    std::string text;
    int fontSize = 14;
    Color color = Color::White();
};

class Overlay {
public:
    void Label(Rect rect, std::string text, int fontSize, Color color) {
        m_labels.push_back({rect, std::move(text), fontSize, color});
    }
    const std::vector<OverlayLabel>& labels() const { return m_labels; }
    void Clear() { m_labels.clear(); }

private:
    std::vector<OverlayLabel> m_labels;
};

}  // namespace engine
