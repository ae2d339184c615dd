#pragma once

#include "app/ui/BaseItem.h"
#include "engine/ui/Sprite.h"
#include "online_sdk/state/Leaderboard.h"

// One row of the leaderboard: picture, level, flag, rank (a badge for the first three), name and cups.
class LeaderBoardsItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "LeaderBoardsItem";
    engine::ObjectRef avatarIn, itemMaskBlue, levelText, countryIn, numberText, bestImage, nameText, cupText,
        itemBgBlue;

    void OnCreated() override;
    // Fills the row, also a row that showed another player before: it starts from the row as it was made.
    // Names are shown as plain text; picture and flag names the service sends are used only when they are plain
    // names, and a picture that does not exist leaves the row's first one in place.
    void SetData(const pvpsdk::LeaderboardMemberinfo& info);
    // The player's own row: a blue background and frame, white name and rank.
    void ShowBlue(bool blue);

private:
    // The row as it was made, for a row filled again.
    engine::ui::SpritePtr m_avatar, m_flag, m_badge;
    bool m_numberShown = true, m_badgeShown = false;
    bool m_avatarFromAddress = false;  // a download may still be on its way to the picture
};
