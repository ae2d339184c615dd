/*
 * Hands out the configuration belonging to the current engine and maps a difficulty number to its
 * coins and experience; an unknown difficulty gets a default Reward, which is zero of both.
 */
#include "app/data/GameConfig.h"

#include "engine/core/Engine.h"

GameConfig& GameConfig::Instance() { return engine::CurrentLocal<GameConfig>(); }

GameConfig::Reward GameConfig::CategoriesReward(int32_t categoriesDifficulty) {
    switch (categoriesDifficulty) {
        case 0:
            return {easyCategoriesCoin, easyCategriesExp};
        case 1:
            return {mediumCategoriesCoin, mediumCategriesExp};
        case 2:
            return {hardCategoriesCoin, hardCategriesExp};
        case 3:
            return {categoriesEveryCoin, categoriesEveryExp};
        default:
            return {};
    }
}
