#pragma once

#include <string>

#include "app/ui/BaseItem.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

// One target word in the battle screen's word list; greyed and struck through once found.
class WordItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "WordItem";
    engine::Ref<engine::ui::Text> word;
    engine::Ref<engine::ui::Image> line;
    engine::Ref<engine::ui::Image> wordBg;
    engine::ObjectRef rush_light;
    int letterScore = 1;
    bool isDone = false;

    void OnCreated() override;
    void SetItemData(const std::string& text);
    // The base activation, then the strike line and the background hidden.
    void Active() override;
    // Font size for a list of `total` words, then the line, background, light and item sized to the text.
    void ChangeSizeByTotal(int total);
    void SetDone();
    bool IsDown() const { return isDone; }
    // A score above 1 turns the entry green 3.7 to 4 s later (the rush words of a two-player battle).
    void SetLetterScore(int score);
    // The entry's text rises into place from 50 below and fades in, starting 0.35 to 1 s from now (nothing in this
    // game starts it).
    void WordEffect();
};
