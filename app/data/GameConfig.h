#pragma once

#include <cstdint>

// The economy: coins and experience of the single-player rewards, the free-coin offers, the price of one
// category and the daily allowance of rewarded videos. Nothing changes them at run time.
class GameConfig {
public:
    static GameConfig& Instance();

    static constexpr int32_t singleEveryCoin = 20;
    static constexpr int32_t singleEveryExp = 12;
    static constexpr int32_t easyCategoriesCoin = 100;
    static constexpr int32_t easyCategriesExp = 30;
    static constexpr int32_t mediumCategoriesCoin = 200;
    static constexpr int32_t mediumCategriesExp = 60;
    static constexpr int32_t hardCategoriesCoin = 400;
    static constexpr int32_t hardCategriesExp = 120;
    static constexpr int32_t categoriesEveryCoin = 500;
    static constexpr int32_t categoriesEveryExp = 150;
    static constexpr int32_t freeCoin_Video = 20;
    static constexpr int32_t freeCoin_FB = 100;
    static constexpr int32_t freeCoin_Twitter = 100;
    static constexpr int32_t freeCoin_Share = 100;
    static constexpr int32_t unlockOneCategoriesPrice = 300;
    static constexpr int32_t maxVideoTimesOneDay = 6;

    static constexpr int32_t dailyEasyCoin = 20;
    static constexpr int32_t dailyMediumCoin = 40;
    static constexpr int32_t dailyHardCoin = 60;
    static constexpr int32_t dailyEasyExp = 5;
    static constexpr int32_t dailyMediumExp = 10;
    static constexpr int32_t dailyHardExp = 15;

    struct Reward {
        int32_t coin = 0;
        int32_t exp = 0;
    };
    // The pay for completing a category at a difficulty (Easy 0 ... Extreme 3); nothing for another value.
    static Reward CategoriesReward(int32_t categoriesDifficulty);

    // One per engine, reached through Instance().
    GameConfig() = default;
};
