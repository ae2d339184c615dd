#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where temporary files go. $TMPDIR is used only when it names a folder this process can write to: a TMPDIR left
// pointing at a folder that was removed, at a file, or at a folder of another user falls back to /tmp (then
// /var/tmp), as the C library's own temporary files do.
class TempFolder {
public:
    static std::filesystem::path Root();
    // A new folder of this process's user alone (mode 0700) below Root(), named prefix + six random characters;
    // empty, with an error logged, when none can be made.
    static std::filesystem::path Make(std::string_view prefix);
};

}  // namespace engine
