#pragma once

#include <string>

#include "engine/core/OrderedMap.h"

namespace engine::ui {

// Per-instance material properties of a graphic (a shader's integer switches such as "Active").
struct Material {
    OrderedMap<std::string, int> ints;

    void SetInt(const std::string& name, int value) { ints.Set(name, value); }
    int GetInt(const std::string& name) const {
        const int* v = ints.Find(name);
        return v ? *v : 0;
    }
    bool HasProperty(const std::string& name) const { return ints.Contains(name); }
};

}  // namespace engine::ui
