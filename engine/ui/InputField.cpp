/*
 * Edits a string from the frame's input events while the field has focus, and mirrors it to a
 * label and a placeholder. Typing, deleting and SetText all go through Set, which applies the
 * limit and drops unchanged values. Focus follows selection: OnSelect activates, OnUpdateSelected
 * reads events, and OnDeselect or disabling deactivates.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code points:
// a two-byte letter counts once.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first `limit` code points of `s`.
std::string CutToCodePoints(const std::string& s, size_t limit) {
    // The cut falls on the lead byte after the last kept code point, so that one keeps all its
    // bytes.
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == limit) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

// Drops continuation bytes from the end until the lead byte is gone too; an empty string stays
// empty.
void EraseLastCodePoint(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

// A copy takes the text but starts unfocused and without listeners, since those members keep their
// defaults.
InputField::InputField(const InputField& other)
    : ComponentOf(other),
      characterLimit(other.characterLimit),
      textComponentPath(other.textComponentPath),
      placeholderPath(other.placeholderPath),
      m_text(other.m_text) {
    CopyReference(other, other.textComponent, textComponent, textComponentPath);
    CopyReference(other, other.placeholder, placeholder, placeholderPath);
}

void InputField::OnCreated() {
    Selectable::OnCreated();
    if (!textComponentPath.empty())
        if (auto o = ResolveObjectPath(sceneObject(), textComponentPath)) textComponent = o->GetComponent<Text>();
    if (!placeholderPath.empty())
        if (auto o = ResolveObjectPath(sceneObject(), placeholderPath)) placeholder = o->GetComponent<Graphic>();
    UpdateLabel();
}

void InputField::OnDisabled() {
    Selectable::OnDisabled();
    if (m_focused) DeactivateInputField();
}

void InputField::Set(const std::string& value, bool sendCallback) {
    std::string v = characterLimit > 0 ? CutToCodePoints(value, static_cast<size_t>(characterLimit)) : value;
    // Compared after the cut: with a limit of 3, setting "abcd" over "abc" raises nothing.
    if (v == m_text) return;
    m_text = std::move(v);
    UpdateLabel();
    if (sendCallback) onValueChanged.Raise(m_text);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) t->text = m_text;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(m_text.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    m_focused = true;
    if (Engine* e = engine())
        if (EventSystem* es = EventSystemOf(*e)) es->SetSelectedGameObject(sceneObject());
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so a listener that deactivates or deselects the field does not
    // raise onEndEdit a second time.
    m_focused = false;
    onEndEdit.Raise(m_text);
}

void InputField::OnSelect(PointerEventData* eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData* eventData) {
    Selectable::OnDeselect(eventData);
    DeactivateInputField();
}

void InputField::OnUpdateSelected() {
    Engine* e = engine();
    if (!m_focused || !e) return;
    for (const auto& ev : e->input().frameEvents()) {
        // Return or a listener can end the edit midway; the rest of the frame's events must then
        // not be typed.
        if (!m_focused) break;
        if (ev.type == InputEventType::Text) {
            std::string add = ev.text;
            if (characterLimit > 0) {
                size_t have = CodePoints(m_text);
                // Tested before subtracting because size_t would wrap below zero. A full field
                // gets room 0, so the added text becomes empty.
                size_t room =
                    have >= static_cast<size_t>(characterLimit) ? 0 : static_cast<size_t>(characterLimit) - have;
                add = CutToCodePoints(add, room);
            }
            if (!add.empty()) SetText(m_text + add);
        } else if (ev.type == InputEventType::KeyDown && ev.key == Key::Backspace) {
            if (m_text.empty()) continue;
            std::string t = m_text;
            EraseLastCodePoint(t);
            SetText(t);
        } else if (ev.type == InputEventType::KeyDown && ev.key == Key::Return) {
            DeactivateInputField();
        }
    }
}

}  // namespace engine::ui
