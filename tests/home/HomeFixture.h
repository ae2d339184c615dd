#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BaseUI.h"
#include "app/ClassRegistry.h"
#include "app/GameData.h"
#include "app/UIManager.h"
#include "board/BoardGeometry.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/RectTransform.h"
#include "tests/app/AppFixture.h"
#include "tests/board/BoardSearch.h"

// Screens of later parts of the game that the home's roads pass through, registered under their class names:
// they record what they were handed and do what the player's tap on them would do.
namespace home_doubles {

struct SuccessDouble : BaseUI, SuccessScreen {
    std::vector<std::string> levels;
    void SaveData(bool, const std::string& levelName, const StandLevelItemInfo&) override {
        levels.push_back(levelName);
    }
    void SaveData(int, int, const std::string& levelName) override { levels.push_back(levelName); }
    void HideRestartBtn() override {}
};

struct CategoriesResultDouble : BaseUI, CategoriesResultScreen {
    std::vector<std::string> shown;
    void Refresh(CategoriesInfo& info) override { shown.push_back(info.name); }
};

// An empty template for a double, so the screen can be shown.
inline void BareTemplate(const std::string& name) {
    engine::SceneObject* bare = engine::SceneObject::Create(name + "Template");
    bare->AddComponent<engine::RectTransform>();
    bare->SetActive(false);
    UIManager::allPrefabs().Set(name, engine::ObjectRef(bare));
}

}  // namespace home_doubles

// The game from its splash on the rig, with the doubles above in place of the result screens.
class HomeFixture : public AppFixture {
protected:
    explicit HomeFixture(rig::RigOptions options = {}) : AppFixture(options) {
        ClassRegistry::RegisterUI<home_doubles::SuccessDouble>("SettlementUI");
        ClassRegistry::RegisterUI<home_doubles::CategoriesResultDouble>("SettlementCategoriesUI");
    }

    static constexpr const char* kHome = "Canvas/NormalRoot/MainUI_Second";
    static constexpr const char* kView = "Canvas/NormalRoot/MainUI_Second/TopPanel/ChildPanel/MainUIView";
    static constexpr const char* kContent =
        "Canvas/NormalRoot/MainUI_Second/TopPanel/ChildPanel/MainUIView/MainUI_MainScrollView/MainUI_Viewport/"
        "MainUI_Content";

    // Runs the splash into scene "Main" and on until the home is on screen.
    void StartFromSplash() {
        rig.engine().LoadScene("Splash");
        ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "MainUI_Second"; }, 600));
        for (const char* name : {"SettlementUI", "SettlementCategoriesUI"})
            home_doubles::BareTemplate(name);
    }

    // Scene "Main" directly, the home shown by its controller.
    void StartAtHome() {
        StartMain();
        for (const char* name : {"SettlementUI", "SettlementCategoriesUI"})
            home_doubles::BareTemplate(name);
        rig.Step();
    }

    std::string ViewText(const std::string& path) const { return rig.TextOf(std::string(kView) + "/" + path); }
    std::string ContentText(const std::string& path) const { return rig.TextOf(std::string(kContent) + "/" + path); }
    bool TapMode(const std::string& button) { return rig.TapObject(std::string(kContent) + "/" + button); }

    template <typename T>
    T* Screen(const char* name) {
        return dynamic_cast<T*>(UIManager::GetUIInstance(name));
    }

    // Drags every word of the board on screen from its first to its last letter, reading the letters shown.
    void PlayBoardToEnd() {
        const std::string grid = "Canvas/NormalRoot/StandAloneBattleUI/Grids/WordGrid/";
        auto ui = Screen<StandAloneBattleUI>("StandAloneBattleUI");
        ASSERT_NE(ui, nullptr);
        std::vector<std::string> board(static_cast<size_t>(ui->gridColumns),
                                       std::string(static_cast<size_t>(ui->gridRows), '?'));
        for (int r = 0; r < ui->gridColumns; ++r)
            for (int c = 0; c < ui->gridRows; ++c) {
                std::string text = rig.TextOf(grid + GridName(r, c) + "/LetterItem/LetterItem_LetterText");
                if (text.size() == 1) board[static_cast<size_t>(r)][static_cast<size_t>(c)] = text[0];
            }
        const std::vector<std::string> words = ui->wordList;
        ASSERT_FALSE(words.empty());
        for (const std::string& word : words) {
            auto ends = LocateWord(board, word);
            ASSERT_TRUE(ends) << word;
            ASSERT_TRUE(rig.DragBetween(grid + GridName(ends->first.row, ends->first.column),
                                        grid + GridName(ends->second.row, ends->second.column), 4))
                << word;
            rig.Steps(2);
        }
    }
};
