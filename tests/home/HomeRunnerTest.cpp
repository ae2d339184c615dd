// The game's runner as a player starts it, headless, against the local service: the first start logs in as a
// guest and puts the record in the service's store; the second start logs in automatically as the same player
// and finds the record there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "local_service/LocalServiceProcess.h"

namespace {

constexpr const char* kAppKey = "0123456789homerunnertestkey00000";

// Runs the runner to its end with `env` added, its output in `log`; the exit status, or -1 when it had to be
// killed after a minute.
int RunGame(const std::filesystem::path& dataDir, const std::map<std::string, std::string>& env,
            const std::filesystem::path& log) {
    pid_t pid = fork();
    if (pid == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        const std::string dir = dataDir.string();
        execl(WS_GAME_RUNNER, WS_GAME_RUNNER, "--headless", "--seconds", "20", "--no-sound", "--data-dir", dir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a child process, not the game's clock
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The player id of the line "Home: connected as player N", or empty.
std::string ConnectedAs(const std::string& log) {
    const std::string mark = "Home: connected as player ";
    auto at = log.find(mark);
    if (at == std::string::npos) return {};
    at += mark.size();
    return log.substr(at, log.find_first_not_of("0123456789", at) - at);
}

TEST(HomeRunnerTest, TheFirstStartLogsInAsAGuestAndTheSecondAutomaticallyAsTheSamePlayer) {
    localservice::LocalServiceProcess::Options options;
    options.appKey = kAppKey;
    localservice::LocalServiceProcess service(options);
    ASSERT_TRUE(service.Start());
    const std::filesystem::path dataDir = std::filesystem::path(service.folder()) / "player";
    std::filesystem::create_directories(dataDir);
    const std::map<std::string, std::string> env{{"WS_SDK_APP_KEY", kAppKey},
                                                 {"WS_SDK_AWS_HTTP_URI", service.BaseUri()},
                                                 {"WS_SDK_DATA_DIR", dataDir.string()},
                                                 {"SDL_AUDIODRIVER", "dummy"}};

    ASSERT_EQ(RunGame(dataDir, env, dataDir / "first.log"), 0);
    const std::string first = Read(dataDir / "first.log");
    EXPECT_NE(first.find("Home: guest login"), std::string::npos) << first;
    const std::string id = ConnectedAs(first);
    ASSERT_FALSE(id.empty()) << first;
    EXPECT_NE(first.find("Home: the online store holds no record yet"), std::string::npos);

    ASSERT_EQ(RunGame(dataDir, env, dataDir / "second.log"), 0);
    const std::string second = Read(dataDir / "second.log");
    EXPECT_NE(second.find("Home: automatic login"), std::string::npos) << second;
    EXPECT_EQ(ConnectedAs(second), id);
    EXPECT_NE(second.find("Home: the online store holds the record"), std::string::npos) << second;
}

}  // namespace
