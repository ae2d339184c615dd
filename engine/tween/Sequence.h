#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and callbacks, played as one tween (linear ease by default). A nested tween's delay
// becomes part of its place on the timeline and its loops must be finite. When the target of a nested tween is
// destroyed, the whole sequence ends quietly. Items are laid out before the sequence starts; a sequence reached
// by kill-by-target through any nested tween's target is killed whole.
class Sequence final : public Tween {
public:
    Sequence();

    // Each returns false (and logs) when the sequence has started or the tween cannot be nested.
    bool Append(std::unique_ptr<Tween> tween);
    bool Join(std::unique_ptr<Tween> tween);  // starts with the item appended or joined last
    bool Insert(double atSec, std::unique_ptr<Tween> tween);
    bool AppendInterval(double sec);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double atSec, std::function<void()> callback);

    // Items can still be added (the sequence has not started).
    bool Accepts() const;
    // Sets the target used by kill-by-target and by the destroyed-target rule for the sequence itself.
    void SetTarget(TweenTarget target) { m_target = std::move(target); }

protected:
    void Apply(float eased, float raw, int loop) override;
    void OnLoopChange(int oldLoop, int newLoop) override;
    bool HasTarget(const void* id) const override;
    void MarkKilled() override;

private:
    struct Item {
        double start = 0;
        double span = 0;
        std::unique_ptr<Tween> tween;
        std::function<void()> callback;
    };

    bool CanEdit(const char* what) const;
    bool Place(double start, std::unique_ptr<Tween> tween, const char* what);
    void AddItem(Item item);
    // Moves the timeline from where it was shown last to `to`, forwards or backwards.
    void SweepTo(double to);
    bool SweepForward(double to);  // false once the sequence was killed on the way
    void SweepBack(double to);

    std::vector<Item> m_items;
    double m_lastPlacedStart = 0;
    double m_shown = -1;  // timeline position shown last; -1 before the start (callbacks at 0 still to run)
};

}  // namespace engine
