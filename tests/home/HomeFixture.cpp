#include "tests/home/HomeFixture.h"

#include <cstdlib>
#include <filesystem>

#if WS_CAN_RENDER
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#endif

struct HomeFixture::Drawing {
#if WS_CAN_RENDER
    engine::UiRenderer renderer;
#endif
    std::filesystem::path folder;
};

HomeFixture::HomeFixture(rig::RigOptions options) : AppFixture(options) {
#if WS_CAN_RENDER
    if (const char* dir = std::getenv("WS_SNAPSHOT_DIR"); dir && *dir) {
        m_drawing = std::make_unique<Drawing>();
        m_drawing->folder = dir;
        m_drawing->renderer.InstallHooks();
        std::filesystem::create_directories(m_drawing->folder);
    }
#endif
}

HomeFixture::~HomeFixture() = default;

void HomeFixture::Snapshot(const std::string& name) {
    if (!m_drawing) return;
#if WS_CAN_RENDER
    rig.Step();
    engine::RenderSurface surface(rig.engine().screenWidth(), rig.engine().screenHeight());
    m_drawing->renderer.RenderScreen(surface, {0, 0, 0, 1});
    surface.SavePng((m_drawing->folder / (name + ".png")).string());
#endif
}
