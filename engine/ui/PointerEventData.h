#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

class Graphic;

// One hit of a raycast: the graphic's object, topmost first in a list.
struct RaycastResult {
    SceneObject* sceneObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
};

// The state of the one pointer (first touch or the mouse) as handlers see it. Positions are screen pixels.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    Vec2 position{};
    Vec2 delta{};
    Vec2 pressPosition{};
    InputButton button = InputButton::Left;
    ObjectRef pointerEnter;     // object under the pointer that took the enter
    ObjectRef pointerPress;     // object that took the press (or will take the click)
    ObjectRef rawPointerPress;  // object hit by the press, handler or not
    ObjectRef pointerDrag;      // object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<ObjectRef> hovered;  // objects the pointer is inside, innermost first
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = -1;  // unscaled time of the last click
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine::ui
