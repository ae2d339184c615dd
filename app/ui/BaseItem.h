#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/ui/UIElement.h"
#include "app/ui/UITypes.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// Base of list and board items. UIManager.CreateItem makes a new one on every call; the screen that made it
// destroys it. An item ends when its object is destroyed: from then on every Ref to it reads as null, while its
// memory stays until the frame's end, like a component's.
class BaseItem : public UIElement {
public:
    std::string uiPath;
    GUIType guiTyop = GUIType::Canvui;
    // The element's scene object under a second name (it carries the transform).
    engine::ObjectRef transform;
    bool isAsyncUI = false;
    bool isAwaked = false;
    float gameWidth = 1080;

    virtual void OnCreated();
    virtual void OnStarted() {}
    virtual void Refresh(const std::any& data) {}
    virtual void Active();
    virtual void Hide();
    virtual void Destroy();
    virtual void AdaptResolution() {}

    bool isActive() const;
    void AnchorUISceneObject(engine::SceneObject* ui);

private:
    friend class ItemHolder;
};

// Keeps an item alive exactly as long as its scene object: UIManager.CreateItem attaches one, so the screen
// that destroys the object also ends the item. A copy of the object carries no item.
class ItemHolder : public engine::ComponentOf<ItemHolder> {
public:
    ItemHolder() = default;
    ItemHolder(const ItemHolder& other) : ComponentOf(other) {}

    static BaseItem* Attach(engine::SceneObject* object, std::unique_ptr<BaseItem> item);
    BaseItem* item() const { return m_item.get(); }
    // The item of class T the object carries; null when it carries none or another class.
    template <typename T>
    static T* ItemOf(const engine::SceneObject* object) {
        auto holder = object ? object->GetComponent<ItemHolder>() : nullptr;
        return holder ? dynamic_cast<T*>(holder->item()) : nullptr;
    }
    template <typename T>
    static T* ItemOf(const engine::ObjectRef& ref) {
        return ItemOf<T>(ref.Get());
    }
    // The object or this holder is destroyed: the item ends with it.
    void OnDestroyed() override;

private:
    std::unique_ptr<BaseItem> m_item;
};
