#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "tests/rig/Rig.h"

#ifdef WS_RENDER_BUILT
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#endif

// Looks at a screen as a player would: every active button of it lies on the screen, and, when WS_SHOT_DIR names a
// folder, the whole screen is drawn into "<name>_<height>.png" there.
class ShopLook {
public:
    ShopLook() {
#ifdef WS_RENDER_BUILT
        m_renderer.InstallHooks();
#endif
    }

    void Check(rig::Rig& rig, const std::string& screenPath, const std::string& shotName) {
        engine::SceneObject* screen = rig.Find(screenPath);
        ASSERT_NE(screen, nullptr) << screenPath;
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        screen->ForEachDescendant([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy() || !o.GetComponent<engine::ui::Button>() || !o.rectTransform()) return;
            if (o.GetComponentInParent<engine::ui::ScrollRect>()) return;  // lists scroll their rows into view
            engine::Vec2 c[4];
            o.rectTransform()->GetWorldCorners(c);
            EXPECT_GE(c[0].x, -1) << o.name();
            EXPECT_LE(c[2].x, w + 1) << o.name();
            EXPECT_GE(c[0].y, -1) << o.name();
            EXPECT_LE(c[2].y, h + 1) << o.name();
        });
#ifdef WS_RENDER_BUILT
        if (const char* dir = std::getenv("WS_SHOT_DIR")) {
            engine::RenderSurface surface(engine::Screen::width(), engine::Screen::height());
            m_renderer.RenderScreen(surface);
            surface.SavePng(std::string(dir) + "/" + shotName + "_" + std::to_string(engine::Screen::height()) +
                            ".png");
        }
#endif
    }

private:
#ifdef WS_RENDER_BUILT
    engine::UiRenderer m_renderer;
#endif
};

// A look fixture derives from this ahead of its game fixture: the picture decoder is then in place before the game
// loads its first pictures, so the first screens of a run are drawn with them too.
struct ShopLookFirst {
    ShopLook look;
};
