#pragma once

#include <cstdint>

// Implemented by the single-player battle screen and the online battle managers, so the word highlights can
// pick a picture that fits the board: the number of cells across plus the number of cells down.
class BoardSizeSource {
public:
    virtual ~BoardSizeSource() = default;
    virtual int32_t BoardAcrossPlusDown() const = 0;
};
