/*
 * Ties each dialog and item class to the name it is looked up by, and gives the page bar its
 * "coming soon" action. The strings must stay equal to the names used elsewhere, such as the one
 * CountryUI passes to UIManager::Hide.
 */
#include "home/dialogs/DialogClasses.h"

#include "app/items/AvatarItem.h"
#include "app/ui/ClassRegistry.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "app/widgets/ScrollMenuControl.h"
#include "home/dialogs/CountryItem.h"
#include "home/dialogs/CountryUI.h"
#include "home/dialogs/FullScreenCircleUI.h"
#include "home/dialogs/InformationUI.h"
#include "home/dialogs/OpenLockUI.h"
#include "home/dialogs/PauseUI.h"
#include "home/dialogs/PopupTimeOutUI.h"
#include "home/dialogs/RateUI.h"
#include "home/dialogs/SettingUI.h"

void RegisterDialogClasses() {
    ClassRegistry::RegisterUI<PopupsUI>("PopupsUI");
    ClassRegistry::RegisterItem<AvatarItem>("AvatarItem");
    ClassRegistry::RegisterUI<PopupTimeOutUI>("PopupTimeOutUI");
    ClassRegistry::RegisterUI<RateUI>("RateUI");
    ClassRegistry::RegisterUI<FullScreenCircleUI>("FullScreenCircleUI");
    ClassRegistry::RegisterUI<SettingUI>("SettingUI");
    ClassRegistry::RegisterUI<InformationUI>("InformationUI");
    ClassRegistry::RegisterUI<CountryUI>("CountryUI");
    ClassRegistry::RegisterItem<CountryItem>("CountryItem");
    ClassRegistry::RegisterUI<PauseUI>("PauseUI");
    ClassRegistry::RegisterUI<OpenLockUI>("OpenLockUI");
    // The hook is a function slot returned by reference, so this assignment replaces its earlier
    // content. The lambda captures nothing and asks for the dialog on each call, so no stale
    // pointer can be kept; if none can be shown, nothing happens.
    ScrollMenuControl::openComingSoon() = [] {
        if (auto dialog = UIManager::Show<PopupsUI>(UIEffect::RightIn)) dialog->Refresh(PopupsType::COMING_SOON, "");
    };
}
