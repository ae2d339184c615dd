#include "app/widgets/TextSpacing.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

// The text's renderer moves whole letter quads by letterSpacing, counted in code points, so the effect needs
// no mesh of its own.
void TextSpacing::Apply(float spacing) {
    if (auto text = sceneObject()->GetComponent<engine::ui::Text>()) text->letterSpacing = spacing;
}

void TextSpacing::SetSpacing(float spacing) {
    _textSpacing = spacing;
    if (isActiveAndEnabled()) Apply(spacing);
}

void TextSpacing::OnEnabled() { Apply(_textSpacing); }
void TextSpacing::OnDisabled() { Apply(0); }
