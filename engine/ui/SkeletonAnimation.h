#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// Stand-in for a skeletal animation: it records what would play (skeleton, animation, loop, speed) and is
// tinted by its colour like any graphic; the renderer may draw `previewSprite` in its place. Code tells it
// from a picture by its type (an Image is never a SkeletonAnimation). Show and Hide switch its object.
class SkeletonAnimation : public ComponentOf<SkeletonAnimation, Graphic> {
public:
    SkeletonAnimation() { raycastTarget = false; }

    std::string TypeName() const override { return "SkeletonAnimation"; }

    std::string skeletonDataName;
    std::string animationName;
    std::string previewSprite;
    bool loop = true;
    float timeScale = 1;

    void SetAnimation(const std::string& name, bool loops) {
        animationName = name;
        loop = loops;
    }
    void Show();
    void Hide();
    bool isShown() const;
};

}  // namespace engine::ui
