#include "engine/ui/Image.h"

#include <memory>

#include "engine/core/RectTransform.h"

namespace engine::ui {

std::function<SpritePtr(const std::string&)> Image::spriteResolver;

SpritePtr Image::ResolveSprite(const std::string& path) {
    if (spriteResolver)
        if (auto s = spriteResolver(path)) return s;
    auto s = std::make_shared<Sprite>();
    size_t slash = path.find_last_of('/');
    s->name = slash == std::string::npos ? path : path.substr(slash + 1);
    s->path = path;
    return s;
}

void Image::SetNativeSize() {
    // An override's size counts before the sprite's own; without a sprite the rectangle keeps its
    // size.
    const SpritePtr& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    rt->SetSizeWithCurrentAnchors(true, static_cast<float>(s->width));
    rt->SetSizeWithCurrentAnchors(false, static_cast<float>(s->height));
}

}  // namespace engine::ui
