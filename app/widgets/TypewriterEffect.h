#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

// Reveals the text of its object letter by letter (UTF-8 code points) at charsPerSecond, then raises myEvent
// once the whole text stands.
class TypewriterEffect : public engine::ComponentOf<TypewriterEffect> {
public:
    std::string TypeName() const override { return "TypewriterEffect"; }

    engine::Event<> myEvent;
    int32_t charsPerSecond = 10;
    bool isActive = false;
    float timer = 0;
    std::string words;
    engine::Ref<engine::ui::Text> mText;

    // Takes the text's current text as the text to reveal.
    void ReloadText();
    // Reloads the text and reveals it again from the current timer.
    void OnStart();

    void OnStarted() override;
    void OnTick() override;

private:
    void OnFinish();
};
