#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// A whole picture (a downloaded avatar, a render target) drawn into its rectangle through uvRect.
class RawImage : public ComponentOf<RawImage, Graphic> {
public:
    std::string TypeName() const override { return "RawImage"; }

    SpritePtr texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine::ui
