/*
 * Reads a whole file in binary mode, so line ends arrive unchanged; an empty file gives an empty
 * string.
 */
#include "app/ResourcesManager.h"

#include <fstream>
#include <sstream>

std::optional<std::string> ResourcesManager::LoadText(const std::string& path) {
    std::ifstream in(std::string(WS_RESOURCES_DIR) + "/" + path + ".txt", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
