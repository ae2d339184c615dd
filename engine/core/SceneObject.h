#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TransformCacheScope.h"

namespace engine {

class Engine;
class Scene;
class RectTransform;

// A node of the scene tree: name, own active flag, parent, ordered children, components and a transform.
// A parent owns its children; an object owns its components.
class SceneObject {
public:
    explicit SceneObject(std::string name = "GameObject");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    // Creates an object under `parent` (or at the root of the live engine's active scene when null).
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // Copies `original` with its subtree and components under `parent` (scene root when null).
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                                    bool keepWorldPosition = false);
    // Takes the object out at once (inactive, unfindable, out of its parent's children); freed at frame end.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);
    // Active object of that name anywhere in the live engine's loaded scenes, or null.
    static SceneObject* FindActive(std::string_view name);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return m_destroyed; }

    SceneObject* parent() const { return m_parent; }
    // Moves this object under `parent` (null: the scene root), last among its siblings.
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    size_t childCount() const { return m_children.size(); }
    SceneObject* GetChild(size_t index) const;
    SceneObject* LastChild() const { return m_children.empty() ? nullptr : m_children.back().get(); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return m_children; }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name or "a/b/c" path, inactive ones included.
    SceneObject* Find(std::string_view path) const;
    // Every descendant (not this) in depth-first pre-order.
    void ForEachDescendant(const std::function<void(SceneObject&)>& fn) const;
    bool IsChildOf(const SceneObject* ancestor) const;
    // First descendant of that name, depth-first, inactive ones included.
    SceneObject* FindDeep(std::string_view name) const;
    // Destroys every direct child whose name contains `part`.
    void DestroyChildrenWithNamePart(std::string_view part);
    Scene* scene() const { return m_scene; }
    // The engine of the scene this object is in; null for an object outside every scene.
    Engine* engine() const;

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    template <typename T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (!c->IsDestroyed())
                if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->IsDestroyed())
                if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (auto o = this; o; o = o->m_parent)
            if (auto p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = true) const {
        std::vector<T*> out;
        CollectComponents<T>(*this, includeInactive, out);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Transform. For an object with a RectTransform, the local position is the anchor point plus the
    // anchored position; setting it moves the anchored position. A move marks the layout dirty only where a layout
    // sets the place (a root canvas, a grid's child), which the next pass puts back.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    // The position kept for an object without a RectTransform (one with it places itself by its rectangle).
    Vec3 storedLocalPosition() const { return m_localPosition; }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vec3 e);
    // World-space position of the pivot (screen pixels for objects under an overlay canvas).
    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    Affine2 LocalMatrix() const;
    // Worked out once per TransformCacheScope.
    Affine2 WorldMatrix() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    RectTransform* rectTransform() const { return m_rectTransform; }

    std::shared_ptr<LifeToken> LifeTokenOf() const { return m_token; }
    uint64_t id() const { return m_id; }

    // Changes whenever a walk of some tree could meet other objects or components, in another order, or find other
    // ones active: an object made, freed, moved, reordered, switched on or off or destroyed; a component added,
    // destroyed, enabled or disabled; a scene switched. Transforms and component fields are not counted. One count
    // for the whole process: a change in any engine moves it.
    static uint64_t shapeVersion() { return s_shapeVersion.load(std::memory_order_relaxed); }

private:
    friend class Engine;
    friend class Scene;
    friend class RectTransform;
    friend class Component;

    template <typename T>
    static void CollectComponents(const SceneObject& o, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !o.m_activeInHierarchy) return;
        for (auto& c : o.m_components)
            if (!c->IsDestroyed())
                if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (auto& ch : o.m_children) CollectComponents<T>(*ch, includeInactive, out);
    }

    static void ShapeChanged() { s_shapeVersion.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<uint64_t> s_shapeVersion{0};

    void UpdateActiveInHierarchy(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    void ActivateComponent(Component& c);
    void SetSceneRecursive(Scene* scene);
    void MarkLayoutDirty() const;
    bool PlacedByLayout() const;  // whether a layout pass sets this object's place
    void MarkDestroyedRecursive();
    std::unique_ptr<SceneObject> DetachFromParent();
    static std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);

    std::string m_name;
    uint64_t m_id;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    SceneObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    std::shared_ptr<LifeToken> m_token = std::make_shared<LifeToken>();

    Vec3 m_localPosition{};
    Vec3 m_localScale{1, 1, 1};
    Vec3 m_localEuler{};
    RectTransform* m_rectTransform = nullptr;
    KeptValue<Affine2> m_keptWorld;
};

using ObjectRef = Ref<SceneObject>;

template <typename T>
T* Component::GetComponent() const {
    return m_owner ? m_owner->GetComponent<T>() : nullptr;
}

}  // namespace engine
