#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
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
    const auto measure = [&](const std::string& s) { return text.LineWidth(s); };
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

// Active buttons under `root` a player cannot reach: off the `w` x `h` screen or reaching into the top `notch`
// pixels. Rows of a list are left out (the list scrolls them into view, see UnreachableListEnds). A layer spread
// over the whole screen is no exemption once it is tappable: a button is a button wherever it lies.
inline std::vector<std::string> MisplacedButtons(engine::SceneObject& root, float w, float h, float notch) {
    std::vector<std::string> faults;
    root.ForEachDescendant([&](engine::SceneObject& o) {
        if (!o.activeInHierarchy() || !o.GetComponent<engine::ui::Button>() || !o.rectTransform()) return;
        if (o.GetComponentInParent<engine::ui::ScrollRect>()) return;
        const Box b = WorldBox(o);
        if (b.x0 < -1 || b.x1 > w + 1 || b.y0 < -1 || b.y1 > h + 1)
            faults.push_back(o.name() + " off the screen " + Describe(b));
        else if (b.y1 > h - notch + 1)
            faults.push_back(o.name() + " under the notch " + Describe(b));
    });
    return faults;
}

inline Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
inline float Area(const Box& b) { return std::max(0.0f, b.width()) * std::max(0.0f, b.height()); }

// The part of an object's `box` left after the masks above it clip it (empty when they clip it all).
inline Box Clipped(const engine::SceneObject& object, Box box) {
    for (const engine::SceneObject* o = object.parent(); o; o = o->parent())
        if (o->rectTransform() && (o->GetComponent<engine::ui::Mask>() || o->GetComponent<engine::ui::RectMask2D>()))
            box = Intersect(box, WorldBox(*o));
    return box;
}

// Whether an object draws anything a player sees: an enabled picture or label of some opacity, not a mask's own
// hidden picture.
inline bool Draws(const engine::SceneObject& o) {
    if (!o.activeInHierarchy() || !o.rectTransform()) return false;
    const auto* g = o.GetComponent<engine::ui::Graphic>();
    if (!g || !g->enabled() || g->color.a < 0.05f) return false;
    if (const auto* mask = o.GetComponent<engine::ui::Mask>(); mask && !mask->showMaskGraphic) return false;
    if (const auto* text = o.GetComponent<engine::ui::Text>()) return !text->VisibleText().empty();
    if (const auto* image = o.GetComponent<engine::ui::Image>()) return image->activeSprite() != nullptr;
    return true;
}

// The box an object draws into: a label's letters, any other graphic's rectangle, clipped by its masks. A round
// picture (a circle or a ring) is taken as the square inside it: its box's corners are empty.
inline Box DrawnBox(const engine::SceneObject& o) {
    if (o.GetComponent<engine::ui::Text>()) return Clipped(o, InkBox(o));
    Box box = WorldBox(o);
    if (const auto* image = o.GetComponent<engine::ui::Image>()) {
        const std::string sprite = image->spriteName();
        if (sprite.find("Circle") != std::string::npos || sprite.find("Ring") != std::string::npos) {
            const float half = std::min(box.width(), box.height()) / 2 / std::sqrt(2.0f);
            const float cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
            box = {cx - half, cy - half, cx + half, cy + half};
        }
    }
    return Clipped(o, box);
}

