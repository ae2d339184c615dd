/*
 * Picks the first usable root for temporary files and lets mkdtemp make a uniquely named folder
 * below it.
 */
#include "engine/platform/TempFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Making an entry in a folder takes both write and search permission, hence the two flags.
bool Usable(const fs::path& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

fs::path TempFolder::Root() {
    const char* named = std::getenv("TMPDIR");
    if (named != nullptr && *named != '\0' && Usable(named)) return named;
    for (const char* fallback : {"/tmp", "/var/tmp"})
        if (Usable(fallback)) return fallback;
    // With no usable folder this still names one, so the failure shows up when something is made
    // there.
    return "/tmp";
}

fs::path TempFolder::Make(std::string_view prefix) {
    std::string pattern = (Root() / (std::string(prefix) + "XXXXXX")).string();
    // mkdtemp writes the chosen characters over the X's in place, so `pattern` then holds the real
    // name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        Log::Error("Cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
        return {};
    }
    return pattern;
}

}  // namespace engine
