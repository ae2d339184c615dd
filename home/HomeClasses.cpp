/*
 * Registers the home's controller and its two screens under the names used to create and show
 * them.
 */
#include "home/HomeClasses.h"

#include "app/ui/ClassRegistry.h"
#include "home/AnnouncementUI.h"
#include "home/MainManager.h"
#include "home/MainUI_Second.h"

void RegisterHomeClasses() {
    ClassRegistry::RegisterManager<MainManager>("MainManager");
    ClassRegistry::RegisterUI<MainUI_Second>("MainUI_Second");
    ClassRegistry::RegisterUI<AnnouncementUI>("AnnouncementUI");
}
