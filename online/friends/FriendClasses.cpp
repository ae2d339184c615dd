/*
 * Ties the friend-match controller, both screens and the row item to ClassRegistry by string;
 * "FriendListUI" must stay equal to the name that the screen's own code passes to UIManager::Hide.
 */
#include "online/friends/FriendClasses.h"

#include "app/ui/ClassRegistry.h"
#include "online/friends/FriendAutoBattleManager.h"
#include "online/friends/FriendItem.h"
#include "online/friends/FriendListUI.h"
#include "online/friends/FriendSelectDifficultyUI.h"

void RegisterFriendClasses() {
    ClassRegistry::RegisterManager<FriendAutoBattleManager>("FriendAutoBattleManager");
    ClassRegistry::RegisterUI<FriendListUI>("FriendListUI");
    ClassRegistry::RegisterItem<FriendItem>("FriendItem");
    ClassRegistry::RegisterUI<FriendSelectDifficultyUI>("FriendSelectDifficultyUI");
}
