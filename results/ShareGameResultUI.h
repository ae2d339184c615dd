#pragma once

#include "app/data/GamePlayer.h"
#include "results/BaseShareUI.h"
#include "results/ShareGameresultInfo.h"

// The online match result card: both badges, the result artwork, the score line and the player-left mark.
class ShareGameResultUI : public BaseShareUI {
public:
    static constexpr const char* kTemplateName = "ShareGameResultUI";
    static constexpr float kReadHeight = 1519;
    engine::ObjectRef avatarPos0, avatarPos1, vsText, playerLeft, winView, drawView, loseView;

    void OnCreated() override;
    // Destroys the badges and hides the artwork and the mark, at the end of every hide.
    void InitUIStatus() override;
    void RefreshUI(const ShareGameresultInfo& info);

private:
    // The badges draw these copies, which live as long as the card.
    GamePlayer m_player1, m_player2;
};
