#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The user's data folder of the game, where the preference store and other saved files live.
// Chosen, first match wins: the command-line option "--data-dir <folder>" (or "--data-dir=<folder>"),
// the environment variable WORDSEARCH_DATA_DIR, $XDG_DATA_HOME/<game>/, ~/.local/share/<game>/.
class DataFolder {
public:
    static constexpr const char* kOption = "--data-dir";
    static constexpr const char* kEnvVar = "WORDSEARCH_DATA_DIR";
    static constexpr const char* kDefaultGame = "WordSearch";

    static std::filesystem::path Resolve(std::string_view gameName, int argc = 0, const char* const* argv = nullptr);

    // The folder in use by this process: resolved on first use without command-line options unless set.
    static const std::filesystem::path& Path();
    static void SetPath(std::filesystem::path folder);
    static void Init(std::string_view gameName, int argc, const char* const* argv) {
        SetPath(Resolve(gameName, argc, argv));
    }
};

}  // namespace engine
