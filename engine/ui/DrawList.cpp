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

void Walk(SceneObject& o, std::vector<Layer>& layers, int layer, std::vector<const RectTransform*> clips) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    auto canvas = o.GetComponent<Canvas>();
    if (canvas && !canvas->isActiveAndEnabled()) return;  // a disabled canvas draws nothing below it
    Canvas* owner = nullptr;
    if (canvas && (layer < 0 || canvas->overrideSorting)) {
        layers.push_back({canvas->sortingOrder, {}});
        layer = static_cast<int>(layers.size()) - 1;
        clips.clear();
    }
    if (layer >= 0) {
        owner = o.GetComponentInParent<Canvas>();
        auto mask = o.GetComponent<Mask>();
        bool maskActive = mask && mask->isActiveAndEnabled();
        for (auto& c : o.components()) {
            auto g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            DrawItem item{g, owner, layers[static_cast<size_t>(layer)].sortingOrder, true, clips};
            if (maskActive) {
                item.visible = mask->showMaskGraphic;
                if (o.rectTransform()) item.clips.push_back(o.rectTransform());
            }
            layers[static_cast<size_t>(layer)].items.push_back(std::move(item));
        }
        auto rectMask = o.GetComponent<RectMask2D>();
        if ((maskActive || (rectMask && rectMask->isActiveAndEnabled())) && o.rectTransform())
            clips.push_back(o.rectTransform());
    }
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.GetChild(i), layers, layer, clips);
}

}  // namespace

std::vector<DrawItem> DrawList::Collect() {
    std::vector<Layer> layers;
    if (Engine* e = Engine::Current()) e->ForEachRoot([&](SceneObject& root) { Walk(root, layers, -1, {}); });
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<DrawItem> out;
    for (auto& l : layers)
        for (auto& item : l.items) out.push_back(std::move(item));
    return out;
}

}  // namespace engine::ui
