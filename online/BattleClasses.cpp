/*
 * Binds names to classes in the registry; each name in kTemplates maps to the same class,
 * BaseEmojiItem.
 */
#include "online/BattleClasses.h"

#include "app/ClassRegistry.h"
#include "online/AutoNetWorkBattleUI.h"
#include "shop/BaseEmojiItem.h"
#include "shop/EmojiListUI.h"

void RegisterBattleClasses() {
    ClassRegistry::RegisterUI<AutoNetWorkBattleUI>("AutoNetWorkBattleUI");
    ClassRegistry::RegisterUI<EmojiListUI>("EmojiListUI");
    for (const char* name : BaseEmojiItem::kTemplates) ClassRegistry::RegisterItem<BaseEmojiItem>(name);
}
