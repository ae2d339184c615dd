#pragma once

#include <optional>
#include <string>

// The game's loader of templates, pictures and text tables from the resource folder.
class ResourcesManager {
public:
    // The text asset at an extension-less resource path, or nothing when it is missing.
    static std::optional<std::string> LoadText(const std::string& path);
};
