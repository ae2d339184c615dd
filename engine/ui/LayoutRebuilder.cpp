/*
 * Walks a subtree depth first, running an object's enabled size fitter before its grid because the
 * grid reads the rectangle the fitter may change; an inactive or destroyed object ends its branch.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"

namespace engine::ui {

void LayoutRebuilder::RebuildSubtree(SceneObject& o) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    if (auto f = o.GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout();
    if (auto g = o.GetComponent<GridLayoutGroup>(); g && g->enabled()) g->SetLayout();
    for (size_t i = 0; i < o.childCount(); ++i) RebuildSubtree(*o.GetChild(i));
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root && root->sceneObject()) RebuildSubtree(*root->sceneObject());
}

}  // namespace engine::ui
