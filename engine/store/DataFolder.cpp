/*
 * Works out where the game's saved files live and remembers the answer for the process. Resolve
 * only computes a path; Path caches it in one static that SetPath overwrites, so options given to
 * Init count only if it runs before others use the folder.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path& Stored() {
    static fs::path path;
    return path;
}

const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace

fs::path DataFolder::Resolve(std::string_view gameName, int argc, const char* const* argv) {
    const size_t optLen = std::strlen(kOption);
    for (int i = 1; argv && i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == kOption && i + 1 < argc && argv[i + 1] && *argv[i + 1]) return fs::path(argv[i + 1]);
        // An option with nothing after the equals sign is passed over, and the search goes on.
        if (arg.size() > optLen + 1 && arg.substr(0, optLen) == kOption && arg[optLen] == '=')
            return fs::path(std::string(arg.substr(optLen + 1)));
    }
    if (const char* v = NonEmptyEnv(kEnvVar)) return fs::path(v);
    if (const char* v = NonEmptyEnv("XDG_DATA_HOME")) return fs::path(v) / std::string(gameName);
    const char* home = NonEmptyEnv("HOME");
    return fs::path(home ? home : ".") / ".local" / "share" / std::string(gameName);
}

const fs::path& DataFolder::Path() {
    // An empty path means not yet chosen, so setting one makes the next call resolve again.
    if (Stored().empty()) Stored() = Resolve(kDefaultGame);
    return Stored();
}

void DataFolder::SetPath(fs::path folder) { Stored() = std::move(folder); }

}  // namespace engine
