// Renders the result, share and leaderboard screens to PNG for a person to look at:
//   results_shots OUT_DIR
// Each screen is drawn at 1080 x 1920 and 1080 x 2340 with sample data.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "board/modes/ModeRules.h"
#include "desktop/GameBoot.h"
#include "engine/core/RectTransform.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "results/LeaderBoardsItem.h"
#include "results/LeaderBoardsUI.h"
#include "results/SettlementCategoriesUI.h"
#include "results/SettlementFailedUI.h"
#include "results/SettlementUI.h"
#include "results/ShareGameResultUI.h"
#include "results/ShareInformationUI.h"
#include "results/ShareMainUI.h"
#include "results/ShareSettlementCategoriesUI.h"
#include "results/ShareSettlementUI.h"
#include "tests/results/ResultDoubles.h"
#include "tests/rig/Rig.h"

namespace {

// Rows as the service would send them, listed by the screen as it lists a page.
void FillBoard() {
    // The lookup goes by screen name, so the LeaderBoardsUI setup shows the screen before it calls
    // this function.
    auto board = ScreenAs<LeaderBoardsUI>("LeaderBoardsUI");
    const char* names[] = {"guest48213", "Maria", "Kenji", "Olu", "Sofia", "Liam", "Aisha", "Noah", "Mei", "Ivan"};
    const char* flags[] = {"us", "br", "jp", "ng", "it", "gb", "in", "de", "cn", "ru"};
    pvpsdk::LeaderboardData page;
    page.meta.spatialDimension = pvpsdk::SpatialDimension::World;
    // The bound 10 matches the ten names and the ten flags, which are read by the same index. A
    // longer page needs both arrays extended first, or the reads run past their ends.
    for (int i = 0; i < 10; ++i) {
        pvpsdk::LeaderboardMemberinfo info;
        info.playerId = 1000 + static_cast<uint64_t>(i);
        info.name = names[i];
        // Scores fall by 137 a row, from 4200 for the first to 2967 for the tenth, so they agree
        // with the ranks 1 to 10 set in order. Levels fall the same way, from 30 to 21.
        info.score = 4200 - 137 * i;
        info.order = static_cast<uint32_t>(i + 1);
        info.level = 30 - i;
        info.countryCode = flags[i];
        info.icon = "Avator_" + std::to_string(i + 1);
        page.list.push_back(info);
    }
    board->ListWorldPage(page);
    pvpsdk::LeaderboardMemberinfo me;
    me.name = "Player";
    me.score = 350;
    me.order = 1234;
    me.level = 7;
    me.countryCode = "fr";
    // The player's own row is not part of the page. It is created separately under worldMyPos,
    // with a rank of 1234 that lies far outside the ten listed rows.
    auto own =
        dynamic_cast<LeaderBoardsItem*>(UIManager::CreateItem("LeaderBoardsItem", board->worldMyPos.Get(), std::any()));
    own->SetData(me);
    own->ShowBlue(true);
    own->sceneObject.Get()->rectTransform()->anchoredPosition = {0, 0};
    // Switched off by hand so that it is not drawn together with the row just placed under
    // worldMyPos.
    board->worldMyPosEmpty.Get()->SetActive(false);
}

using Setup = std::function<void(rig::Rig&)>;

// Builds a whole game at the given size, lets the setup open and fill one screen, runs it briefly
// and saves what is drawn. The rig and the renderer live only for this call, and main calls it in
// a process of its own.
void Shot(const std::string& out, const std::string& name, int width, int height, const Setup& setup) {
    rig::Rig rig(rig::RigOptions{.screenWidth = width, .screenHeight = height, .preferences = true, .drawing = true});
    rig.engine().resources().SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
    engine::UiRenderer renderer(rig.engine());
    BootGame(rig.engine());
    // Comes before LoadScene, so the registry already holds the double under "MainManager" while
    // the scene is being built.
    result_doubles::Register();
    rig.engine().LoadScene("Main");
    rig.Step();
    // The reset has to come before setup: the ShareInformationUI entry fills this same player, and
    // a later reset would wipe its figures.
    GameData::Instance().gamePlayer = GamePlayer();
    setup(rig);
    // Half a second for the screen to settle before it is drawn. Setups that need more time run
    // the rig themselves first, and this comes on top of it.
    rig.RunFor(0.5);
    engine::RenderSurface surface(width, height);
    renderer.RenderScreen(surface, {0, 0, 0, 1});
    const std::string path = out + "/" + name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    std::printf("%s %s\n", surface.SavePng(path) ? "wrote" : "FAILED", path.c_str());
    // A share card leaves its picture behind.
    const auto card = rig.dataFolder() / "MainUIShare";
    // Only a screen that has shared leaves this file. It has no extension on disk, so the copy is
    // given one, as in ShareMainUI_1080x1920_picture.png.
    if (std::filesystem::exists(card)) {
        const std::string cardPath =
            out + "/" + name + "_" + std::to_string(width) + "x" + std::to_string(height) + "_picture.png";
        // With overwrite_existing a second run into the same folder replaces the old pictures;
        // without it copy_file would throw on the first one it found.
        std::filesystem::copy_file(card, cardPath, std::filesystem::copy_options::overwrite_existing);
        std::printf("wrote %s\n", cardPath.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: results_shots OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    std::filesystem::create_directories(out);
    const std::pair<std::string, Setup> shots[] = {
        {"SettlementUI",
         [](rig::Rig&) {
             GameData::Instance().standLastCount(6);
             UIManager::Show("SettlementUI", UIEffect::Nothing);
             ScreenAs<SettlementUI>("SettlementUI")->SaveData(true, "6", StandLevelItemInfo{});
         }},
        {"SettlementUI_Daily",
         [](rig::Rig&) {
             UIManager::Show("SettlementUI", UIEffect::Nothing);
             auto ui = ScreenAs<SettlementUI>("SettlementUI");
             ui->HideRestartBtn();
             ui->SaveData(10, 40, "Daily - Medium");
         }},
        {"SettlementFailedUI",
         [](rig::Rig&) {
             UIManager::Show("SettlementFailedUI", UIEffect::Nothing);
             SettlementUIInfo info;
             info.name = "Level - 12";
             ScreenAs<SettlementFailedUI>("SettlementFailedUI")->RefreshUI(info);
         }},
        {"SettlementCategoriesUI_Progress",
         [](rig::Rig& rig) {
             // Saved before the screen is refreshed, so the stored count is already there to be
             // read. 32 of 69 gives the unfinished picture; the entry after this one stores 40 of
             // 40 for the finished one.
             GameData::SaveIntData(ModeRules::CountKey("Animals", CategoriesDifficulty::Hard), 32);
             CategoriesInfo info;
             info.name = "Animals";
             info.battleInfo.difficulty = CategoriesDifficulty::Hard;
             info.hardTotal = 69;
             info.hardSchedule = 16;
             UIManager::Show("SettlementCategoriesUI", UIEffect::Nothing);
             ScreenAs<SettlementCategoriesUI>("SettlementCategoriesUI")->Refresh(info);
             // With the half second in Shot this picture is taken 3.5 simulated seconds after the
             // refresh.
             rig.RunFor(3.0);
         }},
        {"SettlementCategoriesUI_Complete",
         [](rig::Rig& rig) {
             GameData::SaveIntData(ModeRules::CountKey("Animals", CategoriesDifficulty::Easy), 40);
             CategoriesInfo info;
             info.name = "Animals";
             info.battleInfo.difficulty = CategoriesDifficulty::Easy;
             info.easyTotal = 40;
             info.easySchedule = 30;
             UIManager::Show("SettlementCategoriesUI", UIEffect::Nothing);
             ScreenAs<SettlementCategoriesUI>("SettlementCategoriesUI")->Refresh(info);
             // The finished category is given longer than the unfinished one: 6.5 seconds here and
             // 0.5 in Shot, 7 in all.
             rig.RunFor(6.5);
         }},
        {"ShareSettlementUI",
         [](rig::Rig&) {
             UIManager::Show("ShareSettlementUI", UIEffect::Nothing);
             ScreenAs<ShareSettlementUI>("ShareSettlementUI")->RefreshUI(12, 20);
         }},
        {"ShareMainUI",
         [](rig::Rig&) {
             UIManager::Show("ShareMainUI", UIEffect::Nothing);
             ScreenAs<ShareMainUI>("ShareMainUI")->RefreshUI();
         }},
        {"ShareSettlementCategoriesUI",
         [](rig::Rig&) {
             UIManager::Show("ShareSettlementCategoriesUI", UIEffect::Nothing);
             ScreenAs<ShareSettlementCategoriesUI>("ShareSettlementCategoriesUI")
                 ->RefreshUI({"Animals", 32, 69, 0, 0, false});
         }},
        {"ShareInformationUI",
         [](rig::Rig&) {
             // A reference, so the figures go into the shared player itself and not only into the
             // argument of RefreshUI.
             GamePlayer& p = GameData::Instance().gamePlayer;
             p.name = "Ann";
             p.exp = 300;
             p.cupCount = 420;
             p.highestCupCount = 515;
             p.totalNumber = 7;
             p.winCount = 3;
             p.country = "FR";
             UIManager::Show("ShareInformationUI", UIEffect::Nothing);
             ScreenAs<ShareInformationUI>("ShareInformationUI")->RefreshUI(p);
         }},
        {"ShareGameResultUI",
         [](rig::Rig&) {
             ShareGameresultInfo info;
             info.player1.name = "Ann";
             info.player1.country = "fr";
             info.player1.exp = 300;
             info.player2.name = "guest4821";
             info.player2.country = "jp";
             info.score = "<color=#43C463>7</color> : 5";
             info.left = true;
             UIManager::Show("ShareGameResultUI", UIEffect::Nothing);
             ScreenAs<ShareGameResultUI>("ShareGameResultUI")->RefreshUI(info);
         }},
        {"LeaderBoardsUI",
         [](rig::Rig&) {
             UIManager::Show("LeaderBoardsUI", UIEffect::Nothing);
             FillBoard();
         }},
    };
    // The optional second argument is a case-sensitive part of a name, not a whole one:
    // "SettlementUI" draws SettlementUI, SettlementUI_Daily and ShareSettlementUI. When it is
    // absent or empty, all the screens are drawn.
    const std::string only = argc > 2 ? argv[2] : "";
    for (auto& [name, setup] : shots) {
        if (!only.empty() && name.find(only) == std::string::npos) continue;
        // One process a picture: a run keeps screens by name for its whole life.
        for (int height : {1920, 2340}) {
            // The parent never builds a rig, so each child starts without any screens or player
            // data from earlier pictures.
            const pid_t child = fork();
            if (child == 0) {
                Shot(out, name, 1080, height, setup);
                // _exit does not flush stdio, so without this the lines printed by Shot could be
                // lost when the output goes to a pipe or a file.
                std::fflush(stdout);
                _exit(0);
            }
            int status = 0;
            // Waiting at once runs the children one after another and keeps their lines in order.
            // If fork fails, child is -1, which waitpid would take to mean any child, so that case
            // is skipped.
            if (child > 0) waitpid(child, &status, 0);
        }
    }
    return 0;
}
