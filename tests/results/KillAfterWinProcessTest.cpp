// The game killed right after a win is shown, before the result's timed step, and started again: the reward
// is in the saved record exactly once. The game runs as a child process; the restart is the desktop program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/data/GameData.h"
#include "engine/platform/TempFolder.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Starts the child game on `dir`, waits (bounded) for its "WIN SHOWN" line and kills it at once.
bool WinThenKill(const fs::path& dir, bool replay) {
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string d = dir.string();
        // The child's own scratch folders live in the folder the test removes.
        const std::string scratch = (dir / "tmp").string();
        setenv("TMPDIR", scratch.c_str(), 1);
        if (replay)
            execl(WS_KILL_CHILD, WS_KILL_CHILD, d.c_str(), "replay", static_cast<char*>(nullptr));
        else
            execl(WS_KILL_CHILD, WS_KILL_CHILD, d.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char line[256];
    bool shown = false;
    // The child ends its line or dies; either way the read returns.
    while (!shown && std::fgets(line, sizeof line, lines)) shown = std::string(line).rfind("WIN SHOWN", 0) == 0;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::fclose(lines);
    return shown && WIFSIGNALED(status);
}

// The desktop program, headless, on the same saved state: it starts, reads the record and ends by itself.
int RunDesktop(const fs::path& dir) {
    const std::string command = "'" + std::string(WS_DESKTOP) + "' --headless --seconds 1 --no-sound --data-dir '" +
                                dir.string() + "' > /dev/null 2>&1";
    return std::system(command.c_str());
}

GamePlayer Saved(const fs::path& dir, int* counter) {
    engine::PreferenceStore disk(dir);
    *counter = disk.GetInt("standLastCount");
    return GameData::CreateByJson({{"infos", disk.GetString("infos")}});
}

TEST(KillAfterWinTest, ARewardShownBeforeTheKillIsSavedOnceAcrossRestarts) {
    const fs::path dir = engine::TempFolder::Root() / ("ws_kill_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "tmp");
    struct Step {
        bool replay;
        int coins;
        int highest;
        int counter;
    };
    // A new record holds 100 coins: the first win of level 1 makes 120; its replay pays nothing.
    for (const Step& s : {Step{false, 120, 1, 1}, Step{true, 120, 1, 1}}) {
        SCOPED_TRACE(s.replay ? "replay" : "first win");
        ASSERT_TRUE(WinThenKill(dir, s.replay));
        ASSERT_EQ(RunDesktop(dir), 0);
        int counter = 0;
        const GamePlayer saved = Saved(dir, &counter);
        EXPECT_EQ(saved.coin, s.coins);
        EXPECT_EQ(saved.highestAloneLevel, s.highest);
        EXPECT_FLOAT_EQ(saved.exp, 12);
        EXPECT_EQ(counter, s.counter);
    }
    fs::remove_all(dir);
}

}  // namespace
