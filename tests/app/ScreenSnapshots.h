#pragma once

// With $WS_SNAPSHOT_DIR set, Take draws the screen as it stands to <dir>/<name>.png; otherwise it does nothing.
// A fixture that takes snapshots makes its rig with Options, so that pictures decode and texts measure for real
// whenever snapshots are taken.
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
        if (const char* dir = Folder()) {
            m_folder = dir;
            std::filesystem::create_directories(m_folder);
        }
    }

    // The rig's options with real drawing when snapshots are taken.
    static rig::RigOptions Options(rig::RigOptions options) {
        if (Folder()) options.drawing = true;
        return options;
    }

    void Take(rig::Rig& rig, const std::string& name) {
        if (m_folder.empty()) return;
        if (!m_renderer) m_renderer = std::make_unique<engine::UiRenderer>(rig.engine());
        rig.Step();
        engine::RenderSurface surface(rig.engine().screenWidth(), rig.engine().screenHeight());
        m_renderer->RenderScreen(surface, {0, 0, 0, 1});
        surface.SavePng((m_folder / (name + ".png")).string());
    }

private:
    static const char* Folder() {
        const char* dir = std::getenv("WS_SNAPSHOT_DIR");
        return dir && *dir ? dir : nullptr;
    }
    std::filesystem::path m_folder;
    std::unique_ptr<engine::UiRenderer> m_renderer;  // for the fixture's one rig
};
