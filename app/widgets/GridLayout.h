#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Lays its children out in lines whenever their number changes, and slides itself in when enabled.
// `rows` is the number of children per line (children / columns + children % columns).
class GridLayout : public engine::ComponentOf<GridLayout> {
public:
    std::string TypeName() const override { return "GridLayout"; }

    int32_t rows = 0;
    int32_t columns = 2;  // fewer than 1 counts as 1
    int32_t hSpacing = 0;
    int32_t vSpacing = 0;
    float leftOffset = 0;
    size_t childCount = 0;
    float maxX = 0;
    engine::Vec2 initVector2{};

    void OnCreated() override;
    // Clears the last layout, slides the own x to -455 after 0.3 s and centres the row after 0.1 s.
    void OnEnabled() override;
    void OnTick() override;
};
