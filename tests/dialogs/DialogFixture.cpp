#include "tests/dialogs/DialogFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/BaseManager.h"
#include "app/BaseUI.h"
#include "app/UIManager.h"

#if WS_CAN_RENDER
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#endif

struct DialogFixture::Drawing {
#if WS_CAN_RENDER
    engine::UiRenderer renderer;
#endif
    std::filesystem::path folder;
};

DialogFixture::DialogFixture(rig::RigOptions options) : AppFixture(options) {
    // Screens, controllers and templates registered by an earlier engine of this process are gone with it.
    UIManager::DestroyAll();
    UIManager::allManagers().Clear();
    UIManager::allPrefabs().Clear();
#if WS_CAN_RENDER
    if (const char* dir = std::getenv("WS_SNAPSHOT_DIR"); dir && *dir) {
        m_drawing = std::make_unique<Drawing>();
        m_drawing->folder = dir;
        m_drawing->renderer.InstallHooks();
        std::filesystem::create_directories(m_drawing->folder);
    }
#endif
    StartMain();
}

DialogFixture::~DialogFixture() = default;

void DialogFixture::Snapshot(const std::string& name) {
    if (!m_drawing) return;
#if WS_CAN_RENDER
    rig.Step();
    engine::RenderSurface surface(rig.engine().screenWidth(), rig.engine().screenHeight());
    m_drawing->renderer.RenderScreen(surface, {0, 0, 0, 1});
    surface.SavePng((m_drawing->folder / (name + ".png")).string());
#endif
}
