// Where a player taps, in the phone's pixels from the top-left corner, on the way from the start to a classic
// board and along its top row: what bench/window_board_cpu.sh points at in the real window. It walks the way
// headless (the same templates and layout as the window's): the sign-in gifts' claim, the home's Classic, the
// list's Extreme tab, the first category, then the board's top row. Prints one "name x y" line a target; exits 1 when
// one is missing.
#include <cstdio>
#include <optional>
#include <string>

#include "app/ui/UIManager.h"
#include "board/BoardGeometry.h"
#include "board/modes/ClassicUI.h"
#include "desktop/GameBoot.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "tests/rig/Rig.h"

int main() {
    // Real text metrics, as the window has them.
    rig::Rig rig(rig::RigOptions{.screenWidth = 1080, .screenHeight = 1920, .preferences = true, .drawing = true});
    engine::UiRenderer renderer(rig.engine());
    rig.engine().resources().SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
    BootGame(rig.engine());
    rig.engine().LoadScene("Main");
    bool ok = true;
    auto print = [&](const std::string& name, const std::string& path) {
        std::optional<engine::Vec2> at;
        if (auto object = rig.Find(path)) at = rig.ScreenCenterOf(object);
        if (!at) {
            std::fprintf(stderr, "no %s at %s\n", name.c_str(), path.c_str());
            ok = false;
            return false;
        }
        std::printf("%s %d %d\n", name.c_str(), static_cast<int>(at->x), static_cast<int>(1920 - at->y));
        return true;
    };
    const std::string gift = "Canvas/NormalRoot/DailyGiftUI/Panel/OneBtnView/ClaimBtn";
    rig.RunUntil([&] { return rig.IsActive("Canvas/NormalRoot/DailyGiftUI"); }, 600);
    rig.RunFor(0.6);
    if (print("claim", gift)) rig.TapObject(gift);
    rig.RunUntil([&] { return !rig.IsActive("Canvas/NormalRoot/DailyGiftUI"); }, 600);
    rig.RunFor(0.5);
    const std::string classic =
        "Canvas/NormalRoot/MainUI_Second/TopPanel/ChildPanel/MainUIView/MainUI_MainScrollView/MainUI_Viewport/"
        "MainUI_Content/MainUI_ClassicBtn";
    if (print("classic", classic)) rig.TapObject(classic);
    rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "ClassicUI"; }, 300);
    rig.RunFor(1.5);
    auto list = dynamic_cast<ClassicUI*>(UIManager::GetUIInstance("ClassicUI"));
    engine::SceneObject* extreme = list && list->c_ClassicBtns.size() == 4 ? list->c_ClassicBtns[3].Get() : nullptr;
    if (auto at = extreme ? rig.ScreenCenterOf(extreme) : std::nullopt) {
        std::printf("extreme %d %d\n", static_cast<int>(at->x), static_cast<int>(1920 - at->y));
        rig.PointerDown(*at);
        rig.Step();
        rig.PointerUp(*at);
        rig.RunFor(1.0);
    } else {
        std::fprintf(stderr, "no Extreme tab on the category list\n");
        ok = false;
    }
    const std::string tile =
        "Canvas/NormalRoot/ClassicUI/ClassicUI_CategoriesView/CategoriesScrollView/Viewport/Content/CategoriesItem";
    if (print("category", tile)) rig.TapObject(tile);
    rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "StandAloneBattleUI"; }, 300);
    rig.RunFor(2.0);
    int cells = 0;
    for (int column = 0; column < 32; ++column) {
        const std::string path = "Canvas/NormalRoot/StandAloneBattleUI/Grids/WordGrid/" + GridName(0, column);
        if (!rig.Find(path)) break;
        print("cell", path);
        ++cells;
    }
    if (cells < 2) {
        std::fprintf(stderr, "no row of cells on the board\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
