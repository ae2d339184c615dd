#include "engine/sdl/XEventWatch.h"

#include <poll.h>

#include "engine/sdl/X11WindowOf.h"

#if defined(WS_HAVE_X11)
#include <X11/Xlib.h>
#endif

namespace engine {

XEventWatch::XEventWatch(SDL_Window* window) {
#if defined(WS_HAVE_X11)
    const X11Window x11 = X11WindowOf(window);
    if (!x11.display) return;
    m_display = x11.display;
    m_connection = ConnectionNumber(static_cast<Display*>(x11.display));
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
