#pragma once

#include <any>

#include "app/data/GamePlayer.h"
#include "app/ui/BaseUI.h"
#include "engine/routine/Routine.h"
#include "shop/ShopNeighbours.h"

class AvatarItem;

// The profile: the badge with the name, cups and best cups, the flag, the level with its experience bar, games,
// wins, losses, the win rate and two pie sectors. The picture opens the avatar shop, the flag the country list.
class InformationUI : public BaseUI, public ProfileScreen {
public:
    static constexpr const char* kTemplateName = "InformationUI";
    engine::ObjectRef topBg, intermediateBg, bottomBg, backBtn, avatarPos, cupText, countryImage, expLine, expText,
        levelText, highestCupText, totalText, wonText, lostText, wonImage, lostImage, winRateText, fbLogin, fbLogOut,
        shareBtn;
    engine::Ref<AvatarItem> aItem;

    // The win rate as shown: "--" without games, else the whole percent of wins (in 32-bit floats) and "%".
    static std::string WinRateText(int winCount, int totalNumber);

    void OnCreated() override;
    void Active() override;
    // The coin store and the shop hand the player record here after a purchase.
    void Refresh(const std::any& data) override;
    // Draws a copy of `player`, which the badge keeps.
    void RefashUI(const GamePlayer& player) override;
    void RefreshCountry();

    void BackBtnOnlick() override;
    void ShareBtnOnlick();
    void FbLoginBtnOnlick();
    void FbLogoutBtnOnlick();
    void OnAvatarOnlick();
    void CountryImageOnlick();

private:
    void PutFlag(const std::string& country);
    // A pie fills from 0 to its share of the games; a later redraw ends the pies of the one before.
    engine::Routine PieRoutine(engine::ObjectRef self, engine::ObjectRef pie, float target, float total, unsigned draw);
    unsigned m_draws = 0;
    GamePlayer m_shown;
};
