#pragma once

// A screen's layer.
enum class UIType { Normal = 0, Fixed = 1, PopUp = 2, None = 3, Share = 4 };
// A screen's page-stack mode.
enum class UIMode { DoNothing = 0, HideOther = 1, NeedBack = 2 };
// Show and hide effects of screens.
enum class UIEffect {
    Nothing = 0,
    RightIn = 1,
    LeftIn = 2,
    SmallToLarge = 3,
    RightOut = 4,
    LeftOut = 5,
    LargeToSmall = 6,
    SmallToLarge2 = 7
};
// How a screen's object is laid out: a rectangle of the UI toolkit or a plain transform.
enum class GUIType { Canvui = 0, Legui = 1 };
enum class UICollider { None = 0, Normal = 1, WithBg = 2 };
