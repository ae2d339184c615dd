/*
 * Shows a growing prefix of a stored text. OnStarted moves the text into words and blanks the
 * label; OnTick turns elapsed time into a letter count until OnFinish restores the full text and
 * raises the event.
 */
#include "app/widgets/TypewriterEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once.
size_t CodePointCount(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The first `count` code points of s (all of s when it has fewer).
std::string FirstCodePoints(const std::string& s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            // Cuts just before the first byte of the next letter, so no multi-byte letter is
            // split.
            if (seen == count) return s.substr(0, i);
            ++seen;
        }
    }
    return s;
}

}  // namespace

void TypewriterEffect::OnStarted() {
    mText = sceneObject()->GetComponent<engine::ui::Text>();
    charsPerSecond = std::max(charsPerSecond, 1);
    timer = 0;
    isActive = true;
    if (auto text = mText.Get()) {
        words = text->text;
        text->text.clear();
    }
}

void TypewriterEffect::ReloadText() {
    if (auto text = mText.Get()) words = text->text;
}

void TypewriterEffect::OnStart() {
    ReloadText();
    isActive = true;
}

void TypewriterEffect::OnTick() {
    if (!isActive) return;
    auto text = mText.Get();
    if (!text) return;
    // At 10 letters a second, a timer of 0.35 gives 3 letters.
    auto shown = static_cast<size_t>(std::floor(static_cast<double>(charsPerSecond) * timer));
    // The count must exceed the length, so the whole text is shown before the event: three letters
    // at 10 a second finish once the timer reaches 0.4.
    if (shown > CodePointCount(words)) {
        OnFinish();
        return;
    }
    text->text = FirstCodePoints(words, shown);
    timer += engine::Time::deltaTime();
}

void TypewriterEffect::OnFinish() {
    timer = 0;
    isActive = false;
    if (auto text = mText.Get()) text->text = words;
    myEvent.Raise();
}
