/*
 * Shows and hides by switching the owning object, so isShown is also false while a parent is
 * inactive; without an object, Show and Hide do nothing.
 */
#include "engine/ui/SkeletonAnimation.h"

#include "engine/core/SceneObject.h"

namespace engine::ui {

void SkeletonAnimation::Show() {
    if (sceneObject()) sceneObject()->SetActive(true);
}

void SkeletonAnimation::Hide() {
    if (sceneObject()) sceneObject()->SetActive(false);
}

bool SkeletonAnimation::isShown() const { return sceneObject() && sceneObject()->activeInHierarchy(); }

}  // namespace engine::ui
