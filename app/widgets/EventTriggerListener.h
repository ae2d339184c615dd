#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class SceneObject;
}

// Turns the pointer, selection and drag events on its object into plain callbacks that receive the object.
// It takes drags itself (like any drag handler), so a scroll view above it does not see drags started on it.
class EventTriggerListener : public engine::ComponentOf<EventTriggerListener>,
                             public engine::ui::IPointerClickHandler,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerEnterHandler,
                             public engine::ui::IPointerExitHandler,
                             public engine::ui::IPointerUpHandler,
                             public engine::ui::ISelectHandler,
                             public engine::ui::IUpdateSelectedHandler,
                             public engine::ui::IInitializePotentialDragHandler,
                             public engine::ui::IBeginDragHandler,
                             public engine::ui::IDragHandler,
                             public engine::ui::IEndDragHandler {
public:
    using VoidDelegate = std::function<void(engine::SceneObject* go)>;

    // The listener on go, added first when it has none; null for a null object.
    static EventTriggerListener* Get(engine::SceneObject* go);

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;
    VoidDelegate onBeginDrag;
    VoidDelegate onEndDrag;

    std::string TypeName() const override { return "EventTriggerListener"; }

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnSelect(engine::ui::PointerEventData* eventData) override;
    void OnUpdateSelected() override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData&) override {}
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

private:
    void Raise(const VoidDelegate& callback);
};
