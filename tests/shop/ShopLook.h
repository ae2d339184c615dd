#pragma once

#include "tests/rig/ScreenLook.h"

using ShopLook = ScreenLook;

// A look fixture derives from this ahead of its game fixture: the picture decoder is then in place before the game
// loads its first pictures, so the first screens of a run are drawn with them too.
struct ShopLookFirst {
    ShopLook look;
};
