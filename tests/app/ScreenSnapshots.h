#pragma once

// With $WS_SNAPSHOT_DIR set, Take draws the screen as it stands to <dir>/<name>.png; otherwise it does nothing.
// Made before the game starts, so that pictures decode and texts measure for real.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "tests/rig/Rig.h"

class ScreenSnapshots {
public:
    ScreenSnapshots() {
        if (const char* dir = std::getenv("WS_SNAPSHOT_DIR"); dir && *dir) {
            m_drawing = std::make_unique<Drawing>();
            m_drawing->folder = dir;
            m_drawing->renderer.InstallHooks();
            std::filesystem::create_directories(m_drawing->folder);
        }
    }

    void Take(rig::Rig& rig, const std::string& name) {
        if (!m_drawing) return;
        rig.Step();
        engine::RenderSurface surface(rig.engine().screenWidth(), rig.engine().screenHeight());
        m_drawing->renderer.RenderScreen(surface, {0, 0, 0, 1});
        surface.SavePng((m_drawing->folder / (name + ".png")).string());
    }

private:
    struct Drawing {
        engine::UiRenderer renderer;
        std::filesystem::path folder;
    };
    std::unique_ptr<Drawing> m_drawing;
};
