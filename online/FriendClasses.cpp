/*
 * Ties four class-name strings to their types, each through the registry call for its kind: the
 * controller as a manager, the screens as UI, the row as an item.
 */
#include "online/FriendClasses.h"

#include "app/ClassRegistry.h"
#include "online/FriendAutoBattleManager.h"
#include "online/FriendItem.h"
#include "online/FriendListUI.h"
#include "online/FriendSelectDifficultyUI.h"

void RegisterFriendClasses() {
    ClassRegistry::RegisterManager<FriendAutoBattleManager>("FriendAutoBattleManager");
    ClassRegistry::RegisterUI<FriendListUI>("FriendListUI");
    ClassRegistry::RegisterItem<FriendItem>("FriendItem");
    ClassRegistry::RegisterUI<FriendSelectDifficultyUI>("FriendSelectDifficultyUI");
}
