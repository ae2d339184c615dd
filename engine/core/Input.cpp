/*
 * Folds the input events queued since the last sample into one frame's state. The edge flags, keys
 * and text start afresh on each Sample, while the held flag and the pointer position carry over.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(Key key) const {
    return std::find(m_keysDown.begin(), m_keysDown.end(), key) != m_keysDown.end();
}

void Input::Sample() {
    m_down = m_up = false;
    m_keysDown.clear();
    m_text.clear();
    m_frameEvents = std::move(m_queue);
    m_queue.clear();
    for (auto& e : m_frameEvents) {
        switch (e.type) {
            // A press and release in one batch leave both edge flags set and held false, so a
            // quick tap still shows.
            case InputEventType::PointerDown:
                m_down = true;
                m_held = true;
                m_position = e.position;
                break;
            case InputEventType::PointerMove:
                m_position = e.position;
                break;
            case InputEventType::PointerUp:
                m_up = true;
                m_held = false;
                m_position = e.position;
                break;
            case InputEventType::KeyDown:
                m_keysDown.push_back(e.key);
                break;
            case InputEventType::Text:
                m_text += e.text;
                break;
        }
    }
}

}  // namespace engine
