#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/ImageData.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Resources;

// Turns picture files into pixels and resource paths into sprites. This base is what an engine has without
// drawing: a picture's header is read for its size (no pixels) and a path names a sprite of no size; the
// drawing's resolver decodes the pixels and gives sprites their size and slice borders.
class SpriteResolver {
public:
    virtual ~SpriteResolver() = default;
    // Null with the reason in *error. Called on worker threads too: touches nothing shared.
    virtual std::optional<ImageData> Decode(std::string_view bytes, std::string* error) const;
    // The sprite of a picture of `resources` (its engine's), or null to let the caller make a bare one.
    virtual ui::SpritePtr Resolve(Resources& resources, const std::string& path) const;
};

}  // namespace engine
