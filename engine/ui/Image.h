#pragma once

#include <functional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// A sprite drawn into its rectangle: whole (Simple), nine-sliced by the sprite's border (Sliced) or partly
// filled (Filled, by fillMethod, fillOrigin, fillClockwise and fillAmount).
class Image : public ComponentOf<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
    // Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180/360 Bottom 0, Left 1, Top 2, Right 3.

    std::string TypeName() const override { return "Image"; }

    SpritePtr sprite;
    SpritePtr overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool fillCenter = true;
    bool preserveAspect = false;
    Material material;

    // The sprite actually drawn: the override when set.
    const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Name of the sprite shown, or empty.
    std::string spriteName() const { return sprite ? sprite->name : std::string(); }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    // Turns a sprite path of a template ("Texture/Avatar/Avator_3") into a sprite through the live engine's sprite
    // resolver; when it has none to give (no drawing, no such picture) the sprite carries only the name.
    static SpritePtr ResolveSprite(const std::string& path);
};

}  // namespace engine::ui
