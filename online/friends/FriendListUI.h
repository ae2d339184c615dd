#pragma once

#include <vector>

#include "app/ui/BaseUI.h"
#include "online_sdk/state/Social.h"

// The friends screen: one row per friend with the head-to-head score, level, picture, online state and a play
// button; a hint when there are no friends. The rows are rebuilt on every filling and destroyed when it hides.
class FriendListUI : public BaseUI {
public:
    static constexpr const char* kTemplateName = "FriendListUI";
    static constexpr float kRowHeight = 170;

    engine::ObjectRef backBtn, friendContent, inviteFriendBtn, meImage, tipImage, scoreTitle;
    std::vector<pvpsdk::SocialFriend> friendList;

    void OnCreated() override;
    void OnShowEffectComplete() override;
    void Hide() override;
    void AdaptResolution() override;
    void ClearData();
    void SetData(const std::vector<pvpsdk::SocialFriend>& list);
    // Stacks the rows from the top of the content.
    void Layout();
    void BackBtnOnclick() override;
    void InviteFriendBtnOnclick();
};
