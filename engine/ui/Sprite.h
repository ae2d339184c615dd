#pragma once

#include <memory>
#include <string>

namespace engine::ui {

// Border of a sliced sprite in pixels, measured inwards from each edge.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    friend bool operator==(SpriteBorder a, SpriteBorder b) = default;
};

// A picture an Image shows. Resources fill `pixels` with whatever the renderer understands; the UI model
// never looks inside it. A sprite named by a template but not (yet) loaded has a name and no pixels.
struct Sprite {
    std::string name;  // the asset's own name ("Avator_3")
    std::string path;  // the resource path it came from ("Texture/Avatar/Avator_3"), when known
    int width = 0;
    int height = 0;
    SpriteBorder border;
    std::shared_ptr<void> pixels;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine::ui
