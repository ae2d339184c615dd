/*
 * Registers GameResultUI under the same string its kTemplateName constant holds.
 */
#include "online/result/OnlineResultClasses.h"

#include "app/ui/ClassRegistry.h"
#include "online/result/GameResultUI.h"

void RegisterOnlineResultClasses() { ClassRegistry::RegisterUI<GameResultUI>("GameResultUI"); }
