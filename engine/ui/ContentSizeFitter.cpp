/*
 * Measures the object's grid, or failing that its text, and writes that size to the rectangle on
 * the axes set to fit.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void ContentSizeFitter::SetLayout() {
    SceneObject* o = sceneObject();
    if (!o || !o->rectTransform()) return;
    Vec2 preferred;
    // An enabled grid wins over text; with neither, the rectangle keeps its size.
    if (auto grid = o->GetComponent<GridLayoutGroup>(); grid && grid->isActiveAndEnabled())
        preferred = grid->PreferredSize();
    else if (auto text = o->GetComponent<Text>(); text && text->isActiveAndEnabled())
        preferred = {text->preferredWidth(), text->preferredHeight()};
    else
        return;
    // Both values were read before either axis is written.
    if (horizontalFit == FitMode::PreferredSize) o->rectTransform()->SetSizeWithCurrentAnchors(true, preferred.x);
    if (verticalFit == FitMode::PreferredSize) o->rectTransform()->SetSizeWithCurrentAnchors(false, preferred.y);
}

}  // namespace engine::ui
