#pragma once

namespace engine {

// Advances every running tween once per frame (placeholder until the tween library lands).
class TweenManager {
public:
    void Update(float deltaSec, float unscaledDeltaSec) {}
};

}  // namespace engine
