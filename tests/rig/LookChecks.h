#pragma once

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

// What a player sees wrong on a screen, measured on its objects: a label whose words do not fit its box, two parts
// drawn over each other, a part standing out of its plate. World space is screen pixels, y up.
namespace look {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

inline std::string Describe(const Box& b) {
    std::ostringstream out;
    out << "[" << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1 << "]";
    return out.str();
}

inline Box WorldBox(const engine::SceneObject& object) {
    engine::Vec2 c[4];
    object.rectTransform()->GetWorldCorners(c);
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// World pixels per unit of the object's own rectangle (the canvas scale times the object's scale).
inline float ScaleOf(const engine::SceneObject& object) {
    const float local = object.rectTransform()->rect().width;
    return local > 0 ? WorldBox(object).width() / local : 1;
}

// The lines a label is broken into at its box's width, breaking at spaces as the text is drawn.
inline int LinesOf(const engine::ui::Text& text, float width) {
    const auto measure = [&](const std::string& s) {
        return engine::ui::Text::measureFunction ? engine::ui::Text::measureFunction(s, text.fontSize, text.fontStyle)
                                                 : engine::ui::Text::DefaultMeasure(s, text.fontSize, text.fontStyle);
    };
    int lines = 0;
    std::istringstream paragraphs(text.VisibleText());
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        ++lines;
        if (text.horizontalOverflow == engine::ui::Text::HorizontalOverflow::Overflow) continue;
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && measure(longer) > width + 0.5f) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
            if (measure(line) > width + 0.5f) {  // one word wider than the box breaks inside itself
                lines += static_cast<int>(std::ceil(measure(line) / std::max(width, 1.0f))) - 1;
                line.clear();
            }
        }
    }
    return std::max(lines, 1);
}

// The box the letters of a label take: its measured size placed in its rectangle by its alignment.
inline Box InkBox(const engine::SceneObject& object) {
    const auto* text = object.GetComponent<engine::ui::Text>();
    const Box box = WorldBox(object);
    if (!text || text->VisibleText().empty()) return {box.x0, box.y0, box.x0, box.y0};
    const float scale = ScaleOf(object);
    const float local = object.rectTransform()->rect().width;
    const bool wraps = text->horizontalOverflow == engine::ui::Text::HorizontalOverflow::Wrap;
    const float w = std::min(text->preferredWidth(), wraps ? local : 1e9f) * scale;
    const float h = static_cast<float>(text->fontSize) * static_cast<float>(LinesOf(*text, local)) * scale;
    const int align = static_cast<int>(text->alignment);
    const int across = align % 3, down = align / 3;
    const float x0 = across == 0 ? box.x0 : across == 1 ? (box.x0 + box.x1 - w) / 2 : box.x1 - w;
    const float y1 = down == 0 ? box.y1 : down == 1 ? (box.y0 + box.y1 + h) / 2 : box.y0 + h;
    return {x0, y1 - h, x0 + w, y1};
}

inline bool Overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 - 0.5f && b.x0 < a.x1 - 0.5f && a.y0 < b.y1 - 0.5f && b.y0 < a.y1 - 0.5f;
}

inline bool Inside(const Box& inner, const Box& outer) {
    return inner.x0 >= outer.x0 - 1 && inner.x1 <= outer.x1 + 1 && inner.y0 >= outer.y0 - 1 && inner.y1 <= outer.y1 + 1;
}

// Labels under `root`, shown and not empty, whose words need more lines than their box holds: a player reads them
// cut (the renderer drops the lines that do not fit) or spilling over what lies below. A line is taken as 1.15
// times the font size, as the font draws it.
inline std::vector<std::string> CutTexts(engine::SceneObject& root) {
    std::vector<std::string> cut;
    root.ForEachDescendant([&](engine::SceneObject& o) {
        const auto* text = o.GetComponent<engine::ui::Text>();
        if (!text || !o.activeInHierarchy() || !o.rectTransform() || text->VisibleText().empty()) return;
        const auto rect = o.rectTransform()->rect();
        const int lines = LinesOf(*text, rect.width);
        const bool spills = text->horizontalOverflow == engine::ui::Text::HorizontalOverflow::Wrap &&
                            static_cast<float>(lines) * 1.15f * static_cast<float>(text->fontSize) > rect.height + 1 &&
                            lines > 1;
        if (spills) cut.push_back(o.name() + " \"" + text->VisibleText() + "\"");
    });
    return cut;
}

// A picture spread over the whole `w` x `h` screen (a dim layer, a blocker): it covers the notch band as it covers
// everything else, so being tappable there is no fault. Anything short of the whole screen is not one.
inline bool IsBackdrop(const engine::SceneObject& object, float w, float h) {
    if (!object.GetComponent<engine::ui::Graphic>()) return false;
    const Box b = WorldBox(object);
    return b.x0 <= 1 && b.y0 <= 1 && b.x1 >= w - 1 && b.y1 >= h - 1;
}

// Active buttons under `root` a player cannot reach: off the `w` x `h` screen or reaching into the top `notch`
// pixels. Rows of a list are left out (the list scrolls them into view), and so are full-screen backdrops; the
// buttons on a backdrop are still looked at.
inline std::vector<std::string> MisplacedButtons(engine::SceneObject& root, float w, float h, float notch) {
    std::vector<std::string> faults;
    root.ForEachDescendant([&](engine::SceneObject& o) {
        if (!o.activeInHierarchy() || !o.GetComponent<engine::ui::Button>() || !o.rectTransform()) return;
        if (o.GetComponentInParent<engine::ui::ScrollRect>() || IsBackdrop(o, w, h)) return;
        const Box b = WorldBox(o);
        if (b.x0 < -1 || b.x1 > w + 1 || b.y0 < -1 || b.y1 > h + 1)
            faults.push_back(o.name() + " off the screen " + Describe(b));
        else if (b.y1 > h - notch + 1)
            faults.push_back(o.name() + " under the notch " + Describe(b));
    });
    return faults;
}

}  // namespace look
