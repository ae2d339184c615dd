#include "app/ui/DisplayFrameRate.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void DisplayFrameRate::OnCreated() {
    if (auto engine = engine::Engine::Current()) engine->SetTargetFrameRate(kTargetFrameRate);
}

void DisplayFrameRate::OnStarted() { m_LastUpdateShowTime = static_cast<float>(engine::Time::unscaledTime()); }

void DisplayFrameRate::OnTick() {
    ++m_FrameUpdate;
    float now = static_cast<float>(engine::Time::unscaledTime());
    if (now - m_LastUpdateShowTime >= m_UpdateShowDeltaTime) {
        m_FPS = static_cast<float>(m_FrameUpdate) / (now - m_LastUpdateShowTime);
        m_FrameUpdate = 0;
        m_LastUpdateShowTime = now;
    }
}

void DisplayFrameRate::OnOverlay(engine::Overlay& overlay) {
    overlay.Label({0, 0, 200, 200}, "FPS: " + std::to_string(static_cast<int>(m_FPS)), 40,
                  engine::Color{0.39f, 0.39f, 0.39f, 1});
}
