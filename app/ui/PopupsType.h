#pragma once

#include <string>

// The kinds of the generic dialog; the kind alone fixes its layout, texts and button labels.
enum class PopupsType {
    LEAVE_BATTLE = 0,
    OPPONENT_LEFT = 1,
    OPPONENT_LOST = 2,
    FRIEND_LEFT = 3,
    FRIEND_LOST = 4,
    CHALLENGE_BATTLE = 5,
    OPPONENT_NORESPONSE = 6,
    COMING_SOON = 7,
    FRIEND_NORESPONSE = 8,
    OPPONENT_DELINED = 9,
    FRIEND_DELINED = 10,
    WAITING_BATTLE = 11,
    REMATCH_BATTLE = 12,
    NO_INTERNET = 13,
    LOGIN_FALSE = 14,
    GO_COINSHOP = 15,
    SAVE_GUEST_DATA = 16,
    WAITING_BATTLE_OPPONENT = 17,
    OPPONENT_LEFT_GAMERESULTUI = 18,
    FB_TO_LOCAL = 19,
    LOCAL_TO_FB = 20,
    COMPLETE_LEVEL = 21,
};

// "PopupsUI": the generic dialog.
class PopupsDialog {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "PopupsUI";
    virtual ~PopupsDialog() = default;
    virtual void Refresh(PopupsType kind, const std::string& text) = 0;
};
