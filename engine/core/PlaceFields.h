#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The fields an object's place is made from, bit for bit, handed to `put` one by one: its own position, scale and
// turn and, for a UI object, its rectangle's. With the same fields here and in every object above, the object has
// the same world matrix and rectangle. Most of them are plain fields that code writes directly, so no setter could
// report a change: code that keeps places compares these instead.
// Kept inline whatever the compiler would choose: a frame compares the fields of every drawn object, and these are
// the loops it does it in.
template <typename Put>
[[gnu::always_inline]] inline void ForEachPlaceField(const SceneObject& o, const RectTransform* rt, Put&& put) {
    auto put2 = [&](Vec2 v) { put(std::bit_cast<uint32_t>(v.x)), put(std::bit_cast<uint32_t>(v.y)); };
    auto put3 = [&](Vec3 v) {
        put(std::bit_cast<uint32_t>(v.x)), put(std::bit_cast<uint32_t>(v.y)), put(std::bit_cast<uint32_t>(v.z));
    };
    put3(o.storedLocalPosition());
    put3(o.localScale());
    put3(o.localEulerAngles());
    if (!rt) return;
    put2(rt->anchorMin);
    put2(rt->anchorMax);
    put2(rt->pivot);
    put2(rt->anchoredPosition);
    put(std::bit_cast<uint32_t>(rt->anchoredZ));
    put2(rt->sizeDelta);
    put2(rt->rootSize);
    put(rt->isRootCanvas ? 2u : 1u);
}

constexpr size_t kPlaceFieldCount = 24;
using PlaceFields = std::array<uint32_t, kPlaceFieldCount>;

[[gnu::always_inline]] inline PlaceFields PlaceFieldsOf(const SceneObject& o, const RectTransform* rt) {
    PlaceFields f{};
    size_t i = 0;
    ForEachPlaceField(o, rt, [&](uint32_t v) { f[i++] = v; });
    return f;
}

// Whether the fields are still the kept ones; compared as they are read (a copy of them compared whole would wait
// for its own stores).
[[gnu::always_inline]] inline bool SamePlaceFields(const SceneObject& o, const RectTransform* rt,
                                                   const PlaceFields& kept) {
    uint32_t differ = 0;
    size_t i = 0;
    ForEachPlaceField(o, rt, [&](uint32_t v) { differ |= v ^ kept[i++]; });
    return differ == 0;
}

}  // namespace engine
