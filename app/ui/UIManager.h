#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/BaseManager.h"
#include "app/ui/UITypes.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/SceneObject.h"

class BaseUI;
class BaseItem;
class BaseManager;

// Opens, hides and finds screens, items and controllers by class name. One live screen and one live controller
// per name for the engine's run (they end with it); a new item on every CreateItem. Screens hang under four layer roots
// of scene "Main"
// ("NormalRoot", "FixedRoot", "PopupRoot", "ShareRoot"), found by name when first needed.
class UIManager {
public:
    static BaseUI* Show(const std::string& name, UIEffect effectType = UIEffect::Nothing,
                        engine::SceneObject* parent = nullptr);
    // Puts up "LoadingUI", makes the screen under `parent`, moves it to its layer root and parks it two screen
    // widths to the left for the caller to slide in; no effect is played. The flag is not used.
    static BaseUI* Show(const std::string& name, bool waitingForComplete, engine::SceneObject* parent);
    static void Hide(const std::string& name, UIEffect effectType);
    static void HideAll();
    static BaseItem* CreateItem(const std::string& name, engine::SceneObject* parent, const std::any& data);
    // Wraps `targetGo` instead of a new copy when it is given; never calls Refresh.
    static BaseItem* CreateItem(const std::string& name, engine::SceneObject* parent, engine::SceneObject* targetGo);
    static BaseManager* CreateManager(const std::string& name, const std::any& data = {});
    static BaseUI* GetUIInstance(const std::string& name);
    // The screen class T (or a face of one) by its template name, `T::kTemplateName`: the name stays the
    // contract with the templates and the cast is written here once. Null when there is no such screen.
    template <typename T>
    static T* Show(UIEffect effectType = UIEffect::Nothing, engine::SceneObject* parent = nullptr) {
        return dynamic_cast<T*>(Show(std::string(T::kTemplateName), effectType, parent));
    }
    template <typename T>
    static T* Get() {
        return Get<T>(std::string(T::kTemplateName));
    }
    // The live screen of a name given as data, as a T; null when there is none or it is no T.
    template <typename T>
    static T* Get(const std::string& name) {
        return dynamic_cast<T*>(GetUIInstance(name));
    }
    // A new item of class T from its template, `T::kTemplateName`, as CreateItem makes one; null when the class
    // registered under that name is not a T.
    template <typename T>
    static T* CreateItem(engine::SceneObject* parent, const std::any& data = {}) {
        return CreateItem<T>(std::string(T::kTemplateName), parent, data);
    }
    // The same from a template named as data (a class with several templates).
    template <typename T>
    static T* CreateItem(const std::string& name, engine::SceneObject* parent, const std::any& data = {}) {
        return dynamic_cast<T*>(CreateItem(name, parent, data));
    }
    // The live controller registered under `name`, as a T (a class or a face of one); null when there is none or
    // it is no T. It never makes one.
    template <typename T>
    static T* FindManager(const std::string& name) {
        auto found = allManagers().Find(name);
        return found && *found ? dynamic_cast<T*>(found->get()) : nullptr;
    }
    // CreateManager's controller as a T; null when it could not be made or is no T.
    template <typename T>
    static T* CreateManager(const std::string& name, const std::any& data = {}) {
        return dynamic_cast<T*>(CreateManager(name, data));
    }
    // The name of the last child of "NormalRoot" whose own flag is on; empty when there is none.
    static std::string GetCurrentShowUI();
    // A tall, notched screen: height / width above 2.15, compared as 32-bit floats.
    static bool IsBangs();
    static bool IsBangs(int screenWidth, int screenHeight);
    // On a notched phone, a layer spread over the whole screen that takes taps (a dim backdrop that closes its
    // dialog) stops 80 units short of the top, where the camera and the status bar are; a picture like its own
    // fills that band, so it still looks whole, and takes no taps.
    static void KeepTapsOutOfTheNotch(engine::SceneObject* layer);
    static void AddEffectToUI(BaseUI* ui, UIEffect effectType);
    static engine::SceneObject* InstantiatePrefab(const std::string& prefabName, engine::SceneObject* parent);

    static void HidePreviousUI();
    static void ShowPreviousUI();
    static void Destroy(const std::string& name);
    static void DestroyAll();
    static bool CheckIfNeedBack(BaseUI* ui);
    static const std::vector<BaseUI*>& currentPageNodes();

    // The layer root of a screen type (null for None or when scene "Main" is not there).
    static engine::SceneObject* LayerRoot(UIType type);

    // Registries, read by other parts of the game. A null template is one known to be missing.
    static engine::OrderedMap<std::string, std::unique_ptr<BaseUI>>& allUIDatas();
    static engine::OrderedMap<std::string, std::unique_ptr<BaseManager>>& allManagers();
    static engine::OrderedMap<std::string, engine::ObjectRef>& allPrefabs();

private:
    static void PopNode(BaseUI* ui);
    // Ends a show or hide effect still running on the screen: a killed hide does not hide; a killed show
    // completes at once, so the loading overlay it would have taken away goes.
    static void KillEffects(BaseUI* ui);
    static void HideLoadingAfterFailure();
    // The live screen of that name, or a new one bound to a copy of its template under copyParent (null on failure).
    static BaseUI* FindOrCreateScreen(const std::string& name, engine::SceneObject* copyParent);
    // The bring-up of every screen show: stop running effects, anchor, first-show hooks (OnCreated,
    // AdaptResolution), OnStarted, Active, page stack.
    static void Present(BaseUI* ui, engine::SceneObject* anchorParent);
    // The bring-up of every item: a new instance of the class on `targetGo` (or a copy of its template under
    // `parent`), anchor, OnCreated, AdaptResolution, OnStarted, Refresh when there is data, Active; its object owns it.
    static BaseItem* BringUpItem(const std::string& name, engine::SceneObject* parent, engine::SceneObject* targetGo,
                                 const std::any* data);
};