// Labels under `root` whose letters something covers or runs into: another label's letters or a solid picture
// (a see-through shine, tint or dim lets the letters show) drawn after them (so on top) over more than `minArea`
// square pixels of them, or one drawn before them that the letters run across the edge of (a plate that holds the
// whole label behind it is its background). What a label's own children draw is its own decoration; what lies
// off the `w` x `h` screen (a page out of sight) is looked at when it is shown.
inline std::vector<std::string> CoveredLabels(engine::SceneObject& root, float w, float h, float minArea = 150) {
    std::vector<engine::SceneObject*> order;
    root.ForEachDescendant([&](engine::SceneObject& o) {
        if (Draws(o)) order.push_back(&o);
    });
    std::vector<std::string> faults;
    for (size_t i = 0; i < order.size(); ++i) {
        const engine::SceneObject& label = *order[i];
        const auto* text = label.GetComponent<engine::ui::Text>();
        if (!text) continue;
        const Box ink = Intersect(DrawnBox(label), Box{0, 0, w, h});
        if (Area(ink) < 1) continue;
        // A label lying whole on its own plate (the nearest picture above it) is judged from that plate on: what
        // is drawn behind the plate is behind the label too.
        size_t from = 0;
        for (const engine::SceneObject* up = label.parent(); up; up = up->parent()) {
            if (!Draws(*up)) continue;
            if (Inside(ink, DrawnBox(*up)))
                for (size_t k = 0; k < i; ++k)
                    if (order[k] == up) from = k + 1;
            break;
        }
        for (size_t j = from; j < order.size(); ++j) {
            const engine::SceneObject& other = *order[j];
            if (j == i || other.IsChildOf(&label) || label.IsChildOf(&other) ||
                other.GetComponent<engine::ui::Graphic>()->color.a < 0.8f)
                continue;
            // Letters that only touch a part (a few pixels of the font's line height) are not under it.
            const Box cut = Intersect(ink, DrawnBox(other));
            const float shared = Area(cut);
            if (shared <= minArea || cut.width() <= 4 || cut.height() <= 4) continue;
            const bool over = j > i;
            if (!over && shared >= Area(ink) - minArea) continue;  // a plate behind the whole label
            faults.push_back(label.name() + " \"" + text->VisibleText() + "\" " + (over ? "under " : "runs into ") +
                             other.name() + " " + Describe(ink) + " " + Describe(DrawnBox(other)));
            break;
        }
    }
    return faults;
}

// Lists under `root` whose last shown row cannot be brought fully into view: scrolled to their far end (the
// foot of a list that scrolls down, the right end of one that scrolls across) by `scrollTo`, which also lets the
// layout settle, the row must lie inside the list's window and the window on the `w` x `h` screen below the
// `notch` band. Each list is put back where it stood.
inline std::vector<std::string> UnreachableListEnds(
    engine::SceneObject& root, float w, float h, float notch,
    const std::function<void(engine::ui::ScrollRect&, engine::Vec2 normalized)>& scrollTo) {
    std::vector<std::string> faults;
    std::vector<engine::ui::ScrollRect*> lists;
    root.ForEachDescendant([&](engine::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* list = o.GetComponent<engine::ui::ScrollRect>(); list && list->content) lists.push_back(list);
    });
    for (engine::ui::ScrollRect* list : lists) {
        engine::SceneObject* content = list->content->sceneObject();
        engine::SceneObject* last = nullptr;
        for (size_t i = content->childCount(); i-- > 0 && !last;)
            if (engine::SceneObject* row = content->GetChild(i); row->activeSelf() && row->rectTransform()) last = row;
        if (!last) continue;
        const engine::SceneObject* window = list->viewport ? list->viewport->sceneObject() : list->sceneObject();
        // A list on a page out of sight (another page of a pager) is looked at when its page is shown.
        if (Area(Intersect(WorldBox(*window), Box{0, 0, w, h})) < 0.5f * Area(WorldBox(*window))) continue;
        const engine::Vec2 before = list->normalizedPosition();
        scrollTo(*list, {list->horizontal ? 1.0f : before.x, list->vertical ? 0.0f : before.y});
        const Box view = Intersect(WorldBox(*window), Box{0, 0, w, h - notch});
        Box row = WorldBox(*last);
        if (!list->vertical) row.y0 = row.y1 = (view.y0 + view.y1) / 2;  // a pager or a strip: only across
        if (!Inside(row, view))
            faults.push_back(list->sceneObject()->name() + ": last row " + last->name() + " " + Describe(row) +
                             " outside " + Describe(view));
        scrollTo(*list, before);
    }
    return faults;
}

}  // namespace look
