#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A one-line text entry. A press selects and focuses it; while focused, the frame's text events are typed
// into it (up to characterLimit code points, 0 for no limit), Backspace deletes the last code point and
// Return ends the edit. onValueChanged follows every change of the text; onEndEdit the loss of focus.
class InputField : public ComponentOf<InputField, Selectable>, public IUpdateSelectedHandler {
public:
    InputField() = default;
    InputField(const InputField& other);

    std::string TypeName() const override { return "InputField"; }

    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    std::string textComponentPath, placeholderPath;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
    void Clear() { SetText(""); }
    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnCreated() override;
    void OnDisabled() override;
    void OnSelect(PointerEventData* eventData) override;
    void OnDeselect(PointerEventData* eventData) override;
    void OnUpdateSelected() override;

private:
    void Set(const std::string& value, bool sendCallback);
    void UpdateLabel();

    std::string m_text;
    bool m_focused = false;
};

}  // namespace engine::ui
