/*
 * Works out levels from a player's experience and converts the record to and from JSON. The level
 * methods read experience through CurveExp, which bounds it first, and share one cost table.
 * Writing and reading both walk ForEachField, so the two sides use the same keys. Reading tries
 * each member directly, then as number text or a whole float, and a member that fails does not
 * stop the others.
 */
#include "app/data/GamePlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "engine/core/Log.h"

GamePlayer::GamePlayer() = default;

GamePlayer::GamePlayer(uint64_t playerId) : id(playerId) {}

// The cost of one level. The pieces meet at their bounds: level 5 costs 75, level 23 costs 255,
// and from level 27 on each costs 315.
int32_t GamePlayer::getAllExpInThisLevel(int32_t level) {
    if (level <= 5) return 15 * level;
    if (level <= 23) return 75 + 10 * (level - 5);
    if (level <= 27) return 255 + 15 * (level - 23);
    return 315;
}

// Total experience needed to finish the given level, so level 1 gives 15 and level 2 gives 45.
int32_t GamePlayer::getExpByLevel(int32_t level) {
    if (level < 1) return 0;
    if (level > kMaxLevel) level = kMaxLevel;
    // Replaces the sum once the cost is constant: levels 1 to 27 add up to 4455, which is 315 * 27
    // - 4050, and level 28 gives 4770. At kMaxLevel the result is 1889995950, still within 32
    // bits.
    if (level > 27) return 315 * level - 4050;
    int32_t sum = 0;
    for (int32_t l = 1; l <= level; ++l) sum += getAllExpInThisLevel(l);
    return sum;
}

double GamePlayer::CurveExp() const {
    // A record from anywhere may hold any float: the curve reads it within [0, the last level's experience].
    const double e = static_cast<double>(exp);
    // Written as a negated test so that NaN, which fails every comparison, also gives 0.
    if (!(e > 0)) return 0;
    return std::min(e, static_cast<double>(getExpByLevel(kMaxLevel)));
}

int32_t GamePlayer::getLevel() const {
    const double e = CurveExp();
    // 4455 finishes level 27, so the player is then on 28, and 4770 gives 29. The min matters at
    // the top of the curve, where the division alone would give kMaxLevel + 1.
    if (e >= 4455.0) return std::min(kMaxLevel, 28 + static_cast<int32_t>((e - 4455.0) / 315.0));
    for (int32_t l = 1; l <= 27; ++l)
        if (static_cast<double>(getExpByLevel(l)) > e) return l;
    return 28;
}

// Expects the level from getLevel. With 50 experience that is 3, and 50 less the 45 of the first
// two levels leaves 5.
int32_t GamePlayer::getCurrentExpInThisLevel(int32_t level) const {
    return static_cast<int32_t>(CurveExp()) - getExpByLevel(level - 1);
}

// Uses exp itself rather than the level; the bounds are inclusive, so 225 is still 0 and 226 is 1.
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
    // The keys are the stored format. Renaming one makes saved records miss it, and the field
    // falls back to its default.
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

namespace {

template <typename T>
bool InRange(double d) {
    // Only finite whole values pass: 1000.0 does, 3.5 does not.
    return std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
           d <= static_cast<double>(std::numeric_limits<T>::max());
}

// Returns a view into the caller's text, which must outlive it. The leading plus is removed
// because from_chars does not accept one.
std::string_view Trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    return t;
}

// A number written as text, whole (surrounding blanks allowed).
std::optional<double> NumberInText(const std::string& text) {
    std::string_view t = Trimmed(text);
    double d = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    // The whole text must be used up, so "12abc" is refused.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return d;
}

// Reads one member, also from the shapes other writers use for numbers; false when it could not be read.
template <typename T>
bool ReadMember(const engine::json::Value& v, T& field) {
    if (engine::json::ReadValue(v, field)) return true;
    // Text, lists and bool get no second attempt.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if constexpr (std::is_integral_v<T>) {
            // Whole-number text exactly, 64-bit ids included.
            if (v.is_string()) {
                // Parsed as an integer first because a double cannot hold every 64-bit id exactly.
                // Text such as "1e3" stops early here and goes on to the double path.
                const std::string text = v.get<std::string>();
                const std::string_view t = Trimmed(text);
                T value{};
                auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
                if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) {
                    field = value;
                    return true;
                }
            }
        }
        std::optional<double> d;
        if (v.is_number()) d = v.get<double>();
        if (v.is_string()) d = NumberInText(v.get<std::string>());
        if (!d) return false;
        if constexpr (std::is_integral_v<T>) {
            if (!InRange<T>(*d)) return false;
        } else if (!std::isfinite(*d)) {
            return false;
        }
        field = static_cast<T>(*d);
        return true;
    }
    return false;
}

void ReadFields(const engine::json::Value& v, GamePlayer& p, std::vector<std::string>* unread) {
    ForEachField(p, [&v, unread](const char* key, auto& field) {
        auto it = v.find(key);
        if (it == v.end()) return;
        if (ReadMember(*it, field)) return;
        engine::Log::Error(std::string("GamePlayer: the member \"") + key + "\" cannot be read (" +
                           engine::json::Dump(*it).substr(0, 80) + "); it keeps its new-record value");
        // Names are appended; the caller's list is not emptied first.
        if (unread) unread->push_back(key);
    });
}

}  // namespace

// Members absent from the object keep what p already holds. Raising highestCupCount is left to
// FromJson.
bool ReadValue(const engine::json::Value& v, GamePlayer& p) {
    if (!v.is_object()) return false;
    ReadFields(v, p, nullptr);
    return true;
}

std::string GamePlayer::ToJson() const { return engine::json::Dump(ToValue(*this)); }

std::optional<GamePlayer> GamePlayer::FromJson(std::string_view text, std::vector<std::string>* unread) {
    auto value = engine::json::Parse(text);
    if (!value || !value->is_object()) return std::nullopt;
    // Starting from a new record is what gives missing members their defaults.
    GamePlayer player;
    ReadFields(*value, player, unread);
    // Records saved before the best was kept with the cups (a new record held 30 cups and best 0).
    player.highestCupCount = std::max(player.highestCupCount, player.cupCount);
    return player;
}
