#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "tests/rig/LookChecks.h"
#include "tests/rig/Rig.h"

// The rig of a look test: a phone of that size with real drawing (pictures decoded, sprites sized, texts measured
// with the font), from its first frame.
inline rig::RigOptions LookOptions(int width, int height) {
    return rig::RigOptions{.screenWidth = width, .screenHeight = height, .drawing = true};
}

// Looks at a screen as a player would: every active button of it lies on the screen and, on a notched phone, below
// the notch (a backdrop over the whole screen aside); no label is cut. When WS_SHOT_DIR names a folder, the whole
// screen is drawn into "<name>_<height>.png" there. For a rig made with LookOptions.
class ScreenLook {
public:
    // The band at the top of a notched phone, in layout units, that the camera and the status bar take.
    static constexpr float kNotch = 80;

    void Check(rig::Rig& rig, const std::string& screenPath, const std::string& shotName) {
        engine::SceneObject* screen = rig.Find(screenPath);
        ASSERT_NE(screen, nullptr) << screenPath;
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const float notch = UIManager::IsBangs() ? kNotch * w / 1080 : 0;
        for (const std::string& fault : look::MisplacedButtons(*screen, w, h, notch))
            ADD_FAILURE() << shotName << ": " << fault;
        for (const std::string& cut : look::CutTexts(*screen)) ADD_FAILURE() << shotName << ": cut " << cut;
        Shoot(rig, shotName);
    }

    // Inside the plate at `platePath`, the picture `icon` and the letters of the label `label` stand clear of each
    // other, and the letters lie on the plate.
    static void ExpectIconBesideLabel(rig::Rig& rig, const std::string& platePath, const std::string& icon,
                                      const std::string& label) {
        engine::SceneObject* plate = rig.Find(platePath);
        ASSERT_NE(plate, nullptr) << platePath;
        ExpectIconBesideLabel(*plate, icon, label);
    }
    static void ExpectIconBesideLabel(engine::SceneObject& plate, const std::string& icon, const std::string& label) {
        engine::SceneObject* i = plate.Find(icon);
        engine::SceneObject* l = plate.Find(label);
        ASSERT_TRUE(i && l) << plate.name();
        const look::Box picture = look::WorldBox(*i), letters = look::InkBox(*l);
        EXPECT_FALSE(look::Overlap(picture, letters)) << plate.name() << ": " << icon << " " << look::Describe(picture)
                                                      << " " << label << " " << look::Describe(letters);
        EXPECT_TRUE(look::Inside(letters, look::WorldBox(plate))) << plate.name() << ": " << label;
    }

    // The whole screen as it stands, when WS_SHOT_DIR is set.
    void Shoot(rig::Rig& rig, const std::string& shotName) {
        if (const char* dir = std::getenv("WS_SHOT_DIR")) {
            engine::RenderSurface surface(engine::Screen::width(), engine::Screen::height());
            RendererOf(rig).RenderScreen(surface);
            surface.SavePng(std::string(dir) + "/" + shotName + "_" + std::to_string(engine::Screen::height()) +
                            ".png");
        }
    }

    // The whole screen as it stands, drawn into `surface` (of the screen's size).
    void Draw(rig::Rig& rig, engine::RenderSurface& surface) { RendererOf(rig).RenderScreen(surface); }

private:
    // One renderer for the rig's engine, kept so that a screen drawn again is drawn as the window does it.
    engine::UiRenderer& RendererOf(rig::Rig& rig) {
        if (!m_renderer || m_for != &rig.engine()) {
            m_renderer = std::make_unique<engine::UiRenderer>(rig.engine());
            m_for = &rig.engine();
        }
        return *m_renderer;
    }
    std::unique_ptr<engine::UiRenderer> m_renderer;
    const engine::Engine* m_for = nullptr;
};

// A look fixture derives from this ahead of its game fixture (made with LookOptions), which it outlives.
struct LookFirst {
    ScreenLook look;
};
