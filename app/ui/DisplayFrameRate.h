#pragma once

#include "engine/core/Component.h"

// Asks for 100 frames a second and shows the measured rate on the engine's overlay.
class DisplayFrameRate : public engine::ComponentOf<DisplayFrameRate> {
public:
    static constexpr int kTargetFrameRate = 100;

    std::string TypeName() const override { return "DisplayFrameRate"; }

    float m_LastUpdateShowTime = 0;
    float m_UpdateShowDeltaTime = 0.01f;
    int32_t m_FrameUpdate = 0;
    float m_FPS = 0;

    void OnCreated() override;
    void OnStarted() override;
    void OnTick() override;
    void OnOverlay(engine::Overlay& overlay) override;
};
