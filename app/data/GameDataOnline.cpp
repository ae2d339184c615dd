/*
 * Turns online parameter text into key and value pairs and decides from them when the rate prompt
 * may show. AnalyzeOnlineParam cuts the text up and stores the pairs in the shared onlineDic;
 * GetRateOnline then copies the rate values into the threshold fields. CanShowRateUI loads those
 * thresholds first and compares them with the saved counters for the screen on top.
 */
#include <optional>
#include <string>
#include <vector>

#include "app/EngineSlot.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/ui/UIManager.h"

namespace {

// Gives the shared map a type of its own, by which onlineDic fetches it from GameState.
struct OnlineParams {
    engine::OrderedMap<std::string, std::string> values;
};

// Keeps empty parts, so the result has at least one element even for empty text, and callers may
// read part 0 unchecked.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::optional<int32_t> ToInt(const std::string& text) {
    // StringToInt answers -1 both for "-1" and for text that does not convert.
    int32_t value = GameTools::StringToInt(text);
    if (value != -1) return value;
    size_t first = text.find_first_not_of(" \t\r\n"), last = text.find_last_not_of(" \t\r\n");
    // Tells a real -1 from a failed conversion: " -1 " passes, "abc" gives no value.
    if (first == std::string::npos || text.substr(first, last - first + 1) != "-1") return std::nullopt;
    return value;
}

}  // namespace

engine::OrderedMap<std::string, std::string>& GameData::onlineDic() { return GameState<OnlineParams>().values; }

void GameData::AnalyzeOnlineParam(const std::string& param) {
    std::string text;
    for (char c : param)
        if (c != '{') text += c;
    // For "{win=3},{late=5,7}" the pieces are "win=3", ",late=5,7" and an empty one. The last has
    // no '=' and is skipped, the comma is dropped from the key, and the value "5,7" keeps its own.
    for (const std::string& piece : Split(text, '}')) {
        auto parts = Split(piece, '=');
        if (parts.size() < 2) continue;
        std::string key;
        for (char c : parts[0])
            if (c != ',') key += c;
        onlineDic().Set(key, parts[1]);
    }
}

void GameData::GetRateOnline() {
    // A nonzero win threshold means the values are already loaded.
    if (onlineSuccessForRate != 0) return;
    std::string rate = GameTools::GetOnlineData("rate");
    if (rate.empty()) {
        onlineSuccessForRate = 2;
        onlineSingleForRate = 2;
        onlineLaterForRate = 5;
        onlineLaterLaterForRate = 5;
        return;
    }
    AnalyzeOnlineParam(rate);
    // A value that is not a whole number leaves its threshold as it was.
    if (auto win = onlineDic().Find("win"))
        if (auto v = ToInt(*win)) onlineSuccessForRate = *v;
    if (auto single = onlineDic().Find("single"))
        if (auto v = ToInt(*single)) onlineSingleForRate = *v;
    if (auto late = onlineDic().Find("late")) {
        auto parts = Split(*late, ',');
        if (parts.size() >= 2) {
            auto first = ToInt(parts[0]), second = ToInt(parts[1]);
            // The two steps change together or not at all.
            if (first && second) {
                onlineLaterForRate = *first;
                onlineLaterLaterForRate = *second;
            }
        }
    }
}

bool GameData::CanShowRateUI() {
    GetRateOnline();
    if (neverShowRateUI() == 1) return false;
    const int32_t l = onlineLaterForRate, ll = onlineLaterLaterForRate;
    auto atStep = [&](int32_t count, int32_t first) {
        // Exact matches only: with the defaults 2, 5 and 5 the prompt is due at counts 2, 7 and
        // 12, not between or after.
        return count == first || count == first + l || count == first + l + ll;
    };
    std::string top = UIManager::GetCurrentShowUI();
    if (top == "GameResultUI" && atStep(successCount(), onlineSuccessForRate)) return true;
    if (top == "SettlementUI" && atStep(singleGameCount(), onlineSingleForRate)) return true;
    return false;
}

// Both texts go into the same map as the rate values; an empty text adds nothing.
void GameData::GetUpgradeAndNotificationOnline() {
    AnalyzeOnlineParam(GameTools::GetOnlineData("notification"));
    AnalyzeOnlineParam(GameTools::GetOnlineData("upgrade"));
}
