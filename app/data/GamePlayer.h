#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/Json.h"

// The player's saved record, and the record of each participant of an online match. Its JSON (every field
// under its own name, in this order) is the preference "infos" and the server key "infos".
class GamePlayer {
public:
    GamePlayer();
    explicit GamePlayer(uint64_t id);

    uint64_t dataVersion = 0;
    uint64_t id = 0;
    std::string name;
    std::string imgUrl;
    std::string country;
    float exp = 0;
    int32_t winCount = 0;
    int32_t totalNumber = 0;
    int32_t cupCount = 30;
    // Never below cupCount: a new record starts at its cups, a loaded one is raised to them.
    int32_t highestCupCount = 30;
    int32_t highestAloneLevel = 0;
    bool OpenLockUI_5 = false;
    bool OpenLockUI_10 = false;
    int32_t coin = 100;
    int32_t emojiType = 0;
    std::vector<int32_t> emojiHaveList;
    std::vector<std::string> shopAvatorHaveList;
    std::vector<int32_t> categoriesHaveList;
    std::string avatorName;
    bool isAI = false;
    std::vector<float> matchAIAdaptiveTime{20, 18, 16, 14, 14, 14};
    bool removeads = false;
    int32_t dailyGiftCount = 1;

    // Level curve, up to kMaxLevel (its experience still fits 32 bits).
    static constexpr int32_t kMaxLevel = 6000000;
    int32_t getLevel() const;
    static int32_t getExpByLevel(int32_t level);
    static int32_t getAllExpInThisLevel(int32_t level);
    int32_t getCurrentExpInThisLevel(int32_t level) const;
    int32_t getBattleDifficulty() const;
    // The experience the curve reads: exp within [0, the experience of kMaxLevel].
    double CurveExp() const;

    std::string ToJson() const;
    // A member that is missing keeps its new-record value; members of other names are ignored. A number may
    // also come as an integral float (1e3) or as text ("4321"). A member that still cannot be read keeps its
    // new-record value, is logged by name and, when asked, listed in *unread. Null when the text is not a
    // JSON object.
    static std::optional<GamePlayer> FromJson(std::string_view text, std::vector<std::string>* unread = nullptr);
};

engine::json::Value ToValue(const GamePlayer& player);
bool ReadValue(const engine::json::Value& value, GamePlayer& player);
