#pragma once

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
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
    // Hit tests read the graphics in drawing order; while the tree keeps its shape between two events (a drag over
    // a board moves things, it adds and removes none) the last collection stands and costs nothing.
    mutable DrawList m_hitList;
};

}  // namespace engine::ui
