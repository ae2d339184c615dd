#pragma once

struct SDL_Window;

namespace engine {

// An SDL window's X11 connection and window id; a null display when it is not an X11 window (another video
// driver, or a build without X11).
struct X11Window {
    void* display = nullptr;  // Display*
    unsigned long window = 0;
};
X11Window X11WindowOf(SDL_Window* window);

}  // namespace engine
