#pragma once

// The friend battle as the home reaches it.

// "FriendAutoBattleManager": the friend-battle controller; it requests the friend list and opens the friends
// screen when the list arrives.
class FriendBattleController {
public:
    virtual ~FriendBattleController() = default;
    virtual void OpenFriendListUI() = 0;
};
