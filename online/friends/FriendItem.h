#pragma once

#include <cstdint>
#include <vector>

#include "app/GameManager.h"
#include "app/ui/BaseItem.h"
#include "online_sdk/state/Social.h"

// One row of the friends screen: picture, name, level, head-to-head score, online state and the challenge button.
class FriendItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "FriendItem";
    engine::ObjectRef avatarInImage, nameText, levelText, scoreText, playBtn, levelBg, offLine;
    uint64_t playerId = 0;
    std::vector<GameManager::FunctionBaseItem> onPlayerBtnOnlick;

    void OnCreated() override;
    // Fills the row from the friend and the head-to-head record held for it.
    using BaseItem::Refresh;
    void Refresh(const pvpsdk::SocialFriend& friendInfo);
    void PlayBtnOnlick();
};
