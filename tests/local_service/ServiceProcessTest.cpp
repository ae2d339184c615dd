// The service as its own process: ports the system picks, and the control endpoint only in test mode.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "local_service/LocalServiceProcess.h"
#include "tests/rig/ScopedEnv.h"

using localservice::LocalServiceProcess;

TEST(LocalServiceProcess, TestModeOpensAControlEndpointOnItsOwnPort) {
    LocalServiceProcess process;
    ASSERT_TRUE(process.Start());
    // Kept now, because the test looks for the folder again after the process has stopped.
    const std::string folder = process.folder();
    EXPECT_NE(process.httpPort(), 0);
    EXPECT_NE(process.tcpPort(), 0);
    EXPECT_NE(process.controlPort(), 0);
    const auto status = process.Control("status");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->value("httpPort", 0), process.httpPort());
    EXPECT_EQ(status->value("tcpPort", 0), process.tcpPort());
    // The fallback of -1 differs from the expected 0, so a status without this key fails instead
    // of passing by default.
    EXPECT_EQ(status->value("checked", -1), 0);

    // Bad calls are refused and the service goes on.
    EXPECT_FALSE(process.Control("no-such-control"));
    // "zz" is not hex, and in the next call "a" is text where "b" is a number; both must come back
    // as refusals, not end the process.
    EXPECT_FALSE(process.Control("inject", {{"bytesHex", "zz"}}));
    EXPECT_FALSE(process.Control("make-friends", {{"a", "one"}, {"b", 2}}));
    EXPECT_FALSE(process.Control("script-reply", nlohmann::json::object()));  // no request type
    EXPECT_TRUE(process.Control("status"));

    EXPECT_EQ(process.Stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(LocalServiceProcess, StartsWhenTmpdirNamesAFolderThatIsGone) {
    // Must be in place before Start, so that the new process inherits it. Declared first, it is
    // also undone last.
    rig::ScopedEnv env{{"TMPDIR", "/nonexistent/wordsearch-gone"}};
    LocalServiceProcess process;
    ASSERT_TRUE(process.Start());
    EXPECT_TRUE(process.Control("status"));
    EXPECT_EQ(process.Stop(), 0);
}

TEST(LocalServiceProcess, WithoutTestModeThereIsNoControlEndpoint) {
    LocalServiceProcess::Options options;
    options.testMode = false;
    LocalServiceProcess process(options);
    ASSERT_TRUE(process.Start());
    EXPECT_NE(process.httpPort(), 0);
    // A control port of 0 stands for no endpoint.
    EXPECT_EQ(process.controlPort(), 0);
    EXPECT_EQ(process.Stop(), 0);
}

// A command line the service cannot read stops it before it opens anything, with the reason.
TEST(LocalServiceProcess, RefusesACommandLineItCannotRead) {
    // 70000 is above 65535, the highest port; "12x" begins with digits but does not end with them,
    // so the whole text has to be a number.
    const struct {
        std::string arguments;
        std::string says;
    } cases[] = {
        {"--http-port 70000", "local service: --http-port needs a port number, not \"70000\""},
        {"--tcp-port 12x", "local service: --tcp-port needs a port number, not \"12x\""},
        {"--test-mode --control-port -1", "local service: --control-port needs a port number, not \"-1\""},
        {"--no-such-option 1", "usage: "},
        {"--test-mode --save", "usage: "},
        {"--host 10.0.0.1", "local service: serves loopback only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // popen reads standard output only, so the error stream is joined to it to catch the
        // message.
        const std::string command = std::string(WS_LOCAL_SERVICE_EXE) + " " + c.arguments + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[512];
        // Reads until the process closes its output. A service that took the arguments and kept
        // running would hold the test here.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        const int status = ::pclose(pipe);
        // The exit code has a meaning only after a normal exit, not after a signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
}
