#pragma once

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

// Shows changed rectangles of an SDL window's surface through the X connection itself. SDL's own update waits
// for the X server to answer after every call, a round trip each frame; an image put with XPutImage is copied
// into the request as it is made, so nothing is left to wait for. Only on X11, with a surface of 32-bit pixels
// laid out as the window's visual; otherwise `Show` answers false and the caller shows through SDL.
class XPresenter {
public:
    XPresenter() = default;
    explicit XPresenter(SDL_Window* window);
    XPresenter(const XPresenter&) = delete;
    XPresenter& operator=(const XPresenter&) = delete;
    XPresenter(XPresenter&& other) noexcept;
    XPresenter& operator=(XPresenter&& other) noexcept;
    ~XPresenter();

    // Puts `rects` of `surface` (the window's surface, in window pixels) on the window; false when it cannot.
    bool Show(const SDL_Surface* surface, const SDL_Rect* rects, int count);

private:
    void Release();
    bool Fit(const SDL_Surface* surface);  // an image over the surface's pixels, made again when they move

    void* m_display = nullptr;
    unsigned long m_window = 0;
    void* m_visual = nullptr;
    int m_depth = 0;
    void* m_gc = nullptr;
    void* m_image = nullptr;
    const void* m_imagePixels = nullptr;  // what m_image was made over
    int m_imageW = 0, m_imageH = 0, m_imagePitch = 0;
};

}  // namespace engine
