// The desktop window's event pump and its showing of pictures, against a real X server (Xvfb in CI).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/RenderSurface.h"
#include "engine/sdl/DesktopWindow.h"
#include "engine/sdl/XEventWatch.h"
#include "engine/sdl/XPresenter.h"

// Last: the X headers (SDL's window-system header brings them too) define short macros, None and Bool among them,
// that other headers use as names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Waits, a bounded time, for `done`.
bool Eventually(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        SDL_Delay(1);
    }
    return true;
}

}  // namespace

// The window spares the pump while the X server sent nothing; whatever it sends must show as waiting, and stop
// showing once the pump has read it.
TEST(WindowEvents, WhatTheServerSendsShowsAsWaitingUntilItIsPumped) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("events", 0, 0, 64, 64, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    engine::XEventWatch watch(window);
    ASSERT_TRUE(watch.watching());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));

    // What the window's opening brought in is read first.
    EXPECT_TRUE(Eventually([&] {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return !watch.Pending();
    }));

    // Another client sends the window a message.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = info.info.x11.window;
    message.xclient.message_type = XInternAtom(other, "WS_TEST_MESSAGE", False);
    message.xclient.format = 32;
    ASSERT_NE(XSendEvent(other, info.info.x11.window, False, NoEventMask, &message), 0);
    XFlush(other);
    EXPECT_TRUE(Eventually([&] { return watch.Pending(); }));
    SDL_PumpEvents();
    EXPECT_FALSE(watch.Pending());
    XCloseDisplay(other);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Events SDL itself queues (a quit, say) are handed over at once, though the X server sent nothing.
TEST(WindowEvents, AnEventQueuedBySdlIsHandedOverAtOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
    engine::Engine engine;
    engine.SetScreenSize(100, 200);
    engine::DesktopWindow window;
    ASSERT_TRUE(window.Open("events", 100, 200));
    ASSERT_TRUE(Eventually([&] { return window.PumpEvents(engine); }));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(window.PumpEvents(engine));
}

// Changed rectangles put straight through the X connection show on the window, and only they.
TEST(WindowPresent, OnlyTheRectanglesShownReachTheWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (run under xvfb-run)";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("present", 0, 0, 64, 48, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
    {
        engine::XPresenter presenter(window);
        const SDL_Rect shown{4, 6, 10, 8}, kept{30, 20, 12, 12};
        const uint32_t red = SDL_MapRGB(surface->format, 255, 0, 0), green = SDL_MapRGB(surface->format, 0, 255, 0);
        SDL_FillRect(surface, &shown, red);
        SDL_FillRect(surface, &kept, green);  // changed in the surface, not shown
        ASSERT_TRUE(presenter.Show(surface, &shown, 1));

        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
        Display* display = info.info.x11.display;
        XSync(display, False);
        XImage* onScreen = XGetImage(display, info.info.x11.window, 0, 0, 64, 48, AllPlanes, ZPixmap);
        ASSERT_NE(onScreen, nullptr);
        auto at = [&](int x, int y) { return static_cast<uint32_t>(XGetPixel(onScreen, x, y)) & 0xFFFFFFu; };
        EXPECT_EQ(at(4, 6), red & 0xFFFFFFu);
        EXPECT_EQ(at(13, 13), red & 0xFFFFFFu);
        EXPECT_EQ(at(14, 13), 0u);  // just outside
        EXPECT_EQ(at(35, 25), 0u);  // the rectangle not shown keeps what the window had
        XDestroyImage(onScreen);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
