#pragma once

#include "tests/rig/ScreenLook.h"

using ShopLook = ScreenLook;

using ShopLookFirst = LookFirst;
