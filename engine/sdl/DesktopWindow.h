#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/sdl/XEventWatch.h"
#include "engine/sdl/XPresenter.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class Engine;
class RenderSurface;
class UiRenderer;

// A desktop window that shows the phone's canvas: the game sees a logical screen of the device's size, drawn
// scaled (aspect kept) into the window. The canvas is drawn in software straight into the window's own surface,
// and only the rectangles that changed are drawn and handed to the display. Mouse buttons are the pointer, Escape is
// Back, hiding or minimising the window takes the focus away, and closing it asks the loop to end.
class DesktopWindow {
public:
    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    // Opens a window fitted to the desktop for a logical screen of `width` x `height`; false (and a log line)
    // when there is no display.
    bool Open(const std::string& title, int width, int height);
    bool isOpen() const { return m_window != nullptr; }

    // Hands the window's events of this moment to the engine; false once the window was closed.
    bool PumpEvents(Engine& engine);
    // Draws what changed in the engine's UI since the last frame and shows it; a frame in which nothing visible
    // changed draws nothing and leaves the last picture on the screen (shown again only when the window needs it).
    void Present(UiRenderer& renderer);
    // Draws one more frame and writes what the window shows (the canvas part) as a PNG; false on failure.
    bool Capture(UiRenderer& renderer, const std::string& path);

    // The window's drawing area in window pixels (the rest is letterbox).
    int viewportX() const { return m_viewX; }
    int viewportY() const { return m_viewY; }
    int viewportWidth() const { return m_viewW; }
    int viewportHeight() const { return m_viewH; }

private:
    void UpdateViewport();
    void HandleEvent(const SDL_Event& event, Engine& engine);
    // Brings the window's canvas up to date; false when nothing changed and the window shows it already.
    bool Draw(UiRenderer& renderer);

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_windowSurface = nullptr;  // the window's, valid until the window changes size
    std::unique_ptr<RenderSurface> m_surface;
    int m_logicalW = 0, m_logicalH = 0;
    int m_viewX = 0, m_viewY = 0, m_viewW = 0, m_viewH = 0;
    bool m_quit = false;
    bool m_mouseHeld = false;
    bool m_needsShow = true;         // the window lost its picture (shown, exposed, resized)
    XEventWatch m_xEvents{nullptr};  // watching once the window is open
    XPresenter m_xPresenter;         // showing once the window is open, on X11
    uint64_t m_lastPumpMs = 0;
};

}  // namespace engine
