#include "tests/common/PeerCommands.h"

#include <sstream>

namespace peertest {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Steps `seconds` of game time at once; with `untilSaid`, frame by frame with a turn after each, stopping at the
// first frame whose turn said something.
void RunAhead(onlinetest::HeadlessGame& game, const Turn& turn, double seconds, bool untilSaid) {
    rig::Rig& rig = game.rig();
    const double from = rig.engine().time().unscaledTime;
    if (!untilSaid) {
        rig.RunFor(seconds);
        Say("ran");
        return;
    }
    const int said = LinesSaid();
    std::istringstream none;
    while (rig.engine().time().unscaledTime - from < seconds - 1e-9) {
        rig.Step();
        turn("", none);
        if (LinesSaid() != said) break;
    }
    Say("ahead " + std::to_string(rig.engine().time().unscaledTime - from));
}

}  // namespace

pvpsdk::SdkSettings SettingsFromEnvironment() {
    return onlinetest::SettingsFor(Env("WS_SDK_AWS_HTTP_URI"), Env("WS_SDK_APP_KEY"), Env("WS_SDK_DATA_DIR"));
}

void Serve(StdinCommands& commands, std::unique_ptr<onlinetest::HeadlessGame> game, std::chrono::minutes bound,
           const Turn& turn) {
    Say("ready");
    const auto until = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < until) {
        game->KeepPlaying(20);
        if (commands.Ended()) break;
        std::istringstream args(commands.Next().value_or(""));
        std::string verb;
        args >> verb;
        if (verb == "quit") break;
        if (verb == "run" || verb == "ahead") {
            double seconds = 0;
            args >> seconds;
            RunAhead(*game, turn, seconds, verb == "ahead");
            continue;
        }
        turn(verb, args);
    }
    game.reset();
    std::fflush(stdout);
    // The reader thread may still block on stdin; end without waiting for it.
    std::_Exit(0);
}

}  // namespace peertest
