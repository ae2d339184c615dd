/*
 * Derives level, progress and battle difficulty from a player's total experience, and converts the
 * record to and from JSON. The level methods work from `exp` and one table of per-level costs, so
 * the two can't drift apart. Saving and loading go through the same field visitor, which keeps
 * both sides on the same keys.
 */
#include "app/GamePlayer.h"

GamePlayer::GamePlayer() = default;

GamePlayer::GamePlayer(uint64_t playerId) : id(playerId) {}

int32_t GamePlayer::getAllExpInThisLevel(int32_t level) {
    if (level <= 5) return 15 * level;
    if (level <= 23) return 75 + 10 * (level - 5);
    if (level <= 27) return 255 + 15 * (level - 23);
    return 315;
}

int32_t GamePlayer::getExpByLevel(int32_t level) {
    if (level < 1) return 0;
    // Closed form of the loop below for levels past 27, each costing 315. It must meet the table:
    // levels 1 to 27 add up to 4455, and 315 * 28 - 4050 = 4770 = 4455 + 315.
    if (level > 27) return 315 * level - 4050;
    int32_t sum = 0;
    for (int32_t l = 1; l <= level; ++l) sum += getAllExpInThisLevel(l);
    return sum;
}

// The level is the first one whose cumulative cost is above `exp`, so reaching a total exactly
// moves the player up: 15 gives level 2, 4455 gives 28 and 4770 gives 29.
int32_t GamePlayer::getLevel() const {
    if (exp >= 4455.0f) return 28 + (static_cast<int32_t>(exp) - 4455) / 315;
    for (int32_t l = 1; l <= 27; ++l)
        if (static_cast<float>(getExpByLevel(l)) > exp) return l;
    return 28;
}

int32_t GamePlayer::getCurrentExpInThisLevel(int32_t level) const {
    // With 50 experience at level 3, levels 1 and 2 took 45, which leaves 5.
    return static_cast<int32_t>(exp) - getExpByLevel(level - 1);
}

int32_t GamePlayer::getBattleDifficulty() const {
    if (exp <= 225) return 0;
    if (exp <= 2250) return 1;
    if (exp <= 8550) return 2;
    return 3;
}

namespace {

// The saved members, in declaration order: the one list both the writer and the reader follow.
template <typename Record, typename Visit>
void ForEachField(Record& p, Visit&& visit) {
    // These strings are the keys of the saved record, so a renamed key no longer matches records
    // already written.
    visit("dataVersion", p.dataVersion);
    visit("id", p.id);
    visit("name", p.name);
    visit("imgUrl", p.imgUrl);
    visit("country", p.country);
    visit("exp", p.exp);
    visit("winCount", p.winCount);
    visit("totalNumber", p.totalNumber);
    visit("cupCount", p.cupCount);
    visit("highestCupCount", p.highestCupCount);
    visit("highestAloneLevel", p.highestAloneLevel);
    visit("OpenLockUI_5", p.OpenLockUI_5);
    visit("OpenLockUI_10", p.OpenLockUI_10);
    visit("coin", p.coin);
    visit("emojiType", p.emojiType);
    visit("emojiHaveList", p.emojiHaveList);
    visit("shopAvatorHaveList", p.shopAvatorHaveList);
    visit("categoriesHaveList", p.categoriesHaveList);
    visit("avatorName", p.avatorName);
    visit("isAI", p.isAI);
    visit("matchAIAdaptiveTime", p.matchAIAdaptiveTime);
    visit("removeads", p.removeads);
    visit("dailyGiftCount", p.dailyGiftCount);
}

}  // namespace

engine::json::Value ToValue(const GamePlayer& p) {
    engine::json::Value v = engine::json::Value::object();
    ForEachField(p, [&v](const char* key, const auto& field) { engine::json::Write(v, key, field); });
    return v;
}

bool ReadValue(const engine::json::Value& v, GamePlayer& p) {
    if (!v.is_object()) return false;
    ForEachField(p, [&v](const char* key, auto& field) { engine::json::Read(v, key, field); });
    return true;
}

std::string GamePlayer::ToJson() const { return engine::json::Dump(ToValue(*this)); }

std::optional<GamePlayer> GamePlayer::FromJson(std::string_view text) {
    auto value = engine::json::Parse(text);
    if (!value || !value->is_object()) return std::nullopt;
    // Fields are read over a default-constructed player, not over an existing one.
    GamePlayer player;
    ReadValue(*value, player);
    return player;
}
