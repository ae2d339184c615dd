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
    // Layout components alive in the process; the layout pass skips the tree walk while there are none.
    static inline int liveLayoutComponents = 0;
};

// A member of every layout component: keeps LayoutRebuilder::liveLayoutComponents up to date.
struct LayoutComponentCounter {
    LayoutComponentCounter() { ++LayoutRebuilder::liveLayoutComponents; }
    LayoutComponentCounter(const LayoutComponentCounter&) { ++LayoutRebuilder::liveLayoutComponents; }
    LayoutComponentCounter& operator=(const LayoutComponentCounter&) { return *this; }
    ~LayoutComponentCounter() { --LayoutRebuilder::liveLayoutComponents; }
};

}  // namespace engine::ui
