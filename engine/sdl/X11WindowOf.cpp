/*
 * Digs the X11 connection and window id out of an SDL window.
 */
#include "engine/sdl/X11WindowOf.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

X11Window X11WindowOf(SDL_Window* window) {
#if defined(WS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version to learn the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return {};
    return {info.info.x11.display, info.info.x11.window};
#else
    (void)window;
    return {};
#endif
}

}  // namespace engine
