#pragma once

#include <string>

#include "app/data/GamePlayer.h"
#include "results/BaseShareUI.h"

class AvatarItem;

// The profile card: badge with the name, cups, best cups, flag, experience bar, level and the game counts.
class ShareInformationUI : public BaseShareUI {
public:
    static constexpr const char* kTemplateName = "ShareInformationUI";
    static constexpr float kReadHeight = 1920;
    engine::ObjectRef avatarPos, cupText, country, expBar, expText, levelText, bestCupText, totalText, wonText,
        lostText, wonSector, lostSector, wonRateText;
    engine::Ref<AvatarItem> avatar;

    // The win rate as the profile writes it: the whole percent of wins in 32-bit floats, "--" without games.
    static std::string WinRateText(int wins, int games);

    void OnCreated() override;
    void RefreshUI(GamePlayer& player);

private:
    GamePlayer m_player;
};
