/*
 * Shows a software-drawn canvas in an SDL window and feeds the window's input to the engine. Open
 * creates the window and its surface; PumpEvents then translates queued events, and Present draws
 * through Draw. UpdateViewport places the canvas in the window, and both the drawing and the
 * pointer mapping rest on that rectangle. Event handling does not draw: it sets m_needsShow or
 * drops m_windowSurface, and the next Draw fetches the surface again, rebuilds the canvas if its
 * size changed and repaints the whole window instead of only the changed parts.
 */
#include "engine/sdl/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"

namespace engine {

DesktopWindow::~DesktopWindow() {
    m_xPresenter = XPresenter();  // its drawing context dies with the X connection below
    // A failed Open quits the video subsystem itself and leaves m_window null, so it is not quit
    // twice.
    if (m_window) {
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool DesktopWindow::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no display for the window: ") + SDL_GetError());
        return false;
    }
    m_logicalW = width, m_logicalH = height;
    // As large as the desktop allows, never larger than the device itself.
    SDL_Rect usable{0, 0, 1280, 1000};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    // The tighter side decides, and 1.0 stops enlargement: for 1080x1920 on a usable 1920x1040,
    // height gives 956.8 / 1920 = 0.498, so the window is 538x956.
    float scale = std::min({1.0f, static_cast<float>(usable.w) * 0.95f / static_cast<float>(width),
                            static_cast<float>(usable.h) * 0.92f / static_cast<float>(height)});
    int winW = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    int winH = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        Log::Error(std::string("window could not be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The window's own pixels, not a texture of a GPU renderer: the canvas is drawn in software anyway, and only
    // the changed rectangles go to the display.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_windowSurface = SDL_GetWindowSurface(m_window);
    if (!m_windowSurface) {
        Log::Error(std::string("window could not draw: ") + SDL_GetError());
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // SDL sends SDL_TEXTINPUT only while text input is on.
    SDL_StartTextInput();
    m_xEvents = XEventWatch(m_window);
    m_xPresenter = XPresenter(m_window);
    UpdateViewport();
    return true;
}

void DesktopWindow::UpdateViewport() {
    if (!m_windowSurface) return;
    int w = m_windowSurface->w, h = m_windowSurface->h;
    // An empty surface keeps the last viewport, and the sizes below are at least 1, since toScreen
    // divides by them.
    if (w <= 0 || h <= 0) return;
    // The smaller ratio keeps the aspect and the rest becomes bars: 1080x1920 in an 800x956 window
    // gives scale 0.498, a 538x956 viewport and bars of 131 pixels left and right.
    float scale = std::min(static_cast<float>(w) / static_cast<float>(m_logicalW),
                           static_cast<float>(h) / static_cast<float>(m_logicalH));
    m_viewW = std::max(1, static_cast<int>(static_cast<float>(m_logicalW) * scale + 0.5f));
    m_viewH = std::max(1, static_cast<int>(static_cast<float>(m_logicalH) * scale + 0.5f));
    m_viewX = (w - m_viewW) / 2, m_viewY = (h - m_viewH) / 2;
}

bool DesktopWindow::PumpEvents(Engine& engine) {
    // Nothing came from the X server and nothing is queued: the pump is spared, though never for long, since
    // some events (a Ctrl+C turned into a quit, say) come only through it.
    constexpr uint64_t kLongestWithoutPumpMs = 50;
    const uint64_t nowMs = SDL_GetTicks64();
    // Skipping needs all four: a working watch, a pump less than 50 ms ago, an empty SDL queue and
    // nothing pending from X.
    if (m_xEvents.watching() && nowMs - m_lastPumpMs < kLongestWithoutPumpMs &&
        !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && !m_xEvents.Pending())
        return !m_quit;
    m_lastPumpMs = nowMs;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(event, engine);
    // Nothing resets m_quit, so after a close every later call returns false too.
    return !m_quit;
}

void DesktopWindow::HandleEvent(const SDL_Event& e, Engine& engine) {
    // Window pixels to the logical screen: origin lower-left, y up.
    auto toScreen = [&](int x, int y) {
        // Half a pixel is added to aim at the pixel's centre. With a 538x956 viewport at (131, 0),
        // window pixel (131, 0) becomes about (1.0, 1919.0). Points on the bars map outside the
        // logical screen.
        float lx =
            (static_cast<float>(x - m_viewX) + 0.5f) * static_cast<float>(m_logicalW) / static_cast<float>(m_viewW);
        float ly =
            (static_cast<float>(y - m_viewY) + 0.5f) * static_cast<float>(m_logicalH) / static_cast<float>(m_viewH);
        return Vec2{lx, static_cast<float>(m_logicalH) - ly};
    };
    auto pointer = [&](InputEventType type, int x, int y) {
        InputEvent ev;
        ev.type = type;
        ev.position = toScreen(x, y);
        engine.input().Queue(ev);
    };
    switch (e.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                m_mouseHeld = true;
                pointer(InputEventType::PointerDown, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here, so the engine gets no PointerUp
            // without its PointerDown.
            if (e.button.button == SDL_BUTTON_LEFT && m_mouseHeld) {
                m_mouseHeld = false;
                pointer(InputEventType::PointerUp, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            pointer(InputEventType::PointerMove, e.motion.x, e.motion.y);
            break;
        case SDL_KEYDOWN: {
            // Keys without a case still go out as Key::Other; typed characters come separately
            // through SDL_TEXTINPUT.
            Key key = Key::Other;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    key = Key::Escape;
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    key = Key::Return;
                    break;
                case SDLK_BACKSPACE:
                    key = Key::Backspace;
                    break;
                default:
                    break;
            }
            InputEvent ev;
            ev.type = InputEventType::KeyDown;
            ev.key = key;
            engine.input().Queue(ev);
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent ev;
            ev.type = InputEventType::Text;
            ev.text = e.text.text;
            engine.input().Queue(ev);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Hiding and minimising can both arrive for one action; the test lets SetFocus
                    // run only on a real change.
                    if (engine.hasFocus()) engine.SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    if (!engine.hasFocus()) engine.SetFocus(true);
                    m_needsShow = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    m_windowSurface = nullptr;  // the old one is gone; fetched again before drawing
                    m_needsShow = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    m_needsShow = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void DesktopWindow::Present(UiRenderer& renderer) {
    if (!m_window) return;
    Draw(renderer);
}

bool DesktopWindow::Capture(UiRenderer& renderer, const std::string& path) {
    if (!m_window) return false;
    // Forces a full repaint, so the window matches the canvas that is saved.
    m_needsShow = true;
    Draw(renderer);
    // The window shows the canvas pixel for pixel in its viewport.
    return m_surface && m_surface->SavePng(path);
}

bool DesktopWindow::Draw(UiRenderer& renderer) {
    if (!m_windowSurface) {
        m_windowSurface = SDL_GetWindowSurface(m_window);
        // m_windowSurface stays null on failure, so the next frame tries again.
        if (!m_windowSurface) return false;
        UpdateViewport();
        m_needsShow = true;
    }
    // The canvas has exactly the viewport's size, so it is copied without scaling; a new one has
    // to be shown whole.
    if (!m_surface || m_surface->width() != m_viewW || m_surface->height() != m_viewH) {
        m_surface = std::make_unique<RenderSurface>(m_viewW, m_viewH);
        // Without blending, the copy overwrites the old window pixels whatever alpha the canvas
        // holds.
        if (SDL_Surface* canvas = m_surface->sdlSurface()) SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
        m_needsShow = true;
    }
    SDL_Surface* canvas = m_surface->sdlSurface();
    if (!canvas) return false;
    // Only the rectangles that changed are drawn, copied to the window and shown; the rest keeps its picture.
    const auto& changed = renderer.RenderScreenChanges(*m_surface, {0, 0, 0, 1});
    if (m_needsShow) {
        m_needsShow = false;
        // Blackens the bars too, which the canvas copy does not reach.
        SDL_FillRect(m_windowSurface, nullptr, SDL_MapRGB(m_windowSurface->format, 0, 0, 0));
        SDL_Rect dst{m_viewX, m_viewY, m_viewW, m_viewH};
        SDL_BlitSurface(canvas, nullptr, m_windowSurface, &dst);
        SDL_UpdateWindowSurface(m_window);
        return true;
    }
    if (changed.empty()) return false;
    std::vector<SDL_Rect> shown;
    shown.reserve(changed.size());
    for (const PixelRect& r : changed) {
        SDL_Rect src{r.x, r.y, r.width, r.height};
        // Canvas positions shift by the viewport's corner: with it at (131, 0), a change at (10,
        // 20) lands at (141, 20).
        SDL_Rect dst{m_viewX + r.x, m_viewY + r.y, r.width, r.height};
        SDL_BlitSurface(canvas, &src, m_windowSurface, &dst);
        // SDL_BlitSurface writes the clipped rectangle back into dst, so what is shown is the area
        // really copied.
        shown.push_back(dst);
    }
    // Both ways send pixels already copied to m_windowSurface; SDL's own update takes over when
    // Show returns false.
    if (!m_xPresenter.Show(m_windowSurface, shown.data(), static_cast<int>(shown.size())))
        SDL_UpdateWindowSurfaceRects(m_window, shown.data(), static_cast<int>(shown.size()));
    return true;
}

}  // namespace engine
