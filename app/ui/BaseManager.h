#pragma once

#include "app/ui/Subscriber.h"

// Base of the mode controllers: plain objects created by class name through UIManager.CreateManager and kept
// for the run. OnStarted runs on every CreateManager call; the per-frame hook is added only once.
class BaseManager : public Subscriber {
public:
    BaseManager() = default;
    BaseManager(const BaseManager&) = delete;
    BaseManager& operator=(const BaseManager&) = delete;
    virtual ~BaseManager() = default;

    bool isAwaked = false;

    virtual void OnCreated() { isAwaked = true; }
    // Runs init(), then hooks OnTick to TimeManager's per-frame list the first time.
    virtual void OnStarted();
    virtual void OnTick() {}
    virtual void init() {}
};
