/*
 * Decode forwards to the header reader, so `rgba` stays empty; Resolve ignores its arguments and
 * always answers null.
 */
#include "engine/resources/SpriteResolver.h"

#include "engine/resources/Resources.h"

namespace engine {

std::optional<ImageData> SpriteResolver::Decode(std::string_view bytes, std::string* error) const {
    return Resources::DecodeImageHeader(bytes, error);
}

ui::SpritePtr SpriteResolver::Resolve(Resources&, const std::string&) const { return nullptr; }

}  // namespace engine
