/*
 * Builds the fixed name lists in the constructor and draws random names and country codes for
 * computer opponents from them.
 */
#include "app/data/GameTables.h"

#include "engine/core/Random.h"

GameTables::GameTables() {
    // Positions and numbers part ways after the sixth entry: "Our" and "Enemy" take indexes 6 and
    // 7, so "SingleHighLight-7" sits at index 8.
    for (int i = 1; i <= 6; ++i) wordBgName.push_back("SingleHighLight-" + std::to_string(i));
    wordBgName.push_back("SingleHighLight-Our");
    wordBgName.push_back("SingleHighLight-Enemy");
    for (int i = 7; i <= 11; ++i) wordBgName.push_back("SingleHighLight-" + std::to_string(i));
    // "Avator_0" fills indexes 0 to 14, and "Avator_1" to "Avator_23" follow at 15 to 37.
    for (int i = 0; i < 15; ++i) GuestAvatarNameList.push_back("Avator_0");
    for (int i = 1; i <= 23; ++i) GuestAvatarNameList.push_back("Avator_" + std::to_string(i));
    for (int i = 1; i <= 30; ++i) FBAvatarNameList.push_back("Fb" + std::to_string(i));
    FillAINames();
}

std::string GameTables::GetAIName() const {
    return AIName[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(AIName.size())))];
}

std::string GameTables::GetAICountry() const {
    return AICountry[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(AICountry.size())))];
}
