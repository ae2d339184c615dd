#pragma once

struct SDL_Window;

namespace engine {

// Whether the X server has sent a window anything not yet read, found without reading it. Pumping SDL's events
// reads the X connection with several system calls even when nothing came, which a still window does a hundred
// times a second for nothing. Knows nothing on other video drivers (`watching()` false).
class XEventWatch {
public:
    explicit XEventWatch(SDL_Window* window);
    bool watching() const { return m_display != nullptr; }
    // Events read and queued by the X library, or data waiting on the connection (or the connection failed, which
    // the pump reports).
    bool Pending() const;

private:
    void* m_display = nullptr;
    int m_connection = -1;
};

}  // namespace engine
