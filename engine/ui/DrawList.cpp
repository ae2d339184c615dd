#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

namespace {

struct Layer {
    int sortingOrder = 0;
    std::vector<DrawItem> items;
};

// One look at each component: the canvas, the masks and the graphics of an object.
struct ObjectParts {
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    std::vector<Graphic*> graphics;
};

void Sort(const SceneObject& o, ObjectParts& parts) {
    parts = {};
    for (auto& c : o.components()) {
        Component* raw = c.get();
        if (raw->IsDestroyed()) continue;
        if (auto g = dynamic_cast<Graphic*>(raw)) {
            parts.graphics.push_back(g);
        } else if (auto cv = dynamic_cast<Canvas*>(raw)) {
            if (!parts.canvas) parts.canvas = cv;
        } else if (auto m = dynamic_cast<Mask*>(raw)) {
            if (!parts.mask) parts.mask = m;
        } else if (auto rm = dynamic_cast<RectMask2D*>(raw)) {
            if (!parts.rectMask) parts.rectMask = rm;
        }
    }
}

// `owner` is the nearest canvas at or above the parent; `clips` the clip rectangles in force there.
void Walk(SceneObject& o, std::vector<Layer>& layers, int layer, Canvas* owner,
          const std::vector<const RectTransform*>& clips) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    ObjectParts parts;
    Sort(o, parts);
    if (parts.canvas && !parts.canvas->isActiveAndEnabled()) return;  // a disabled canvas draws nothing below it
    const std::vector<const RectTransform*>* inForce = &clips;
    static const std::vector<const RectTransform*> kNone;
    if (parts.canvas) owner = parts.canvas;
    if (parts.canvas && (layer < 0 || parts.canvas->overrideSorting)) {
        layers.push_back({parts.canvas->sortingOrder, {}});
        layer = static_cast<int>(layers.size()) - 1;
        inForce = &kNone;
    }
    std::vector<const RectTransform*> ownClips;
    if (layer >= 0) {
        bool maskActive = parts.mask && parts.mask->isActiveAndEnabled();
        for (Graphic* g : parts.graphics) {
            if (!g->isActiveAndEnabled()) continue;
            DrawItem item{g, owner, layers[static_cast<size_t>(layer)].sortingOrder, true, *inForce};
            if (maskActive) {
                item.visible = parts.mask->showMaskGraphic;
                if (o.rectTransform()) item.clips.push_back(o.rectTransform());
            }
            layers[static_cast<size_t>(layer)].items.push_back(std::move(item));
        }
        if ((maskActive || (parts.rectMask && parts.rectMask->isActiveAndEnabled())) && o.rectTransform()) {
            ownClips = *inForce;
            ownClips.push_back(o.rectTransform());
            inForce = &ownClips;
        }
    }
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.GetChild(i), layers, layer, owner, *inForce);
}

}  // namespace

std::vector<DrawItem> DrawList::Collect(const Engine& engine) {
    std::vector<Layer> layers;
    engine.ForEachRoot([&](SceneObject& root) { Walk(root, layers, -1, nullptr, {}); });
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<DrawItem> out;
    for (auto& l : layers)
        for (auto& item : l.items) out.push_back(std::move(item));
    return out;
}

}  // namespace engine::ui
