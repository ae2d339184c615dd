#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;
class TweenManager;
template <typename Self>
class TweenControls;

// How a looping tween starts its next loop: from the start again, backwards, or from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// The identity used by kill-by-target (the most derived address of the object).
template <typename T>
const void* TweenTargetId(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return object ? dynamic_cast<const void*>(object) : nullptr;
    } else {
        return object;
    }
}

// What a tween animates: the identity for kill-by-target and the life flag that ends the tween quietly once the
// object is destroyed. The flag is held strongly so it outlives the object; a null flag is never checked.
struct TweenTarget {
    const void* id = nullptr;
    std::shared_ptr<LifeToken> life;

    template <typename T>
    static TweenTarget Of(const T* object) {
        if (!object) return {};
        return {TweenTargetId(object), object->LifeTokenOf()};
    }
    bool Alive() const { return !life || life->alive; }
};

// One animation run by the TweenManager: a property tween or a sequence. The manager (or the enclosing sequence)
// owns it; other code keeps a TweenHandle. Time runs from creation: first the delay, then `loops` passes of the
// duration; a pass boundary reached exactly shows the end of the earlier pass.
class Tween {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();

    std::shared_ptr<LifeToken> LifeTokenOf() const { return m_token; }
    bool IsKilled() const { return m_killed; }
    bool IsNested() const { return m_parent != nullptr; }
    // Delay plus every loop; infinite with endless loops.
    double TotalDuration() const;
    double Elapsed() const { return m_elapsed; }

    // Ends the tween (its root sequence when nested). With complete, a finite tween first jumps to its end and runs
    // its completion; an endless one just stops.
    void Kill(bool complete);

protected:
    Tween() = default;

    // Called once when the tween leaves its delay: captures start values. False ends the tween quietly.
    virtual bool Startup() { return true; }
    // Shows the tween at eased progress `eased` of the current pass (`raw` before easing), pass number `loop`.
    virtual void Apply(float eased, float raw, int loop) = 0;
    // A sequence finishes the old pass (and rewinds for a restart) before showing the new one.
    virtual void OnLoopChange(int oldLoop, int newLoop) {}
    virtual bool HasTarget(const void* id) const { return id && m_target.id == id; }
    virtual void MarkKilled();

    bool Relative() const { return m_relative; }
    LoopType loopType() const { return m_loopType; }
    // The tween's own ease at progress u (tweens made of segments ease each segment).
    float EaseAt(float u) const;

    TweenTarget m_target;
    double m_duration = 0;
    double m_passTime = 0;  // seconds into the current pass, counted backwards on a yoyo's way back

private:
    friend class TweenManager;
    friend class Sequence;
    template <typename Self>
    friend class TweenControls;

    // Shows the tween at `t` seconds from its creation (clamped) and runs the callbacks that this move crosses.
    void GoTo(double t);
    void EndQuietly();
    Tween* Root();

    std::shared_ptr<LifeToken> m_token = std::make_shared<LifeToken>();
    Tween* m_parent = nullptr;  // the sequence holding this tween
    Ease m_ease = Ease::OutQuad;
    bool m_customEase = false;
    float m_overshoot = kDefaultOvershoot;
    float m_period = 0;
    double m_delay = 0;
    int m_loops = 1;  // -1: endless
    LoopType m_loopType = LoopType::Restart;
    bool m_unscaled = false;
    bool m_relative = false;
    bool m_paused = false;

    double m_elapsed = 0;  // clock of a top-level tween
    double m_pos = -1;     // time last shown; -1 before the first update
    int m_loop = -1;
    bool m_started = false;
    bool m_completed = false;
    bool m_completing = false;
    bool m_killed = false;

    std::function<void()> m_onComplete;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onStepComplete;
};

}  // namespace engine
