#pragma once

#include "engine/core/Component.h"

// Marks its own scene object to survive later scene loads.
class DontDestroyMe : public engine::ComponentOf<DontDestroyMe> {
public:
    std::string TypeName() const override { return "DontDestroyMe"; }
    void OnCreated() override;
};
