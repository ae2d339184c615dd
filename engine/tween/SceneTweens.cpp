/*
 * Builds ready-made tweens for scene objects and coloured components: vectors and their single
 * axes, paths, scale punches, colours and alphas. The public functions find a TweenManager, then
 * either give it a getter and setter through To or add one of the Tween subclasses defined here.
 * Those subclasses capture the starting state in Startup and write to the scene in Apply, so Apply
 * relies on Startup having run. When no manager is found, the caller gets an empty handle and no
 * tween.
 */
#include "engine/tween/SceneTweens.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/PropertyTween.h"

namespace engine {
namespace {

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The tweens of the engine the target's object is in.
TweenManager* ManagerFor(const SceneObject* object, const void* target, const char* what) {
    // `target` is tested apart from `object` because a ColorTarget that is not a Component has an
    // address but no scene object. It then falls through to the error below.
    if (!target) {
        Log::Warning(std::string("Tween: ") + what + " of a null target");
        return nullptr;
    }
    if (Engine* e = object ? object->engine() : nullptr) return &e->tweens();
    Log::Error(std::string("Tween: ") + what + " of an object in no scene");
    return nullptr;
}
TweenManager* ManagerFor(const SceneObject* object, const char* what) { return ManagerFor(object, object, what); }
TweenManager* ManagerFor(ColorTarget* target, const char* what) {
    // ColorTarget and Component are unrelated bases of one object, so crossing between them needs
    // dynamic_cast. A null target stays null here and is reported by the shared overload.
    auto component = dynamic_cast<Component*>(target);
    return ManagerFor(component ? component->sceneObject() : nullptr, target, what);
}

// The target is identified by the ColorTarget address, while its lifetime comes from the
// component's token. This also runs for a null target, since callers evaluate it as an argument
// before the manager is tested, hence the check on `component`.
TweenTarget TargetOfColor(ColorTarget* target) {
    auto component = dynamic_cast<Component*>(target);
    return {TweenTargetId(target), component ? component->LifeTokenOf() : nullptr};
}

TweenHandle Vec3Tween(SceneObject* object, const char* what, std::function<Vec3()> get, std::function<void(Vec3)> set,
                      Vec3 to, float durationSec) {
    auto tweens = ManagerFor(object, what);
    if (!tweens) return {};
    return tweens->To(TweenTarget::Of(object), std::move(get), std::move(set), to, durationSec);
}

TweenHandle FloatTween(SceneObject* object, const char* what, std::function<float()> get,
                       std::function<void(float)> set, float to, float durationSec) {
    auto tweens = ManagerFor(object, what);
    if (!tweens) return {};
    return tweens->To(TweenTarget::Of(object), std::move(get), std::move(set), to, durationSec);
}

// Follows straight segments by distance travelled, not by point count, so long and short segments
// are passed at the same speed under a linear ease.
class PathTween final : public Tween {
public:
    PathTween(SceneObject* object, std::vector<Vec3> points, float durationSec, PathSpace space)
        : m_object(object), m_space(space), m_points(std::move(points)) {
        m_target = TweenTarget::Of(object);
        m_duration = durationSec > 0 ? durationSec : 0;
    }

protected:
    bool Startup() override {
        // The current position becomes the first point, so the path starts where the object is
        // when the tween starts, not where it was at creation. Running this twice would insert a
        // second start point.
        m_points.insert(m_points.begin(), Read());
        // m_lengths[n] is the distance from the start to point n. For (0,0,0), (3,0,0), (3,4,0) it
        // holds 0, 3, 7.
        m_lengths.assign(m_points.size(), 0.0f);
        for (size_t n = 1; n < m_points.size(); ++n)
            m_lengths[n] = m_lengths[n - 1] + Length(m_points[n] - m_points[n - 1]);
        return true;
    }
    void Apply(float eased, float, int) override {
        float total = m_lengths.back();
        // Clamping stops eases that overshoot at the ends of the path. In the example above,
        // progress 0.5 gives distance 3.5, so n becomes 2, k is 0.5 / 4 = 0.125 and the object is
        // at (3, 0.5, 0).
        float distance = Clamp01(eased) * total;
        size_t n = 1;
        while (n + 1 < m_points.size() && m_lengths[n] < distance) ++n;
        // Must come before m_lengths[n] is read, as n = 1 is out of range for a single point. A
        // path of zero length goes straight to its last point.
        if (m_points.size() < 2 || total <= 0) return Write(m_points.back());
        float segment = m_lengths[n] - m_lengths[n - 1];
        // A repeated point makes a segment of zero length, which would otherwise divide by zero.
        float k = segment > 0 ? (distance - m_lengths[n - 1]) / segment : 1;
        // Rounding in the division could leave the object just short of the final point.
        if (eased >= 1) k = 1;
        Vec3 a = m_points[n - 1], b = m_points[n];
        Write(a * (1 - k) + b * k);
    }

private:
    Vec3 Read() const { return m_space == PathSpace::Local ? m_object->localPosition() : m_object->position(); }
    void Write(Vec3 p) {
        if (m_space == PathSpace::Local)
            m_object->SetLocalPosition(p);
        else
            m_object->SetPosition(p);
    }

