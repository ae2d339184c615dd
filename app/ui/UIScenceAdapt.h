#pragma once

#include "engine/core/Component.h"

// Adapts the canvas scaler on its own object to the screen so that the matched side measures exactly its
// number of screen pixels: width on screens narrower than the reference, height otherwise.
class UIScenceAdapt : public engine::ComponentOf<UIScenceAdapt> {
public:
    std::string TypeName() const override { return "UIScenceAdapt"; }
    void OnCreated() override;
};
