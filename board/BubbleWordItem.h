#pragma once

#include <string>

#include "app/ui/BaseItem.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

enum class BubbleType { UP = 0, RIGHT = 1, LEFT = 2 };

// The bubble that shows the letter under the finger while dragging: above it, or beside it when the
// selection runs straight down.
class BubbleWordItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "BubbleWordItem";
    engine::Ref<engine::ui::Image> upImage, rightImage, leftImage;
    engine::Ref<engine::ui::Text> upText, rightText, leftText;

    void OnCreated() override;
    using BaseItem::Refresh;
    void Refresh(engine::SceneObject* target, BubbleType type, const std::string& letter, engine::Color color);
};
