#include "app/GameManager.h"

#include "app/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

std::unique_ptr<SeededRandom> GameManager::currentRandom;

GameManager* GameManager::Instance() { return nullptr; }

void GameManager::SetRandomBySeed(int32_t seed) {
    GameData::Instance().gameSeed = seed;
    currentRandom = std::make_unique<SeededRandom>(seed);
}

int32_t GameManager::GetRandSeed() {
    int32_t seed = engine::Random::Range(0, 2147483647);
    GameData::Instance().gameSeed = seed;
    return seed;
}

int32_t GameManager::GetPseudoRandom() {
    if (!currentRandom) {
        engine::Log::Error("the shared random stream is drawn before it was seeded");
        return 0;
    }
    return currentRandom->Next(0, 2147483647);
}
