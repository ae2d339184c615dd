/*
 * Fills the name-to-factory tables at start: ClassRegistry gets the screens and items, and the
 * engine's ComponentRegistry gets the scene components. Later lookups go by these strings, so each
 * must match exactly the name a caller asks for. The widget classes are added by their own
 * function at the end.
 */
#include <memory>

#include "app/CacheResources.h"
#include "app/ClassRegistry.h"
#include "app/DisplayFrameRate.h"
#include "app/DontDestroyMe.h"
#include "app/EmptyItem.h"
#include "app/GameManager.h"
#include "app/LoadingUI.h"
#include "app/MusicManager.h"
#include "app/SplashManager.h"
#include "app/TimeManager.h"
#include "app/UIScenceAdapt.h"
#include "app/widgets/WidgetClasses.h"
#include "engine/resources/ComponentRegistry.h"

namespace {

// Scene components of the app take no template properties.
template <typename T>
void RegisterComponent(const std::string& typeName) {
    // The factory ignores the properties passed to it, so a component created by name starts with
    // its default member values.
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
