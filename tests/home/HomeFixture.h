#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/GameData.h"
#include "app/ui/BaseUI.h"
#include "app/ui/ClassRegistry.h"
#include "app/ui/UIManager.h"
#include "board/BoardGeometry.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/RectTransform.h"
#include "tests/app/AppFixture.h"
#include "tests/app/ScreenSnapshots.h"
#include "tests/board/BoardSearch.h"

// The game on the rig, started from its splash or from scene "Main", with what the player sees at hand.
class HomeFixture : public AppFixture {
protected:
    explicit HomeFixture(rig::RigOptions options = {});
    ~HomeFixture() override;

    // With WS_SNAPSHOT_DIR set (and the renderer built), draws the screen as it stands to <dir>/<name>.png.
    void Snapshot(const std::string& name);

    static constexpr const char* kHome = "Canvas/NormalRoot/MainUI_Second";
    static constexpr const char* kView = "Canvas/NormalRoot/MainUI_Second/TopPanel/ChildPanel/MainUIView";
    static constexpr const char* kContent =
        "Canvas/NormalRoot/MainUI_Second/TopPanel/ChildPanel/MainUIView/MainUI_MainScrollView/MainUI_Viewport/"
        "MainUI_Content";

    // Runs the splash into scene "Main" and on until the home is on screen.
    void StartFromSplash() {
        rig.engine().LoadScene("Splash");
        ASSERT_TRUE(rig.RunUntil([] { return UIManager::GetCurrentShowUI() == "MainUI_Second"; }, 600));
    }

    // Scene "Main" directly, the home shown by its controller.
    void StartAtHome() {
        StartMain();
        rig.Step();
    }

    std::string ViewText(const std::string& path) const { return rig.TextOf(std::string(kView) + "/" + path); }
    std::string ContentText(const std::string& path) const { return rig.TextOf(std::string(kContent) + "/" + path); }
    bool TapMode(const std::string& button) { return rig.TapObject(std::string(kContent) + "/" + button); }

    // Interstitials asked for at `placement`.
    int Interstitials(const std::string& placement) {
        int n = 0;
        for (const auto& call : rig.android().calls())
            if (call.method == "showInterstitial" && !call.args.empty() &&
                call.args[0] == engine::AndroidArg{placement})
                ++n;
        return n;
    }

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

    std::string HomeBalance() const { return ViewText("MainUI_WillDisappear/MainUI_CoinPos/MainUI_CoinText"); }
    // The coins of the record as saved under "infos" (-1 when there is none).
    int SavedCoins() const;
    static bool Showing(const char* name) { return UIManager::GetCurrentShowUI() == name; }

    // From the home, by taps: the coin button, then the buy button of store row `row`, which must ask the
    // phone's store for `product` worth `coins`. The store completes the purchase one frame later, as a
    // phone does; the toast, the store's and the home's balances and the saved record show it. Ends on the
    // store.
    void BuyPackFromHome(int row, std::string_view product, int coins);
    // From the home, by taps: the daily button, then today's three puzzles (easy, medium, hard) each played
    // to a win, paid on the real result screen and left by its Back; each new medal pops in on today's cell.
    // Answers "later" to a rate dialog a result brings up. Ends on the calendar.
    void PlayTodaysDailiesFromHome();

private:
    ScreenSnapshots m_snapshots;
    bool m_storeAnswers = false;  // the phone's store completes purchases
};
