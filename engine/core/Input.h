#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key { Escape, Return, Backspace, Other };

enum class InputEventType { PointerDown, PointerMove, PointerUp, KeyDown, Text };

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position{};  // screen pixels, origin lower-left, y up
    Key key = Key::Other;
    std::string text;
};

// Per-frame input state, sampled from queued events at the start of each frame.
class Input {
public:
    void Queue(InputEvent event) { m_queue.push_back(std::move(event)); }

    bool GetMouseButtonDown() const { return m_down; }
    bool GetMouseButtonUp() const { return m_up; }
    bool GetMouseButton() const { return m_held; }
    Vec2 mousePosition() const { return m_position; }
    bool GetKeyDown(Key key) const;
    // Text typed this frame (for a focused input field).
    const std::string& inputString() const { return m_text; }
    // Every event of this frame, in order.
    const std::vector<InputEvent>& frameEvents() const { return m_frameEvents; }

    void Sample();

private:
    std::vector<InputEvent> m_queue;
    std::vector<InputEvent> m_frameEvents;
    std::vector<Key> m_keysDown;
    std::string m_text;
    Vec2 m_position{};
    bool m_down = false, m_up = false, m_held = false;
};

}  // namespace engine
