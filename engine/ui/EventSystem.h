#pragma once

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/PlaceFields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Engine;
}

namespace engine::ui {

// Routes the pointer to UI objects by hit test and keeps the selected object. Every input event of the frame
// is processed in order, so several moves queued in one frame each give their own enter and exit.
// Presses, drags and clicks follow the usual rules: the click goes to the pressed object when the release is
// over it; a drag starts once the pointer has moved dragThreshold pixels from the press; a drag that starts on
// an object other than the pressed one cancels the click. A release counts as the pointer leaving the screen.
// One per engine (ui::Install makes it); it routes that engine's input over that engine's scenes.
class EventSystem {
public:
    explicit EventSystem(Engine& engine);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    // The live engine's, for code with no object to go through; components use EventSystemOf(*engine()).
    static EventSystem* current();

    float dragThreshold = 10;

    // Runs once per frame after input is sampled: pointer events, then OnUpdateSelected of the selection.
    void Process(const Input& input);
    void ProcessEvent(const InputEvent& event);

    SceneObject* currentSelectedGameObject() const { return m_selected.Get(); }
    // Deselects the old object and selects the new one (null clears the selection).
    void SetSelectedGameObject(SceneObject* object, PointerEventData* eventData = nullptr);
    // Whether a raycast target lies under the pointer's current position.
    bool IsPointerOverGameObject() const;
    // Every raycast target under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    // The topmost raycast target under a screen point (RaycastAll's first); an empty result when there is none.
    // Nothing below it is tested: over a screen that stands on others, the ones underneath cost nothing.
    RaycastResult RaycastFirst(Vec2 screenPoint) const;
    const PointerEventData& pointerEventData() const { return m_pointer; }

private:
    // Hands each hit under a screen point to `take`, topmost first, while it returns true.
    template <typename Take>
    void ForEachHit(Vec2 screenPoint, Take&& take) const;
    // The hit test in which the place (of the hit list's places) or one above it last changed.
    uint64_t PlaceChangedAt(int32_t place) const;
    // Whether the item's rectangle may hold the point: false only when its kept bounds on the screen miss it.
    bool MayHit(size_t item, Vec2 screenPoint) const;
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    RaycastResult UpdatePosition(Vec2 position);
    void HandleEnterExit(SceneObject* newEnter);

    Engine& m_engine;
    PointerEventData m_pointer;
    ObjectRef m_selected;
    ObjectRef m_lastPress;
    bool m_pressed = false;
    bool m_selecting = false;
    // Hit tests read the graphics in drawing order, from the engine's own list: while the tree keeps its shape (a
    // drag over a board moves things, it adds and removes none) the collection the last frame was drawn from
    // stands and costs nothing.
    DrawList& m_hitList;
    // What hit tests keep from one to the next while the hit list stands: the fields each place was last seen with,
    // and each item's bounds on the screen, so that a graphic far from the pointer costs a comparison of the fields
    // of its object and of those above it, not the working out of its world matrix. Hit tests are numbered; what
    // was kept before `m_hitListSince` belongs to an earlier collection and counts as never seen.
    struct KeptPlace {
        uint64_t checked = 0;  // the hit test that last compared its fields
        uint64_t changed = 0;  // the hit test in which it or one above it was last seen changed
        PlaceFields fields{};
    };
    struct KeptBounds {
        uint64_t at = 0;  // the hit test they were worked out in
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    mutable std::vector<KeptPlace> m_keptPlaces;   // by place of the hit list
    mutable std::vector<KeptBounds> m_keptBounds;  // by item of the hit list
    mutable uint64_t m_hitTest = 0;
    mutable uint64_t m_hitListSince = 1;
    mutable uint64_t m_keptCollection = 0;
};

}  // namespace engine::ui
