#pragma once

// Registers the friend-match classes: the controller "FriendAutoBattleManager", the friends screen, its rows and
// the difficulty picker.
void RegisterFriendClasses();
