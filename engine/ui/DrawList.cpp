#include "engine/ui/DrawList.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

namespace {

// What a component is to drawing, as its type declares it (every component type derives through ComponentOf).
using Role = DrawRole;

Role RoleOf(const Component& c) {
    return static_cast<Role>((c.FrameHooks() & Component::kDrawRoleMask) >> Component::kDrawRoleShift);
}

// The canvas and the masks of an object (the first of each); its graphics are read in a second look.
struct ObjectParts {
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    bool hasGraphics = false;
};

void Sort(const SceneObject& o, ObjectParts& parts) {
    parts = {};
    // The rectangle, on every UI object, is none of these: passing it by its address spares a visit to it.
    const Component* rect = o.rectTransform();
    for (auto& c : o.components()) {
        Component* raw = c.get();
        if (raw == rect || raw->IsDestroyed()) continue;
        switch (RoleOf(*raw)) {
            case Role::Graphic:
                parts.hasGraphics = true;
                break;
            case Role::Canvas:
                if (!parts.canvas) parts.canvas = static_cast<Canvas*>(raw);
                break;
            case Role::Mask:
                if (!parts.mask) parts.mask = static_cast<Mask*>(raw);
                break;
            case Role::RectMask:
                if (!parts.rectMask) parts.rectMask = static_cast<RectMask2D*>(raw);
                break;
            case Role::Other:
                break;
        }
    }
}

}  // namespace

// One walk of the tree. `owner` is the nearest canvas at or above the parent; `clips` the clip rectangles in force
// there; `parentPlace` the parent's place.
struct DrawList::Walker {
    DrawList& list;

    // A clip list kept for this collection: the lists before it never move.
    std::span<const RectTransform* const> NewClips(std::span<const RectTransform* const> outer,
                                                   const RectTransform* own) {
        if (list.m_clipListsUsed == list.m_clipLists.size()) list.m_clipLists.emplace_back();
        auto& l = list.m_clipLists[list.m_clipListsUsed++];
        l.assign(outer.begin(), outer.end());
        l.push_back(own);
        return l;
    }

    void Walk(SceneObject& o, int layer, Canvas* owner, std::span<const RectTransform* const> clips,
              int32_t parentPlace) {
        if (!o.activeInHierarchy() || o.IsDestroyed()) return;
        ObjectParts parts;
        Sort(o, parts);
        if (parts.canvas && !parts.canvas->isActiveAndEnabled()) return;  // a disabled canvas draws nothing below
        const auto place = static_cast<int32_t>(list.m_places.size());
        list.m_places.push_back({&o, parentPlace});
        if (parts.canvas)
            list.m_seenCanvases.push_back({parts.canvas, parts.canvas->sortingOrder, parts.canvas->overrideSorting});
        std::span<const RectTransform* const> inForce = clips;
        if (parts.canvas) owner = parts.canvas;
        if (parts.canvas && (layer < 0 || parts.canvas->overrideSorting)) {
            if (list.m_layersUsed == list.m_layers.size()) list.m_layers.emplace_back();
            Layer& l = list.m_layers[list.m_layersUsed];
            l.sortingOrder = parts.canvas->sortingOrder;
            l.items.clear();
            layer = static_cast<int>(list.m_layersUsed++);
            inForce = {};
        }
        if (layer >= 0) {
            const bool maskActive = parts.mask && parts.mask->isActiveAndEnabled();
            if (maskActive) list.m_seenMasks.push_back({parts.mask, parts.mask->showMaskGraphic});
            const bool clipsBelow =
                (maskActive || (parts.rectMask && parts.rectMask->isActiveAndEnabled())) && o.rectTransform();
            // A mask's own graphic is clipped by it too; a RectMask2D's is not.
            std::span<const RectTransform* const> below = clipsBelow ? NewClips(inForce, o.rectTransform()) : inForce;
            for (size_t ci = 0; parts.hasGraphics && ci < o.components().size(); ++ci) {
                Component* raw = o.components()[ci].get();
                if (raw == o.rectTransform() || raw->IsDestroyed() || RoleOf(*raw) != Role::Graphic) continue;
                auto* g = static_cast<Graphic*>(raw);
                if (!g->isActiveAndEnabled()) continue;
                Layer& l = list.m_layers[static_cast<size_t>(layer)];
                DrawItem item{g, &o, owner, l.sortingOrder, true, inForce, place};
                if (maskActive) {
                    item.visible = parts.mask->showMaskGraphic;
                    if (o.rectTransform()) item.clips = below;
                }
                l.items.push_back(item);
            }
            inForce = below;
        }
        for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.GetChild(i), layer, owner, inForce, place);
    }
};

uint64_t DrawList::NewCollection() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

bool DrawList::LastCollectionHolds(const Engine& engine) const {
    if (m_engine != &engine || m_shapeVersion != SceneObject::shapeVersion()) return false;
    // Nothing was freed since (that changes the shape), so what was seen is still there to read.
    for (const SeenCanvas& c : m_seenCanvases)
        if (c.canvas->sortingOrder != c.sortingOrder || c.canvas->overrideSorting != c.overrideSorting) return false;
    for (const SeenMask& m : m_seenMasks)
        if (m.mask->showMaskGraphic != m.showMaskGraphic) return false;
    return true;
}

void DrawList::Collect(const Engine& engine) {
    if (LastCollectionHolds(engine)) return;
    m_engine = &engine;
    m_collection = NewCollection();
    m_shapeVersion = SceneObject::shapeVersion();
    m_seenCanvases.clear();
    m_seenMasks.clear();
    m_items.clear();
    m_places.clear();
    m_layersUsed = 0;
    m_clipListsUsed = 0;
    Walker walker{*this};
    engine.ForEachRoot([&](SceneObject& root) { walker.Walk(root, -1, nullptr, {}, -1); });
    m_order.clear();
    for (size_t i = 0; i < m_layersUsed; ++i) m_order.push_back(i);
    std::stable_sort(m_order.begin(), m_order.end(),
                     [this](size_t a, size_t b) { return m_layers[a].sortingOrder < m_layers[b].sortingOrder; });
    for (size_t i : m_order) m_items.insert(m_items.end(), m_layers[i].items.begin(), m_layers[i].items.end());
}

DrawList& DrawListOf(Engine& engine) { return engine.Local<DrawList>(); }

}  // namespace engine::ui
