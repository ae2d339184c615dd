#pragma once

#include "app/ui/BaseItem.h"

namespace engine::ui {
class Text;
}

// The floating "+score" of the two-player rush: it pops, rises and fades, then destroys itself.
class AddScoreBubbleItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "AddScoreBubbleItem";
    engine::Ref<engine::ui::Text> scoreText;

    void OnCreated() override;
    // Pink for player 1 (the opponent), blue otherwise.
    void ShowAddScoreEffect(int score, int player);
};
