#pragma once

#include <string>

namespace engine {

// A text file of the resource folder (".txt", ".csv", ".json", ".bytes"). `text` is the content as UTF-8 with a
// leading byte-order mark dropped; `bytes` is the file exactly as stored.
struct TextAsset {
    std::string name;
    std::string text;
    std::string bytes;
};

}  // namespace engine
