#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

// The door to the Android side (adverts, analytics, version) and the small helpers many screens share.
// Every Android call goes through GameManager's activity handle and is skipped when there is none.
class GameTools {
public:
    // The text as a 32-bit integer (surrounding blanks and a sign allowed); -1 when it does not convert.
    static int32_t StringToInt(std::string_view str);
};
