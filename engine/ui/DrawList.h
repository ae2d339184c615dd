#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace engine {
class Engine;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class Mask;

// One graphic in drawing order. `clips` are the rectangles of the masks above it (outermost first); the
// graphic shows, and takes hits, only inside all of them. A mask's own graphic may take hits unseen.
struct DrawItem {
    Graphic* graphic = nullptr;
    SceneObject* owner = nullptr;  // the graphic's object
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    bool visible = true;
    std::span<const RectTransform* const> clips;  // kept by the DrawList that made the item
    int32_t place = -1;                           // the owner's among the list's places()
};

// An object the collection walked through, in walking order (parents first): `parent` is its parent's place, -1
// for a root.
struct DrawPlace {
    const SceneObject* object = nullptr;
    int32_t parent = -1;
};

// The active graphics of every canvas of an engine's loaded scenes, back to front: canvases (and nested canvases that
// override sorting) by sorting order, ties in scene order; within one, depth-first sibling order, later on top.
// One list is meant to be collected again and again (once a frame): it keeps its storage, and while the tree keeps
// its shape (SceneObject::shapeVersion) and no canvas or mask it met changed its sorting or showing, the last
// collection stands as it is.
class DrawList {
public:
    DrawList() = default;
    DrawList(const DrawList&) = delete;  // the items point into the list's own storage
    DrawList& operator=(const DrawList&) = delete;

    // Fills the list from the engine's loaded scenes as they are now; the items of the last collection are gone.
    void Collect(const Engine& engine);
    void Clear() {
        m_collection = NewCollection();
        m_items.clear();
        m_places.clear();
        m_engine = nullptr;
    }
    const std::vector<DrawItem>& items() const { return m_items; }
    // Every object the items hang from and each one above it, good for as long as the items are.
    const std::vector<DrawPlace>& places() const { return m_places; }
    // Moves whenever Collect() walked the tree again (the items may then be other ones, or in another order); no two
    // lists ever give the same number.
    uint64_t collection() const { return m_collection; }

private:
    struct Walker;
    struct Layer {
        int sortingOrder = 0;
        std::vector<DrawItem> items;
    };
    // What the last collection read besides the tree's shape: plain fields nobody reports changing.
    struct SeenCanvas {
        const Canvas* canvas;
        int sortingOrder;
        bool overrideSorting;
    };
    struct SeenMask {
        const Mask* mask;
        bool showMaskGraphic;
    };
    bool LastCollectionHolds(const Engine& engine) const;
    static uint64_t NewCollection();

    std::vector<DrawItem> m_items;
    std::vector<DrawPlace> m_places;
    const Engine* m_engine = nullptr;  // of the last collection; null when there is none
    uint64_t m_collection = 0;
    uint64_t m_shapeVersion = 0;
    std::vector<SeenCanvas> m_seenCanvases;
    std::vector<SeenMask> m_seenMasks;
    std::vector<Layer> m_layers;  // the first m_layersUsed are this collection's
    size_t m_layersUsed = 0;
    std::vector<size_t> m_order;
    std::deque<std::vector<const RectTransform*>> m_clipLists;  // a deque: a list never moves while others are added
    size_t m_clipListsUsed = 0;
};

// The engine's own list, for all that read its screen's graphics in order (its drawing, its hit tests): a state of
// the tree collected by one of them stands for the others. Made by the first call, ended with the engine.
DrawList& DrawListOf(Engine& engine);

}  // namespace engine::ui
