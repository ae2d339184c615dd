#pragma once

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace engine::ui {

// Runs the layout of a subtree at once: size fitters, then layout groups, parents before children.
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    static void RebuildSubtree(SceneObject& root);
};

}  // namespace engine::ui
