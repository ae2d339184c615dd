#pragma once

#include <cstdint>
#include <memory>

#include "app/SeededRandom.h"
#include "engine/core/Component.h"

// The root object of scene "Main": start-up, the Back key, the timer tick, the Android side's entries and the
// shared random stream.
class GameManager : public engine::ComponentOf<GameManager> {
public:
    static GameManager* Instance();

    // The shared board stream; replaced by every seeding.
    static std::unique_ptr<SeededRandom> currentRandom;
    static void SetRandomBySeed(int32_t seed);
    // A fresh seed in [0, 2147483647) from the engine's own generator, kept in GameData.gameSeed.
    static int32_t GetRandSeed();
    // The next draw of the shared stream, in [0, 2147483647).
    static int32_t GetPseudoRandom();
};
