#pragma once

#include <array>
#include <cstdint>

// The eight directions a word runs on the board; `RITHG` is spelled as the saved boards and peers know it.
enum class WordDirection : int32_t {
    RIGHT_UP = 0,
    LEFT_DOWN = 1,
    LEFT_UP = 2,
    RIGHT_DOWN = 3,
    UP = 4,
    DOWN = 5,
    LEFT = 6,
    RITHG = 7,
};

// Row and column change per letter of a word running in `direction` (rows grow downwards).
struct WordStep {
    int32_t row = 0;
    int32_t column = 0;
};
constexpr WordStep StepOf(WordDirection direction) {
    switch (direction) {
        case WordDirection::RIGHT_UP:
            return {-1, 1};
        case WordDirection::LEFT_DOWN:
            return {1, -1};
        case WordDirection::LEFT_UP:
            return {-1, -1};
        case WordDirection::RIGHT_DOWN:
            return {1, 1};
        case WordDirection::UP:
            return {-1, 0};
        case WordDirection::DOWN:
            return {1, 0};
        case WordDirection::LEFT:
            return {0, -1};
        case WordDirection::RITHG:
            return {0, 1};
    }
    return {0, 0};
}

// The direction table the placement draws index: each diagonal twice, each straight direction once. Its order
// is part of the board two devices must build alike.
inline constexpr std::array<WordDirection, 12> kDirectionList{
    WordDirection::LEFT_DOWN,  WordDirection::LEFT_UP,  WordDirection::RIGHT_DOWN, WordDirection::RIGHT_UP,
    WordDirection::DOWN,       WordDirection::LEFT,     WordDirection::LEFT_DOWN,  WordDirection::LEFT_UP,
    WordDirection::RIGHT_DOWN, WordDirection::RIGHT_UP, WordDirection::RITHG,      WordDirection::UP,
};
