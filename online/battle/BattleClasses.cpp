/*
 * Ties each class name to the type the registry holds for it; the names in
 * BaseEmojiItem::kTemplates share one bubble class.
 */
#include "online/battle/BattleClasses.h"

#include "app/ui/ClassRegistry.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "shop/BaseEmojiItem.h"
#include "shop/EmojiListUI.h"

void RegisterBattleClasses() {
    ClassRegistry::RegisterUI<AutoNetWorkBattleUI>("AutoNetWorkBattleUI");
    ClassRegistry::RegisterUI<EmojiListUI>("EmojiListUI");
    for (const char* name : BaseEmojiItem::kTemplates) ClassRegistry::RegisterItem<BaseEmojiItem>(name);
}
