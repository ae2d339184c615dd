#pragma once

#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tweenmath {
inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Scale(float a, float s) { return a * s; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec2 Scale(Vec2 a, float s) { return a * s; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Vec3 Scale(Vec3 a, float s) { return a * s; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace tweenmath

// Moves one property of type T (float, Vec2, Vec3, Color) from its value at the start to `to`, through a getter
// read once when the delay is over and a setter called on every update. Relative: `to` is added to the start.
template <typename T>
class PropertyTween final : public Tween {
public:
    PropertyTween(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T to, float durationSec)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_to(to) {
        m_target = std::move(target);
        m_duration = durationSec > 0 ? durationSec : 0;
    }

protected:
    bool Startup() override {
        if (!m_getter || !m_setter) return false;
        m_from = m_getter();
        if (Relative()) m_to = tweenmath::Add(m_from, m_to);
        m_change = tweenmath::Sub(m_to, m_from);
        return true;
    }
    void Apply(float eased, float, int loop) override {
        // Weighted so that the ends are exact: progress 1 gives `to` to the last bit.
        T value = tweenmath::Add(tweenmath::Scale(m_from, 1 - eased), tweenmath::Scale(m_to, eased));
        if (loopType() == LoopType::Incremental && loop > 0)
            value = tweenmath::Add(value, tweenmath::Scale(m_change, static_cast<float>(loop)));
        m_setter(value);
    }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_from{};
    T m_to{};
    T m_change{};
};

}  // namespace engine
