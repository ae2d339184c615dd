/*
 * Maps each setting and counter to one key in the preference store. The named getters and setters
 * go through GetIntData and SaveIntData, which hand over to LocalPrefsHelper and supply 0 as the
 * value for a missing key. No value is cached, so a change is seen by the next read. The key
 * strings are the saved format: changing one leaves the player's stored value behind under the old
 * key.
 */
#include "app/data/GamePreferences.h"

// A stored theme outside the eight (a hand-edited or future value) reads as the first, White.
int32_t GamePreferences::colorType() const {
    const int32_t stored = GetIntData("ColorType");
    // A stored 9 or -1 reads as 0, but the store itself is left as it is.
    return stored >= 0 && stored <= 7 ? stored : 0;
}
// Stores the value unchecked; the range is applied on reading.
void GamePreferences::colorType(int32_t value) { SaveIntData("ColorType", value); }
int32_t GamePreferences::timeType() const { return GetIntData("timeType"); }
void GamePreferences::timeType(int32_t value) { SaveIntData("timeType", value); }
int32_t GamePreferences::gridType() const { return GetIntData("gridType"); }
void GamePreferences::gridType(int32_t value) { SaveIntData("gridType", value); }
int32_t GamePreferences::musicType() const { return GetIntData("musicType"); }
void GamePreferences::musicType(int32_t value) { SaveIntData("musicType", value); }
// The key differs from the method name here, so the two cannot be derived from each other.
int32_t GamePreferences::standAloneScrollViewPos() const { return GetIntData("LastScrollViewPos"); }
void GamePreferences::standAloneScrollViewPos(int32_t value) { SaveIntData("LastScrollViewPos", value); }
int32_t GamePreferences::standLastCount() const { return GetIntData("standLastCount"); }
void GamePreferences::standLastCount(int32_t value) { SaveIntData("standLastCount", value); }
int32_t GamePreferences::dailyGiftGetDay() const { return GetIntData("dailyGiftGetDay"); }
void GamePreferences::dailyGiftGetDay(int32_t value) { SaveIntData("dailyGiftGetDay", value); }
// GameData::CanShowRateUI compares this count with the win threshold when the top screen is
// GameResultUI.
int32_t GamePreferences::successCount() const { return GetIntData("successCount"); }
void GamePreferences::successCount(int32_t value) { SaveIntData("successCount", value); }
// The counterpart for SettlementUI, compared with the single-player threshold.
int32_t GamePreferences::singleGameCount() const { return GetIntData("singleGameCount"); }
void GamePreferences::singleGameCount(int32_t value) { SaveIntData("singleGameCount", value); }
// The value 1 turns the rate prompt off; any other value leaves it to the counters.
int32_t GamePreferences::neverShowRateUI() const { return GetIntData("neverShowRateUI"); }
void GamePreferences::neverShowRateUI(int32_t value) { SaveIntData("neverShowRateUI", value); }
int32_t GamePreferences::fBFreeCoin() const { return GetIntData("fBFreeCoin"); }
void GamePreferences::fBFreeCoin(int32_t value) { SaveIntData("fBFreeCoin", value); }
int32_t GamePreferences::twitterFreeCoin() const { return GetIntData("twitterFreeCoin"); }
void GamePreferences::twitterFreeCoin(int32_t value) { SaveIntData("twitterFreeCoin", value); }
int32_t GamePreferences::shareFreeCoin() const { return GetIntData("shareFreeCoin"); }
void GamePreferences::shareFreeCoin(int32_t value) { SaveIntData("shareFreeCoin", value); }
// The key has the same spelling as the method, and both the getter and the setter must keep it.
int32_t GamePreferences::canWathcVideoCount() const { return GetIntData("canWathcVideoCount"); }
void GamePreferences::canWathcVideoCount(int32_t value) { SaveIntData("canWathcVideoCount", value); }

// A missing key and a stored 0 look the same to callers.
int32_t GamePreferences::GetIntData(const std::string& key) { return LocalPrefsHelper::GetIntData(key, 0); }
void GamePreferences::SaveIntData(const std::string& key, int32_t data) { LocalPrefsHelper::SaveIntData(key, data); }
// Likewise, a missing string cannot be told from a stored empty one.
std::string GamePreferences::GetStringData(const std::string& key) { return LocalPrefsHelper::GetStringData(key, ""); }
void GamePreferences::SaveStringData(const std::string& key, const std::string& data) {
    LocalPrefsHelper::SaveStringData(key, data);
}

void GamePreferences::SaveTheSmallestInt(const std::string& key, int32_t data) {
    int32_t stored = GetIntData(key);
    // With 12 stored, 9 is written and 15 is not. Since 0 counts as nothing stored, the next call
    // replaces it with whatever it brings.
    if (stored == 0 || data < stored) SaveIntData(key, data);
}
