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
    if (level > 27) return 315 * level - 4050;
    int32_t sum = 0;
    for (int32_t l = 1; l <= level; ++l) sum += getAllExpInThisLevel(l);
    return sum;
}

int32_t GamePlayer::getLevel() const {
    if (exp >= 4455.0f) return 28 + (static_cast<int32_t>(exp) - 4455) / 315;
    for (int32_t l = 1; l <= 27; ++l)
        if (static_cast<float>(getExpByLevel(l)) > exp) return l;
    return 28;
}

int32_t GamePlayer::getCurrentExpInThisLevel(int32_t level) const {
    return static_cast<int32_t>(exp) - getExpByLevel(level - 1);
}

int32_t GamePlayer::getBattleDifficulty() const {
    if (exp <= 225) return 0;
    if (exp <= 2250) return 1;
    if (exp <= 8550) return 2;
    return 3;
}

engine::json::Value ToValue(const GamePlayer& p) {
    using engine::json::Write;
    engine::json::Value v = engine::json::Value::object();
    Write(v, "dataVersion", p.dataVersion);
    Write(v, "id", p.id);
    Write(v, "name", p.name);
    Write(v, "imgUrl", p.imgUrl);
    Write(v, "country", p.country);
    Write(v, "exp", p.exp);
    Write(v, "winCount", p.winCount);
    Write(v, "totalNumber", p.totalNumber);
    Write(v, "cupCount", p.cupCount);
    Write(v, "highestCupCount", p.highestCupCount);
    Write(v, "highestAloneLevel", p.highestAloneLevel);
    Write(v, "OpenLockUI_5", p.OpenLockUI_5);
    Write(v, "OpenLockUI_10", p.OpenLockUI_10);
    Write(v, "coin", p.coin);
    Write(v, "emojiType", p.emojiType);
    Write(v, "emojiHaveList", p.emojiHaveList);
    Write(v, "shopAvatorHaveList", p.shopAvatorHaveList);
    Write(v, "categoriesHaveList", p.categoriesHaveList);
    Write(v, "avatorName", p.avatorName);
    Write(v, "isAI", p.isAI);
    Write(v, "matchAIAdaptiveTime", p.matchAIAdaptiveTime);
    Write(v, "removeads", p.removeads);
    Write(v, "dailyGiftCount", p.dailyGiftCount);
    return v;
}

bool ReadValue(const engine::json::Value& v, GamePlayer& p) {
    using engine::json::Read;
    if (!v.is_object()) return false;
    Read(v, "dataVersion", p.dataVersion);
    Read(v, "id", p.id);
    Read(v, "name", p.name);
    Read(v, "imgUrl", p.imgUrl);
    Read(v, "country", p.country);
    Read(v, "exp", p.exp);
    Read(v, "winCount", p.winCount);
    Read(v, "totalNumber", p.totalNumber);
    Read(v, "cupCount", p.cupCount);
    Read(v, "highestCupCount", p.highestCupCount);
    Read(v, "highestAloneLevel", p.highestAloneLevel);
    Read(v, "OpenLockUI_5", p.OpenLockUI_5);
    Read(v, "OpenLockUI_10", p.OpenLockUI_10);
    Read(v, "coin", p.coin);
    Read(v, "emojiType", p.emojiType);
    Read(v, "emojiHaveList", p.emojiHaveList);
    Read(v, "shopAvatorHaveList", p.shopAvatorHaveList);
    Read(v, "categoriesHaveList", p.categoriesHaveList);
    Read(v, "avatorName", p.avatorName);
    Read(v, "isAI", p.isAI);
    Read(v, "matchAIAdaptiveTime", p.matchAIAdaptiveTime);
    Read(v, "removeads", p.removeads);
    Read(v, "dailyGiftCount", p.dailyGiftCount);
    return true;
}

std::string GamePlayer::ToJson() const { return engine::json::Dump(ToValue(*this)); }

std::optional<GamePlayer> GamePlayer::FromJson(std::string_view text) {
    auto value = engine::json::Parse(text);
    if (!value || !value->is_object()) return std::nullopt;
    GamePlayer player;
    ReadValue(*value, player);
    return player;
}
