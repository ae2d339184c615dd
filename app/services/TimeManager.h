#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The scene clock of "Main": a per-frame list and a once-a-second list, and the host on which screens, items
// and controllers run their timed routines.
class TimeManager : public engine::ComponentOf<TimeManager> {
public:
    using mUpdate = engine::Event<>;
    using mStopwatch = engine::Event<>;

    static TimeManager* Instance();
    std::string TypeName() const override { return "TimeManager"; }

    // Seconds left until the next once-a-second tick.
    float timer = 1;
    mUpdate OnUpdate;
    mStopwatch OnSeconds;

    void OnCreated() override;
    void OnDestroyed() override;
    // Counts the frame time down; at zero raises OnSeconds and restarts at exactly 1 (the overshoot is dropped,
    // so it never fires twice in a frame), then raises OnUpdate.
    void OnTick() override;
};
