#pragma once

#include "engine/core/Services.h"

namespace engine {

// Real drawing behind an engine's services: resource pictures decoded by SDL2_image, sprites resolved through the
// resources with their size and the borders listed in "Texture/SpriteBorders", and texts measured with the font
// the renderer draws them with. Fills `textMetrics` and `sprites` of services about to be handed to an engine.
void UseRealDrawing(Services& services);

}  // namespace engine
