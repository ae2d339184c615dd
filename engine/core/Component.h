#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class Engine;
class SceneObject;
class Overlay;

// Base of every behaviour attached to a scene object. Hooks run on the main thread:
// OnCreated once, when the object is first active in the hierarchy (or at once when added to an active object);
// OnEnabled on every activation; OnStarted once, before the first frame in which the component is active;
// OnTick every frame while active and enabled, in creation order; OnLateTick after layout;
// OnFocus when the application gains or loses focus; OnOverlay when the immediate-mode overlay is drawn.
class Component {
public:
    Component() = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject* sceneObject() const { return m_owner; }
    // The engine of the owner's scene; null while the owner is outside every scene.
    Engine* engine() const;
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return m_destroyed; }

    template <typename T>
    T* GetComponent() const;

    // The type name templates use for this component ("Image", "Button"); empty for code-only components.
    virtual std::string TypeName() const { return {}; }

    std::shared_ptr<LifeToken> LifeTokenOf() const { return m_token; }

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStarted() {}
    virtual void OnTick() {}
    virtual void OnLateTick() {}
    virtual void OnFocus(bool hasFocus) {}
    virtual void OnDestroyed() {}
    virtual void OnOverlay(Overlay& overlay) {}

    // Copies this component's settings onto a fresh instance (used when an object is cloned).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Which per-frame hooks this type overrides, so the frame loop visits only those (see ComponentOf).
    // kLayoutHook is no per-frame hook: it marks a type the layout pass runs (one with `kTakesPartInLayout`), and
    // kPlacesChildrenHook one of those that sets its children's places (one with `kPlacesChildren`). The bits from
    // kDrawRoleShift hold what the type is to drawing (its `kDrawRole`, 0 for nothing).
    enum HookBits : unsigned {
        kTickHook = 1,
        kLateTickHook = 2,
        kOverlayHook = 4,
        kAllHooks = 7,
        kLayoutHook = 8,
        kPlacesChildrenHook = 16,
        kDrawRoleShift = 5,
        kDrawRoleMask = 7u << kDrawRoleShift
    };
    virtual unsigned FrameHooks() const { return kAllHooks; }

protected:
    // Copies settings only (the enabled flag); a copy is a new identity with its own hooks to come.
    Component(const Component& other) : m_enabled(other.m_enabled) {}

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* m_owner = nullptr;
    std::shared_ptr<LifeToken> m_token = std::make_shared<LifeToken>();
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_enabledCalled = false;  // OnEnabled ran and OnDisabled has not
    bool m_destroyed = false;
};

// Gives a component the Clone its copy constructor allows, and tells the frame loop which per-frame hooks
// the type overrides. Every component type derives through it; a class deriving from a finished component
// type derives through it again (class MyText : public ComponentOf<MyText, Text>).
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned FrameHooks() const override {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::OnTick), void (Component::*)()>) mask |= Component::kTickHook;
        if constexpr (!std::is_same_v<decltype(&Derived::OnLateTick), void (Component::*)()>)
            mask |= Component::kLateTickHook;
        if constexpr (!std::is_same_v<decltype(&Derived::OnOverlay), void (Component::*)(Overlay&)>)
            mask |= Component::kOverlayHook;
        if constexpr (requires { Derived::kTakesPartInLayout; }) mask |= Component::kLayoutHook;
        if constexpr (requires { Derived::kPlacesChildren; }) mask |= Component::kPlacesChildrenHook;
        if constexpr (requires { Derived::kDrawRole; })
            mask |= (static_cast<unsigned>(Derived::kDrawRole) << Component::kDrawRoleShift) & Component::kDrawRoleMask;
        return mask;
    }
};

}  // namespace engine
