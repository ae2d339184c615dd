#include "engine/sdl/XEventWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#if defined(WS_HAVE_X11)
#include <X11/Xlib.h>
#endif

namespace engine {

XEventWatch::XEventWatch(SDL_Window* window) {
#if defined(WS_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return;
    m_display = info.info.x11.display;
    m_connection = ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
}

bool XEventWatch::Pending() const {
#if defined(WS_HAVE_X11)
    if (!m_display) return true;
    // Events the X library already took off the connection (while it waited for a reply, say) no longer show there.
    if (XEventsQueued(static_cast<Display*>(m_display), QueuedAlready) > 0) return true;
    pollfd ready{m_connection, POLLIN, 0};
    return poll(&ready, 1, 0) != 0;
#else
    return true;
#endif
}

}  // namespace engine
