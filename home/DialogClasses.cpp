/*
 * Registers the dialogs and the avatar and country list items under their names, and gives the
 * scroll menu its handler for entries that are not available yet. The registered names are
 * strings, so each must match the name by which the class is asked for.
 */
#include "home/DialogClasses.h"

#include "app/ClassRegistry.h"
#include "app/UIManager.h"
#include "app/widgets/ScrollMenuControl.h"
#include "home/AvatarItem.h"
#include "home/CountryItem.h"
#include "home/CountryUI.h"
#include "home/FullScreenCircleUI.h"
#include "home/InformationUI.h"
#include "home/OpenLockUI.h"
#include "home/PauseUI.h"
#include "home/PopupGiftUI.h"
#include "home/PopupTimeOutUI.h"
#include "home/PopupsUI.h"
#include "home/RateUI.h"
#include "home/SettingUI.h"

void RegisterDialogClasses() {
    ClassRegistry::RegisterUI<PopupsUI>("PopupsUI");
    ClassRegistry::RegisterItem<AvatarItem>("AvatarItem");
    ClassRegistry::RegisterUI<PopupTimeOutUI>("PopupTimeOutUI");
    ClassRegistry::RegisterUI<PopupGiftUI>("PopupGiftUI");
    ClassRegistry::RegisterUI<RateUI>("RateUI");
    ClassRegistry::RegisterUI<FullScreenCircleUI>("FullScreenCircleUI");
    ClassRegistry::RegisterUI<SettingUI>("SettingUI");
    ClassRegistry::RegisterUI<InformationUI>("InformationUI");
    ClassRegistry::RegisterUI<CountryUI>("CountryUI");
    ClassRegistry::RegisterItem<CountryItem>("CountryItem");
    ClassRegistry::RegisterUI<PauseUI>("PauseUI");
    ClassRegistry::RegisterUI<OpenLockUI>("OpenLockUI");
    // The handler is a static member, so this one assignment serves every menu. If the dialog
    // cannot be shown, nothing is refreshed.
    ScrollMenuControl::openComingSoon = [] {
        if (auto dialog = UIManager::Show<PopupsUI>(UIEffect::RightIn)) dialog->Refresh(PopupsType::COMING_SOON, "");
    };
}
