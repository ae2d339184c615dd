#pragma once

// With $WS_SNAPSHOT_DIR set and the renderer built into the test program (WS_CAN_RENDER), Take draws the screen as
// it stands to <dir>/<name>.png; otherwise it does nothing. Made before the game starts, so that pictures decode and
// texts measure for real.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/rig/Rig.h"

#if WS_CAN_RENDER
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#endif

class ScreenSnapshots {
public:
    ScreenSnapshots() {
#if WS_CAN_RENDER
        if (const char* dir = std::getenv("WS_SNAPSHOT_DIR"); dir && *dir) {
            m_drawing = std::make_unique<Drawing>();
            m_drawing->folder = dir;
            m_drawing->renderer.InstallHooks();
            std::filesystem::create_directories(m_drawing->folder);
        }
#endif
    }

    void Take(rig::Rig& rig, const std::string& name) {
        if (!m_drawing) return;
#if WS_CAN_RENDER
        rig.Step();
        engine::RenderSurface surface(rig.engine().screenWidth(), rig.engine().screenHeight());
        m_drawing->renderer.RenderScreen(surface, {0, 0, 0, 1});
        surface.SavePng((m_drawing->folder / (name + ".png")).string());
#else
        (void)rig;
        (void)name;
#endif
    }

private:
    struct Drawing {
#if WS_CAN_RENDER
        engine::UiRenderer renderer;
#endif
        std::filesystem::path folder;
    };
    std::unique_ptr<Drawing> m_drawing;
};
