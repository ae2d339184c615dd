/*
 * Supplies sprites by path, with a bare named one as fallback, and fits an image's rectangle to
 * its active sprite.
 */
#include "engine/ui/Image.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/resources/SpriteResolver.h"

namespace engine::ui {

SpritePtr Image::ResolveSprite(const std::string& path) {
    if (Engine* e = Engine::Current())
        if (auto s = e->services().sprites->Resolve(e->resources(), path)) return s;
    // The fallback has no picture, only path and name: "Texture/Avatar/Avator_3" is named
    // "Avator_3", while a path without a slash is its own name.
    auto s = std::make_shared<Sprite>();
    size_t slash = path.find_last_of('/');
    s->name = slash == std::string::npos ? path : path.substr(slash + 1);
    s->path = path;
    return s;
}

void Image::SetNativeSize() {
    const SpritePtr& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    rt->SetSizeWithCurrentAnchors(true, static_cast<float>(s->width));
    rt->SetSizeWithCurrentAnchors(false, static_cast<float>(s->height));
}

}  // namespace engine::ui
