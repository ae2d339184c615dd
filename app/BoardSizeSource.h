#pragma once

#include <cstdint>

// Implemented by the single-player battle screen and the online battle managers, so the word highlights can
// pick a picture that fits the board: the number of rows plus the number of cells across.
class BoardSizeSource {
public:
    virtual ~BoardSizeSource() = default;
    virtual int32_t BoardRowsPlusColumns() const = 0;
};
