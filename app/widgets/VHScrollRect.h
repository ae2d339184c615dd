#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

// A scroll view inside another one: each whole drag goes either to this view or to the enclosing one. A vertical
// view keeps drags that begin mainly up or down, a horizontal one drags that begin mainly sideways; the
// direction is the pointer's move from the press to where the drag begins.
class VHScrollRect : public engine::ComponentOf<VHScrollRect, engine::ui::ScrollRect> {
public:
    std::string TypeName() const override { return "VHScrollRect"; }

    engine::Ref<engine::ui::ScrollRect> parentScroll;
    bool isVertical = true;
    bool isSelf = true;

    void OnCreated() override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;
};
