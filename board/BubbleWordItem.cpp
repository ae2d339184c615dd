/*
 * Moves a letter bubble next to a board cell and shows one of its three faces there. OnCreated
 * looks up the image and text of each face; Refresh then reparents the bubble, tints the faces and
 * switches on the one that matches the type.
 */
#include "board/BubbleWordItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Both references are overwritten even when a lookup fails, so a missing child becomes null and
// Refresh skips that face.
void BindBubble(engine::SceneObject* root, const char* name, engine::Ref<engine::ui::Image>& image,
                engine::Ref<engine::ui::Text>& text) {
    engine::SceneObject* obj = root ? root->Find(name) : nullptr;
    image = engine::Ref<engine::ui::Image>(obj ? obj->GetComponent<engine::ui::Image>() : nullptr);
    engine::SceneObject* textObject = obj ? obj->Find("BubbleWordItem_BtnText") : nullptr;
    text = engine::Ref<engine::ui::Text>(textObject ? textObject->GetComponent<engine::ui::Text>() : nullptr);
}

}  // namespace

void BubbleWordItem::OnCreated() {
    BaseItem::OnCreated();
    auto root = transform.Get();
    BindBubble(root, "BubbleWordItem_UpImage", upImage, upText);
    BindBubble(root, "BubbleWordItem_RightImage", rightImage, rightText);
    BindBubble(root, "BubbleWordItem_LeftImage", leftImage, leftText);
}

void BubbleWordItem::Refresh(engine::SceneObject* target, BubbleType type, const std::string& letter,
                             engine::Color color) {
    auto self = transform.Get();
    if (!self || !target) return;
    // Into "Grids", the parent of the cell container, at the cell's position there.
    engine::SceneObject* container = target->parent();
    engine::SceneObject* grids = container ? container->parent() : nullptr;
    if (grids) self->SetParent(grids, false);
    // The position is set after SetParent because it is read relative to the new parent.
    self->SetLocalPosition(target->localPosition());
    for (auto* image : {upImage.Get(), rightImage.Get(), leftImage.Get()})
        if (image) image->color = color;
    struct Face {
        BubbleType type;
        engine::ui::Image* image;
        engine::ui::Text* text;
    };
    const Face faces[] = {{BubbleType::UP, upImage.Get(), upText.Get()},
                          {BubbleType::RIGHT, rightImage.Get(), rightText.Get()},
                          {BubbleType::LEFT, leftImage.Get(), leftText.Get()}};
    bool known = false;
    for (const Face& f : faces) known = known || f.type == type;
    // A value outside the enum leaves the faces as they were. Without this return the loop below
    // would match none and switch off all three.
    if (!known) return;
    for (const Face& f : faces) {
        if (f.image) f.image->sceneObject()->SetActive(f.type == type);
        if (f.type == type && f.text) f.text->text = letter;
    }
}
