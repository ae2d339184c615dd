/*
 * Draws parts of an SDL surface onto its X11 window with XPutImage. The constructor borrows SDL's
 * display connection and makes a graphics context; Show then has Fit keep an XImage that points
 * straight at the surface's pixels, and sends the clipped rectangles. A null display marks a
 * presenter that cannot draw, and Show then answers false. The context is freed through SDL's
 * connection, so a presenter must be destroyed while that connection is open.
 */
#include "engine/sdl/XPresenter.h"

#include <SDL.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/sdl/X11WindowOf.h"

#if defined(WS_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace engine {

XPresenter::XPresenter(SDL_Window* window) {
#if defined(WS_HAVE_X11)
    const X11Window x11 = X11WindowOf(window);
    if (!x11.display) return;
    auto* display = static_cast<Display*>(x11.display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, x11.window, &attributes)) return;
    m_gc = XCreateGC(display, x11.window, 0, nullptr);
    if (!m_gc) return;
    // Set only once the graphics context exists, so a non-null display implies a usable context.
    m_display = display;
    m_window = x11.window;
    m_visual = attributes.visual;
    m_depth = attributes.depth;
#else
    (void)window;
#endif
}

XPresenter::XPresenter(XPresenter&& other) noexcept { *this = std::move(other); }

XPresenter& XPresenter::operator=(XPresenter&& other) noexcept {
    if (this == &other) return *this;
    // Frees this object's own image and context before the other's handles overwrite them; the
    // other is left empty, so its destructor frees nothing.
    Release();
    m_display = std::exchange(other.m_display, nullptr);
    m_window = std::exchange(other.m_window, 0);
    m_visual = std::exchange(other.m_visual, nullptr);
    m_depth = std::exchange(other.m_depth, 0);
    m_gc = std::exchange(other.m_gc, nullptr);
    m_image = std::exchange(other.m_image, nullptr);
    m_imagePixels = std::exchange(other.m_imagePixels, nullptr);
    m_imageW = std::exchange(other.m_imageW, 0);
    m_imageH = std::exchange(other.m_imageH, 0);
    m_imagePitch = std::exchange(other.m_imagePitch, 0);
    return *this;
}

XPresenter::~XPresenter() { Release(); }

void XPresenter::Release() {
#if defined(WS_HAVE_X11)
    if (m_image) {
        auto* image = static_cast<XImage*>(m_image);
        // XDestroyImage would otherwise free the pixel buffer together with the image.
        image->data = nullptr;  // the surface's pixels: not the image's to free
        XDestroyImage(image);
    }
    if (m_gc) XFreeGC(static_cast<Display*>(m_display), static_cast<GC>(m_gc));
#endif
    m_image = nullptr;
    m_gc = nullptr;
    m_display = nullptr;
}

bool XPresenter::Fit(const SDL_Surface* surface) {
#if defined(WS_HAVE_X11)
    // SDL may replace the window surface, on a resize for example, so the cached image counts only
    // while address, size and pitch all agree.
    if (m_image && m_imagePixels == surface->pixels && m_imageW == surface->w && m_imageH == surface->h &&
        m_imagePitch == surface->pitch)
        return true;
    if (m_image) {
        auto* old = static_cast<XImage*>(m_image);
        old->data = nullptr;
        XDestroyImage(old);
        m_image = nullptr;
    }
    // Refuses this surface only; the display is kept, so a later 32-bit surface can still be
    // shown.
    if (surface->format->BytesPerPixel != 4) return false;
    XImage* image =
        XCreateImage(static_cast<Display*>(m_display), static_cast<Visual*>(m_visual), static_cast<unsigned>(m_depth),
                     ZPixmap, 0, static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                     static_cast<unsigned>(surface->h), 32, surface->pitch);
    if (!image) return false;
    // The surface holds pixels in this machine's order, whatever the server's.
    image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
    // Xlib derives the pixel size from the visual's depth, so a 16-bit visual would misread the
    // surface's 4-byte pixels.
    if (image->bits_per_pixel != 32 || image->bytes_per_line != surface->pitch) {
        image->data = nullptr;
        XDestroyImage(image);
        Log::Warning("window: the X visual is not 32-bit pixels; shown through SDL");
        // Clears the display, so later Show calls fail at their first test without trying again or
        // logging again.
        Release();
        return false;
    }
    m_image = image;
    m_imagePixels = surface->pixels;
    m_imageW = surface->w, m_imageH = surface->h, m_imagePitch = surface->pitch;
    return true;
#else
    (void)surface;
    return false;
#endif
}

bool XPresenter::Show(const SDL_Surface* surface, const SDL_Rect* rects, int count) {
#if defined(WS_HAVE_X11)
    if (!m_display || !surface || !surface->pixels || !Fit(surface)) return false;
    auto* display = static_cast<Display*>(m_display);
    for (int i = 0; i < count; ++i) {
        SDL_Rect r = rects[i];
        SDL_Rect whole{0, 0, surface->w, surface->h};
        // Clipping keeps the image reads inside the surface; a rectangle wholly outside is
        // skipped.
        if (!SDL_IntersectRect(&r, &whole, &r)) continue;
        XPutImage(display, m_window, static_cast<GC>(m_gc), static_cast<XImage*>(m_image), r.x, r.y, r.x, r.y,
                  static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
    }
    // Sends the buffered requests without waiting for the server's reply.
    XFlush(display);
    return true;
#else
    (void)surface, (void)rects, (void)count;
    return false;
#endif
}

}  // namespace engine
