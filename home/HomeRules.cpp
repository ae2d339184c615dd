#include "home/HomeRules.h"

#include <algorithm>
#include <cmath>

#include "board/modes/ModeRules.h"

namespace HomeRules {

namespace {

// Byte offset of the code point numbered `index` (from 0), or the text's length when it has fewer.
size_t CodePointOffset(const std::string& text, size_t index) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) belong to the code point before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen == index) return i;
        ++seen;
    }
    return text.size();
}

}  // namespace

std::string DisplayName(const std::string& name) {
    if (name.find("guest") == std::string::npos) return name;
    return "Guest_" + name.substr(CodePointOffset(name, 5));
}

int StarsOf(int found, int total) {
    if (ModeRules::IsCompleted(found, total)) return 5;
    if (found < 0 || total <= 0) return 0;
    const float perStar = static_cast<float>(total) / 5.0f;
    const float stars = static_cast<float>(found) / perStar;
    // A count far above its total (a hand-edited save) stops where no sum of them can overflow.
    constexpr int kMostStars = 1000000;
    return stars >= static_cast<float>(kMostStars) ? kMostStars : static_cast<int>(stars);
}

WifiPhase StepWifi(bool connected, float frameTime, float& waitTime) {
    if (connected) {
        waitTime = 0;
        return WifiPhase::Hidden;
    }
    waitTime += frameTime;
    if (waitTime < 4) return WifiPhase::Ring;
    if (waitTime < 10) return WifiPhase::Icon;
    waitTime = 0;
    return WifiPhase::Keep;
}

int32_t DateStamp(int year, int month, int day) { return year * 10000 + month * 100 + day; }

const engine::OrderedMap<int32_t, int32_t>& EmojiPrices() {
    static const engine::OrderedMap<int32_t, int32_t> prices = [] {
        engine::OrderedMap<int32_t, int32_t> p;
        const int32_t table[][2] = {{0, 0},   {1, 50},  {2, 100}, {3, 200}, {4, 200},  {5, 300},
                                    {6, 400}, {7, 500}, {8, 600}, {9, 600}, {10, 600}, {11, 800}};
        for (auto& row : table) p.Set(row[0], row[1]);
        return p;
    }();
    return prices;
}

bool ShopRedPoint(const engine::OrderedMap<int32_t, int32_t>& prices, const std::vector<int32_t>& owned,
                  int32_t coins) {
    for (const auto& [set, price] : prices) {
        if (std::find(owned.begin(), owned.end(), set) != owned.end()) continue;
        if (price <= coins) return true;
    }
    return false;
}

}  // namespace HomeRules
