/*
 * Fills the model's built-in lists, restores the player record and passes settings through to the
 * preference store. The settings have no copy in this class: each getter reads through
 * LocalPrefsHelper and each setter writes through it. The player record works differently, living
 * in memory and being stored as one JSON text under "infos". Random letters come from
 * GameManager's shared stream, which has to be seeded first.
 */
#include "app/GameData.h"

#include <algorithm>

#include "app/GameManager.h"
#include "app/LocalPrefsHelper.h"
#include "engine/core/Log.h"

// The function-local static is built on the first call and lasts for the process, so unlike
// GameState its contents carry over to a second engine.
GameData& GameData::Instance() {
    static GameData instance;
    return instance;
}

// Positions in these lists carry meaning, so the order of the loops matters. In wordBgName the
// "Our" and "Enemy" pictures take indexes 6 and 7, which moves "SingleHighLight-7" to index 8.
GameData::GameData() {
    for (int i = 1; i <= 6; ++i) wordBgName.push_back("SingleHighLight-" + std::to_string(i));
    wordBgName.push_back("SingleHighLight-Our");
    wordBgName.push_back("SingleHighLight-Enemy");
    for (int i = 7; i <= 11; ++i) wordBgName.push_back("SingleHighLight-" + std::to_string(i));
    // "Avator_0" fills indexes 0 to 14 and "Avator_1" comes at 15, so an even pick among the 38
    // entries gives "Avator_0" 15 times in 38.
    for (int i = 0; i < 15; ++i) GuestAvatarNameList.push_back("Avator_0");
    for (int i = 1; i <= 23; ++i) GuestAvatarNameList.push_back("Avator_" + std::to_string(i));
    for (int i = 1; i <= 30; ++i) FBAvatarNameList.push_back("Fb" + std::to_string(i));
}

std::string GameData::GetRandomLetter() {
    int32_t d = GameManager::GetPseudoRandom();
    // A draw of 50 gives 50 % 24 = 2, the letter "C"; the 0 returned by an unseeded stream gives
    // "A".
    return LetterList[static_cast<size_t>(d % 24)];
}

bool GameData::ReadFromLocal() {
    std::string infos = LocalPrefsHelper::GetStringData("infos", "");
    if (infos.empty()) return false;
    auto player = GamePlayer::FromJson(infos);
    if (!player) {
        engine::Log::Error("No such data!");
        return false;
    }
    // The record is replaced only after a full parse. Emoji 0 and "Avator_0" are then put in front
    // if missing, so that older records own the defaults too.
    gamePlayer = std::move(*player);
    auto& emoji = gamePlayer.emojiHaveList;
    if (std::find(emoji.begin(), emoji.end(), 0) == emoji.end()) emoji.insert(emoji.begin(), 0);
    auto& avatars = gamePlayer.shopAvatorHaveList;
    if (std::find(avatars.begin(), avatars.end(), "Avator_0") == avatars.end())
        avatars.insert(avatars.begin(), "Avator_0");
    return true;
}

// The texts are the keys of values already stored on players' devices; changing one makes its
// setting read as 0. Some differ from the method's name, as "ColorType" and "LastScrollViewPos"
// do.
int32_t GameData::colorType() const { return GetIntData("ColorType"); }
void GameData::colorType(int32_t value) { SaveIntData("ColorType", value); }
int32_t GameData::timeType() const { return GetIntData("timeType"); }
void GameData::timeType(int32_t value) { SaveIntData("timeType", value); }
int32_t GameData::gridType() const { return GetIntData("gridType"); }
void GameData::gridType(int32_t value) { SaveIntData("gridType", value); }
int32_t GameData::musicType() const { return GetIntData("musicType"); }
void GameData::musicType(int32_t value) { SaveIntData("musicType", value); }
int32_t GameData::standAloneScrollViewPos() const { return GetIntData("LastScrollViewPos"); }
void GameData::standAloneScrollViewPos(int32_t value) { SaveIntData("LastScrollViewPos", value); }
int32_t GameData::standLastCount() const { return GetIntData("standLastCount"); }
void GameData::standLastCount(int32_t value) { SaveIntData("standLastCount", value); }
int32_t GameData::dailyGiftGetDay() const { return GetIntData("dailyGiftGetDay"); }
void GameData::dailyGiftGetDay(int32_t value) { SaveIntData("dailyGiftGetDay", value); }
int32_t GameData::successCount() const { return GetIntData("successCount"); }
void GameData::successCount(int32_t value) { SaveIntData("successCount", value); }
int32_t GameData::singleGameCount() const { return GetIntData("singleGameCount"); }
void GameData::singleGameCount(int32_t value) { SaveIntData("singleGameCount", value); }
int32_t GameData::neverShowRateUI() const { return GetIntData("neverShowRateUI"); }
void GameData::neverShowRateUI(int32_t value) { SaveIntData("neverShowRateUI", value); }
int32_t GameData::fBFreeCoin() const { return GetIntData("fBFreeCoin"); }
void GameData::fBFreeCoin(int32_t value) { SaveIntData("fBFreeCoin", value); }
int32_t GameData::twitterFreeCoin() const { return GetIntData("twitterFreeCoin"); }
void GameData::twitterFreeCoin(int32_t value) { SaveIntData("twitterFreeCoin", value); }
int32_t GameData::shareFreeCoin() const { return GetIntData("shareFreeCoin"); }
void GameData::shareFreeCoin(int32_t value) { SaveIntData("shareFreeCoin", value); }
int32_t GameData::canWathcVideoCount() const { return GetIntData("canWathcVideoCount"); }
void GameData::canWathcVideoCount(int32_t value) { SaveIntData("canWathcVideoCount", value); }

int32_t GameData::GetIntData(const std::string& key) { return LocalPrefsHelper::GetIntData(key, 0); }
void GameData::SaveIntData(const std::string& key, int32_t data) { LocalPrefsHelper::SaveIntData(key, data); }
std::string GameData::GetStringData(const std::string& key) { return LocalPrefsHelper::GetStringData(key, ""); }
void GameData::SaveStringData(const std::string& key, const std::string& data) {
    LocalPrefsHelper::SaveStringData(key, data);
}

// A stored 0 counts as no record yet. Saving 50, 40 and 60 in turn stores 50, then 40, and leaves
// 40.
void GameData::SaveTheSmallestInt(const std::string& key, int32_t data) {
    int32_t stored = GetIntData(key);
    if (stored == 0 || data < stored) SaveIntData(key, data);
}
