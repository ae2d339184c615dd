// The game, headless, as a child of the kill test: it boots the real game on the saved state of DATA_DIR,
// plays the challenge level at the counter (or, with "replay", the one before it) to its win by dragging
// every word, prints "WIN SHOWN" once the result screen shows, and then runs on until it is killed.
//   results_kill_child DATA_DIR [replay]
#include <cstdio>
#include <string>
#include <vector>

#include "app/ui/UIManager.h"
#include "board/BoardGeometry.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ChallengeBattleManager.h"
#include "desktop/GameBoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "tests/board/BoardSearch.h"
#include "tests/rig/Rig.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const bool replay = argc > 2 && std::string(argv[2]) == "replay";
    rig::Rig rig(rig::RigOptions{.preferencesFolder = argv[1]});
    engine::DataFolder::SetPath(argv[1]);
    rig.engine().resources().SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
    BootGame(rig.engine());
    rig.engine().LoadScene("Main");
    rig.Step();
    auto manager = dynamic_cast<ChallengeBattleManager*>(UIManager::CreateManager("ChallengeBattleManager"));
    if (!manager) return 3;
    manager->OnChallengeBtnOnclick(replay ? 1 : 3);
    rig.RunFor(1.0);
    if (UIManager::GetUIInstance("HowToPlayUI")) UIManager::Hide("HowToPlayUI", UIEffect::Nothing);
    rig.Steps(2);
    auto ui = dynamic_cast<StandAloneBattleUI*>(UIManager::GetUIInstance("StandAloneBattleUI"));
    if (!ui) return 4;
    const std::string grid = "Canvas/NormalRoot/StandAloneBattleUI/Grids/WordGrid/";
    std::vector<std::string> board(static_cast<size_t>(ui->gridColumns),
                                   std::string(static_cast<size_t>(ui->gridRows), '?'));
    for (int r = 0; r < ui->gridColumns; ++r)
        for (int c = 0; c < ui->gridRows; ++c) {
            const std::string text = rig.TextOf(grid + GridName(r, c) + "/LetterItem/LetterItem_LetterText");
            if (text.size() == 1) board[static_cast<size_t>(r)][static_cast<size_t>(c)] = text[0];
        }
    const std::vector<std::string> words = ui->wordList;
    for (const std::string& word : words) {
        auto ends = LocateWord(board, word);
        if (!ends) return 5;
        rig.DragBetween(grid + GridName(ends->first.row, ends->first.column),
                        grid + GridName(ends->second.row, ends->second.column), 4);
        rig.Steps(2);
    }
    BaseUI* result = UIManager::GetUIInstance("SettlementUI");
    if (!result || !result->isActive()) return 6;
    std::printf("WIN SHOWN\n");
    std::fflush(stdout);
    // The result's animation and its timed step would follow; the parent kills the process first.
    for (;;) rig.Step();
}
