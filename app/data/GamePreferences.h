#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/LocalPrefsHelper.h"
#include "engine/core/OrderedMap.h"

// The settings and counters the game keeps in the preference store, and the store's reads and writes with the
// game's defaults (0 and ""). Nothing is held here: every read goes to the store.
class GamePreferences {
public:
    // Settings and counters over integer preferences; 0 when nothing is stored.
    int32_t colorType() const;
    void colorType(int32_t value);
    int32_t timeType() const;
    void timeType(int32_t value);
    int32_t gridType() const;
    void gridType(int32_t value);
    int32_t musicType() const;
    void musicType(int32_t value);
    int32_t standAloneScrollViewPos() const;
    void standAloneScrollViewPos(int32_t value);
    int32_t standLastCount() const;
    void standLastCount(int32_t value);
    int32_t dailyGiftGetDay() const;
    void dailyGiftGetDay(int32_t value);
    int32_t successCount() const;
    void successCount(int32_t value);
    int32_t singleGameCount() const;
    void singleGameCount(int32_t value);
    int32_t neverShowRateUI() const;
    void neverShowRateUI(int32_t value);
    int32_t fBFreeCoin() const;
    void fBFreeCoin(int32_t value);
    int32_t twitterFreeCoin() const;
    void twitterFreeCoin(int32_t value);
    int32_t shareFreeCoin() const;
    void shareFreeCoin(int32_t value);
    int32_t canWathcVideoCount() const;
    void canWathcVideoCount(int32_t value);

    static int32_t GetIntData(const std::string& key);
    static void SaveIntData(const std::string& key, int32_t data);
    static std::string GetStringData(const std::string& key);
    static void SaveStringData(const std::string& key, const std::string& data);
    // Keeps the smaller of the stored value and `data`; nothing stored (0) takes `data`.
    static void SaveTheSmallestInt(const std::string& key, int32_t data);
    template <typename T>
    static void SaveObjectData(const std::string& key, const T& data) {
        LocalPrefsHelper::SaveObjectData(key, data);
    }
    template <typename T>
    static std::optional<T> GetObjectData(const std::string& key) {
        return LocalPrefsHelper::GetObjectData<T>(key);
    }
    template <typename T>
    static void SaveListData(const std::string& key, const std::vector<T>& data) {
        LocalPrefsHelper::SaveListData(key, data);
    }
    template <typename T>
    static std::vector<T> GetListData(const std::string& key) {
        return LocalPrefsHelper::GetListData<T>(key);
    }
    template <typename K, typename V>
    static void SaveDicData(const std::string& key, const engine::OrderedMap<K, V>& data) {
        LocalPrefsHelper::SaveDicData(key, data);
    }
    template <typename K, typename V>
    static engine::OrderedMap<K, V> GetDicData(const std::string& key) {
        return LocalPrefsHelper::GetDicData<K, V>(key);
    }
};
