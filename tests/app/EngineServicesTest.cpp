#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/AppScenes.h"
#include "app/ui/UIManager.h"
#include "desktop/GameBoot.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "tests/rig/Rig.h"

namespace {

// Every rectangle under the screens' canvas, by path, with the size of each picture in it: what a player's layout
// is made of.
using Layout = std::vector<std::pair<std::string, engine::Rect>>;

void Collect(const engine::SceneObject& o, const std::string& path, Layout& out) {
    if (!o.activeInHierarchy()) return;
    if (auto rt = o.rectTransform()) out.emplace_back(path, rt->rect());
    if (auto image = o.GetComponent<engine::ui::Image>(); image && image->sprite)
        out.emplace_back(path + " picture", engine::Rect{0, 0, static_cast<float>(image->sprite->width),
                                                         static_cast<float>(image->sprite->height)});
    for (auto& child : o.children()) Collect(*child, path + "/" + child->name(), out);
}

// The game started on a rig of these options up to its home screen with the coin store over it (whose rows size
// themselves to their labels), and its layout there; with `draw`, a frame of it is drawn too, as a look test does.
Layout HomeLayout(rig::RigOptions options, bool draw) {
    options.preferences = true;
    rig::Rig rig(options);
    rig.engine().resources().SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
    BootGame(rig.engine());
    rig.engine().LoadScene(kMainScene);
    for (int i = 0; i < 50 && UIManager::GetCurrentShowUI() != "MainUI_Second"; ++i) {
        rig.engine().resources().CompletePendingLoads();
        rig.Steps(5);
    }
    EXPECT_EQ(UIManager::GetCurrentShowUI(), "MainUI_Second");
    EXPECT_NE(UIManager::Show("CoinUI", UIEffect::Nothing), nullptr);
    rig.engine().resources().CompletePendingLoads();
    rig.RunFor(1.0);
    if (draw) {
        engine::UiRenderer renderer(rig.engine());
        engine::RenderSurface surface(rig.engine().screenWidth(), rig.engine().screenHeight());
        renderer.RenderScreen(surface);
    }
    Layout layout;
    if (engine::SceneObject* canvas = rig.Find("Canvas")) Collect(*canvas, "Canvas", layout);
    return layout;
}

// Labels and pictures are sized by the services of the engine they belong to: a renderer made earlier in the
// process, and a run with real drawing, leave the next plain run's layout as it was.
TEST(EngineServicesTest, LayoutIsTheSameWhetherOrNotARendererWasMadeBefore) {
    const Layout plain = HomeLayout({}, false);
    ASSERT_FALSE(plain.empty());
    const Layout drawn = HomeLayout(rig::RigOptions{.drawing = true}, true);
    // The real fonts and pictures do lay the home out otherwise, so the comparison below can tell.
    EXPECT_FALSE(drawn == plain);
    const Layout plainAgain = HomeLayout({}, false);
    ASSERT_EQ(plainAgain.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plainAgain[i].first, plain[i].first);
        const engine::Rect a = plain[i].second, b = plainAgain[i].second;
        EXPECT_TRUE(a == b) << plain[i].first << ": " << a.width << " x " << a.height << " at " << a.x << ", " << a.y
                            << ", then " << b.width << " x " << b.height << " at " << b.x << ", " << b.y;
    }
}

// The components of "Main" made by type at start: one left out stops the start there, naming it, rather than
// leaving the scene without it.
TEST(EngineServicesTest, AMissingSceneMakerStopsTheStartNamingIt) {
    const MainSceneParts::Maker make = [] { return std::unique_ptr<engine::Component>(); };
    struct Case {
        MainSceneParts parts;
        const char* named;
    };
    const Case cases[] = {
        {{.network = nullptr, .economy = make}, "NetWorkManager"},
        {{.network = make, .economy = nullptr}, "CoinEconomy"},
        {{}, "NetWorkManager"},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        try {
            RegisterAppScenes(engine, c.parts);
            ADD_FAILURE() << "no error for a start without " << c.named;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_FALSE(engine.HasScene(kMainScene));
    }
}

}  // namespace
