#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::ui {

// Sizes its rectangle to the preferred size of its object's grid layout or text, per axis.
class ContentSizeFitter : public ComponentOf<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    static constexpr bool kTakesPartInLayout = true;
    std::string TypeName() const override { return "ContentSizeFitter"; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();

private:
    LayoutComponentCounter m_layoutCounter;
};

}  // namespace engine::ui
