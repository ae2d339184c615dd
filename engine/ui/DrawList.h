#pragma once

#include <vector>

namespace engine {
class Engine;
class RectTransform;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

// One graphic in drawing order. `clips` are the rectangles of the masks above it (outermost first); the
// graphic shows, and takes hits, only inside all of them. A mask's own graphic may take hits unseen.
struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    bool visible = true;
    std::vector<const RectTransform*> clips;
};

// The active graphics of every canvas of an engine's loaded scenes, back to front: canvases (and nested canvases that
// override sorting) by sorting order, ties in scene order; within one, depth-first sibling order, later on top.
class DrawList {
public:
    static std::vector<DrawItem> Collect(const Engine& engine);
};

}  // namespace engine::ui
