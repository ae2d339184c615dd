#pragma once

#include "engine/core/Engine.h"

// The current engine's copy of a piece of the game's state: a class's "static" fields live in one of these, so a
// second engine in the process (or the next test) starts from the values it is made with.
template <typename State>
State& GameState() {
    return engine::CurrentLocal<State>();
}

// The current engine's one component of type T, set as it is created and cleared as it is destroyed.
template <typename T>
T*& InstanceSlot() {
    struct Slot {
        T* value = nullptr;
    };
    return engine::CurrentLocal<Slot>().value;
}
