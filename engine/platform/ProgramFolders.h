#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where the running program's own files are, found from its executable rather than from paths compiled in: an
// installed program sits in <prefix>/bin with its files in <prefix>/share/<name>; in a build tree the build puts
// share/<name> at its top, a few folders above the executables.
class ProgramFolders {
public:
    // The folder of the running executable; empty when the system does not say.
    static std::filesystem::path ExecutableFolder();
    // The first "share/<name>" folder in the executable's folder or one of the four above it.
    static std::optional<std::filesystem::path> FindShare(std::string_view name);
    static std::optional<std::filesystem::path> FindShare(std::string_view name, const std::filesystem::path& from);
};

}  // namespace engine
