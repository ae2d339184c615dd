/*
 * Implements the shared life of an item: one-time setup, showing and hiding its scene object, and
 * the holder component that owns the item and ends it with that object.
 */
#include "app/ui/BaseItem.h"

#include "app/platform/GameTools.h"
#include "engine/core/Engine.h"

void BaseItem::OnCreated() {
    if (isAwaked) return;
    isAwaked = true;
    float screenWidth = static_cast<float>(engine::Screen::width());
    // Never below 1080: a 720-pixel screen gives 1080, a 1440-pixel one gives 1440.
    gameWidth = screenWidth > 1080 ? screenWidth : 1080;
}

void BaseItem::Active() {
    GameTools::ChangeColor(transform.Get(), false);
    if (auto obj = sceneObject.Get()) obj->SetActive(true);
}

void BaseItem::Hide() {
    if (auto obj = sceneObject.Get()) obj->SetActive(false);
}

void BaseItem::Destroy() {
    if (auto obj = sceneObject.Get()) engine::SceneObject::Destroy(obj);
}

bool BaseItem::isActive() const {
    auto obj = sceneObject.Get();
    return obj && obj->activeSelf();
}

void BaseItem::AnchorUISceneObject(engine::SceneObject* ui) {
    // Both references are set before the null check, so anchoring to null detaches the item.
    sceneObject = engine::ObjectRef(ui);
    transform = engine::ObjectRef(ui);
    if (!ui) return;
    ui->SetLocalPosition({0, 0, 0});
    ui->SetLocalScale({1, 1, 1});
}

BaseItem* ItemHolder::Attach(engine::SceneObject* object, std::unique_ptr<BaseItem> item) {
    // The item was passed by value, so it is destroyed here when there is no object to hold it.
    if (!object || !item) return nullptr;
    auto holder = object->AddComponent<ItemHolder>();
    holder->m_item = std::move(item);
    return holder->m_item.get();
}

void ItemHolder::OnDestroyed() {
    if (m_item) m_item->EndLife();
}
