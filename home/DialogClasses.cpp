#include "home/DialogClasses.h"

#include "app/ClassRegistry.h"
#include "app/UIManager.h"
#include "app/widgets/ScrollMenuControl.h"
#include "home/AvatarItem.h"
#include "home/PopupsUI.h"

void RegisterDialogClasses() {
    ClassRegistry::RegisterUI<PopupsUI>("PopupsUI");
    ClassRegistry::RegisterItem<AvatarItem>("AvatarItem");
    ScrollMenuControl::openComingSoon = [] {
        if (auto dialog = dynamic_cast<PopupsUI*>(UIManager::Show("PopupsUI", UIEffect::RightIn)))
            dialog->Refresh(PopupsType::COMING_SOON, "");
    };
}
