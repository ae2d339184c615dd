/*
 * Binds text names to the app's own classes, so that code holding only a name can get an object of
 * the right type. The screen and the item go to ClassRegistry, the components to ComponentRegistry
 * through one helper, and the widgets follow through their own function. Nothing is built here:
 * the helper stores a maker that runs later.
 */
#include <memory>

#include "app/GameManager.h"
#include "app/SplashManager.h"
#include "app/services/CacheResources.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/ClassRegistry.h"
#include "app/ui/DisplayFrameRate.h"
#include "app/ui/DontDestroyMe.h"
#include "app/ui/EmptyItem.h"
#include "app/ui/LoadingUI.h"
#include "app/ui/UIScenceAdapt.h"
#include "app/widgets/WidgetClasses.h"
#include "engine/resources/ComponentRegistry.h"

namespace {

// Scene components of the app take no template properties.
template <typename T>
void RegisterComponent(const std::string& typeName) {
    // The maker ignores its JSON argument, so T must be default-constructible.
    engine::ComponentRegistry::Instance().Register(
        typeName, [](const engine::ComponentRegistry::Json&) { return std::make_unique<T>(); });
}

}  // namespace

void RegisterAppClasses() {
    ClassRegistry::RegisterUI<LoadingUI>("LoadingUI");
    ClassRegistry::RegisterItem<EmptyItem>("EmptyItem");

    RegisterComponent<GameManager>("GameManager");
    RegisterComponent<TimeManager>("TimeManager");
    RegisterComponent<MusicManager>("MusicManager");
    RegisterComponent<CacheResources>("CacheResources");
    RegisterComponent<SplashManager>("SplashManager");
    RegisterComponent<DisplayFrameRate>("DisplayFrameRate");
    RegisterComponent<UIScenceAdapt>("UIScenceAdapt");
    RegisterComponent<DontDestroyMe>("DontDestroyMe");
    RegisterWidgetClasses();
}
