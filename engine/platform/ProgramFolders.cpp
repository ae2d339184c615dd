/*
 * Reads the executable's path from /proc/self/exe and walks up from its folder to find a share
 * folder.
 */
#include "engine/platform/ProgramFolders.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path ProgramFolders::ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::optional<fs::path> ProgramFolders::FindShare(std::string_view name) { return FindShare(name, ExecutableFolder()); }

std::optional<fs::path> ProgramFolders::FindShare(std::string_view name, const fs::path& from) {
    if (from.empty()) return std::nullopt;
    fs::path dir = from;
    // Tries the starting folder, then up to four parents: from /a/b/bin it looks in
    // /a/b/bin/share, then /a/b/share, and so on.
    for (int up = 0; up <= 4; ++up) {
        std::error_code ec;
        fs::path candidate = dir / "share" / fs::path(name);
        if (fs::is_directory(candidate, ec)) return candidate;
        // The root is its own parent, so the walk ends there.
        if (!dir.has_parent_path() || dir.parent_path() == dir) break;
        dir = dir.parent_path();
    }
    return std::nullopt;
}

}  // namespace engine