    SceneObject* m_object;  // read only while the target is alive
    PathSpace m_space;
    std::vector<Vec3> m_points;
    std::vector<float> m_lengths;
};

// Swings the scale around its starting value with shrinking offsets and ends back on it. The
// offsets are fixed at construction; only the base scale is read at the start.
class PunchTween final : public Tween {
public:
    PunchTween(SceneObject* object, Vec3 punch, float durationSec, int vibrato, float elasticity) : m_object(object) {
        m_target = TweenTarget::Of(object);
        m_duration = durationSec > 0 ? durationSec : 0;
        // `vibrato` counts swings per second: 10 over 0.5 seconds gives 5 offsets. The minimum of
        // 2 leaves room for one kick and the return.
        int count = static_cast<int>(static_cast<float>(vibrato) * m_duration);
        if (count < 2) count = 2;
        // Limits the counter-swing: 0 removes it, and 1 makes it as strong as the punch before
        // fading.
        if (elasticity < 0) elasticity = 0;
        if (elasticity > 1) elasticity = 1;
        m_offsets.resize(static_cast<size_t>(count));
        // Even offsets follow the punch and odd ones oppose it. With 5 offsets, a punch of 1 and
        // elasticity 0.5 they are 1, -0.4, 0.6, -0.2 and the final 0.
        for (int n = 0; n < count - 1; ++n) {
            float fade = 1 - static_cast<float>(n) / static_cast<float>(count);
            m_offsets[static_cast<size_t>(n)] = n % 2 == 0 ? punch * fade : punch * (-elasticity * fade);
        }
        m_offsets.back() = {};
    }

protected:
    bool Startup() override {
        m_start = m_object->localScale();
        return true;
    }
    // Raw progress picks the swing, and the ease is applied to the fraction inside that swing
    // instead of to the whole punch.
    void Apply(float, float raw, int) override {
        float count = static_cast<float>(m_offsets.size());
        float at = raw * count;
        size_t n = static_cast<size_t>(at);
        // Raw progress 1 gives n equal to the size, one past the last offset. Writing m_start
        // itself restores the scale without rounding error.
        if (n >= m_offsets.size()) {
            m_object->SetLocalScale(m_start);
            return;
        }
        float k = EaseAt(at - static_cast<float>(n));
        // The first swing leaves from no offset; later ones leave from the offset before. With 5
        // offsets, raw 0.3 gives 1.5, halfway between offsets 0 and 1.
        Vec3 a = n == 0 ? Vec3{} : m_offsets[n - 1];
        Vec3 b = m_offsets[n];
        m_object->SetLocalScale(m_start + a * (1 - k) + b * k);
    }

private:
    SceneObject* m_object;
    Vec3 m_start{};
    std::vector<Vec3> m_offsets;
};

// Drives many colour targets with one tween. The parts and their colours are collected once in
// Startup, so components added to the subtree later are not touched.
class SubtreeColorTween final : public Tween {
public:
    SubtreeColorTween(SceneObject* root, Color to, bool alphaOnly, float durationSec)
        : m_root(root), m_to(to), m_alphaOnly(alphaOnly) {
        m_target = TweenTarget::Of(root);
        m_duration = durationSec > 0 ? durationSec : 0;
    }

protected:
    bool Startup() override {
        for (ColorTarget* part : m_root->GetComponentsInChildren<ColorTarget>(true)) {
            auto component = dynamic_cast<Component*>(part);
            if (!component) continue;
            // Each part brings its own life token because m_target covers only the root.
            m_parts.push_back({part, component->LifeTokenOf(), part->GetColor()});
        }
        return true;
    }
    void Apply(float eased, float, int) override {
        for (auto& p : m_parts) {
            // A part can be destroyed while the root lives on. The shared token outlasts it, so
            // this can be tested before the part pointer is used.
            if (!p.life->alive) continue;
            Color to = m_to;
            // Each part keeps the red, green and blue it had at the start. They are written back
            // on every update, so a colour change made elsewhere meanwhile is overwritten.
            if (m_alphaOnly) {
                to = p.from;
                to.a = m_to.a;
            }
            p.part->SetColor(tweenmath::Add(tweenmath::Scale(p.from, 1 - eased), tweenmath::Scale(to, eased)));
        }
    }

private:
    struct Part {
        ColorTarget* part;
        std::shared_ptr<LifeToken> life;
        Color from;
    };
    SceneObject* m_root;
    Color m_to;
    bool m_alphaOnly;
    std::vector<Part> m_parts;
};

}  // namespace

namespace {

// One axis of a vector property of the object (position, scale or rotation), tweened on its own.
TweenHandle AxisTween(SceneObject* o, const char* name, Vec3 (SceneObject::*get)() const,
                      void (SceneObject::*set)(Vec3), float Vec3::*axis, float to, float durationSec) {
    // The setter reads the whole vector again on every update and replaces one component. That
    // lets an x tween and a y tween run on the same object without undoing each other.
    return FloatTween(
        o, name, [o, get, axis] { return (o->*get)().*axis; },
        [o, get, set, axis](float v) {
            Vec3 value = (o->*get)();
            value.*axis = v;
            (o->*set)(value);
        },
        to, durationSec);
}

}  // namespace

TweenHandle TweenLocalX(SceneObject* o, float to, float durationSec) {
    return AxisTween(o, "TweenLocalX", &SceneObject::localPosition, &SceneObject::SetLocalPosition, &Vec3::x, to,
                     durationSec);
}

TweenHandle TweenLocalY(SceneObject* o, float to, float durationSec) {
    return AxisTween(o, "TweenLocalY", &SceneObject::localPosition, &SceneObject::SetLocalPosition, &Vec3::y, to,
                     durationSec);
}

TweenHandle TweenLocalPosition(SceneObject* o, Vec3 to, float durationSec) {
    // The lambdas hold a bare pointer, so the tween depends on its TweenTarget to follow the
    // object's lifetime. A null object is turned away in Vec3Tween before either lambda can run.
    return Vec3Tween(
        o, "TweenLocalPosition", [o] { return o->localPosition(); }, [o](Vec3 v) { o->SetLocalPosition(v); }, to,
        durationSec);
}

TweenHandle TweenScale(SceneObject* o, float to, float durationSec) {
    return TweenScale(o, Vec3{to, to, to}, durationSec);
}

TweenHandle TweenScale(SceneObject* o, Vec3 to, float durationSec) {
    return Vec3Tween(
        o, "TweenScale", [o] { return o->localScale(); }, [o](Vec3 v) { o->SetLocalScale(v); }, to, durationSec);
}

TweenHandle TweenScaleX(SceneObject* o, float to, float durationSec) {
    return AxisTween(o, "TweenScaleX", &SceneObject::localScale, &SceneObject::SetLocalScale, &Vec3::x, to,
                     durationSec);
}

TweenHandle TweenScaleY(SceneObject* o, float to, float durationSec) {
    return AxisTween(o, "TweenScaleY", &SceneObject::localScale, &SceneObject::SetLocalScale, &Vec3::y, to,
                     durationSec);
}

TweenHandle TweenRotationZ(SceneObject* o, float toDegrees, float durationSec) {
    // The angle is interpolated as a plain number: from a reading of 350 to a target of 10 it
    // passes through 180, not the short way round.
    return AxisTween(o, "TweenRotationZ", &SceneObject::localEulerAngles, &SceneObject::SetLocalEulerAngles, &Vec3::z,
                     toDegrees, durationSec);
}

TweenHandle TweenRotationY(SceneObject* o, float toDegrees, float durationSec) {
    return AxisTween(o, "TweenRotationY", &SceneObject::localEulerAngles, &SceneObject::SetLocalEulerAngles, &Vec3::y,
                     toDegrees, durationSec);
}

TweenHandle TweenPath(SceneObject* object, std::vector<Vec3> points, float durationSec, PathSpace space) {
    auto tweens = ManagerFor(object, "TweenPath");
    if (!tweens) return {};
    // An empty list would leave PathTween with just the start position and nowhere to go.
    if (points.empty()) {
        Log::Warning("Tween: TweenPath without points");
        return {};
    }
    return tweens->Add(std::make_unique<PathTween>(object, std::move(points), durationSec, space));
}

TweenHandle PunchScale(SceneObject* object, Vec3 punch, float durationSec, int vibrato, float elasticity) {
    auto tweens = ManagerFor(object, "PunchScale");
    if (!tweens) return {};
    return tweens->Add(std::make_unique<PunchTween>(object, punch, durationSec, vibrato, elasticity));
}

namespace {

TweenHandle ColorTween(TweenManager* tweens, TweenTarget target, std::function<Color()> getter,
                       std::function<void(Color)> setter, Color to, float durationSec) {
    // The manager is tested here so that both TweenColor overloads can pass on a failed lookup.
    if (!tweens) return {};
    return tweens->To(std::move(target), std::move(getter), std::move(setter), to, durationSec);
}

TweenHandle AlphaTween(TweenManager* tweens, TweenTarget target, std::function<Color()> getter,
                       std::function<void(Color)> setter, float to, float durationSec) {
    // Empty functions must be caught here. Once wrapped in the lambdas below they would look valid
    // to PropertyTween::Startup, and calling them would throw.
    if (!tweens || !getter || !setter) return {};
    std::function<float()> getAlpha = [getter] { return getter().a; };
    // Reads the colour afresh each time and changes only its alpha, so red, green and blue may be
    // altered by other code while the fade runs.
    std::function<void(float)> setAlpha = [getter, setter](float a) {
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return tweens->To(std::move(target), std::move(getAlpha), std::move(setAlpha), to, durationSec);
}

}  // namespace

TweenHandle TweenColor(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float durationSec) {
    // A TweenTarget passed in directly comes with no scene object to find an engine from, so the
    // current tweens are used.
    return ColorTween(CurrentTweens(), std::move(target), std::move(getter), std::move(setter), to, durationSec);
}

TweenHandle TweenAlpha(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter, float to,
                       float durationSec) {
    return AlphaTween(CurrentTweens(), std::move(target), std::move(getter), std::move(setter), to, durationSec);
}

TweenHandle TweenColor(ColorTarget* target, Color to, float durationSec) {
    return ColorTween(
        ManagerFor(target, "TweenColor"), TargetOfColor(target), [target] { return target->GetColor(); },
        [target](Color c) { target->SetColor(c); }, to, durationSec);
}

TweenHandle TweenAlpha(ColorTarget* target, float to, float durationSec) {
    return AlphaTween(
        ManagerFor(target, "TweenAlpha"), TargetOfColor(target), [target] { return target->GetColor(); },
        [target](Color c) { target->SetColor(c); }, to, durationSec);
}

TweenHandle TweenSubtreeColor(SceneObject* root, Color to, float durationSec) {
    auto tweens = ManagerFor(root, "TweenSubtreeColor");
    if (!tweens) return {};
    return tweens->Add(std::make_unique<SubtreeColorTween>(root, to, false, durationSec));
}

TweenHandle TweenSubtreeAlpha(SceneObject* root, float to, float durationSec) {
    auto tweens = ManagerFor(root, "TweenSubtreeAlpha");
    if (!tweens) return {};
    // The zeros are not applied: with the alpha-only flag, SubtreeColorTween takes just `a` from
    // this colour.
    Color alpha{0, 0, 0, to};
    return tweens->Add(std::make_unique<SubtreeColorTween>(root, alpha, true, durationSec));
}

SequenceHandle NewSequence() {
    auto tweens = CurrentTweens();
    // Without current tweens the caller gets a default-constructed handle, in line with the tween
    // functions above.
    return tweens ? tweens->NewSequence() : SequenceHandle();
}

}  // namespace engine
