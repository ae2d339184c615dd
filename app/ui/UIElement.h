#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/Subscriber.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Graphic;
class Image;
class Text;
}  // namespace engine::ui

// What every screen and item has: its class name (also the name of the template its object is copied from), that
// object, and the few steps every one of them takes on its children. Every step is quiet about an object that has
// gone; handlers added through Subscribe end with the screen or item that added them. An element has a life token
// like a component's, so an `engine::Ref<AvatarItem>` kept across frames reads as null once the item has gone.
class UIElement : public Subscriber {
public:
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;
    virtual ~UIElement() { m_token->alive = false; }

    std::string name;
    engine::ObjectRef sceneObject;

    // The descendant at `path` of the element's object, or of `root`: "a/b" is a path from there, a bare name is
    // searched at any depth (inactive objects included). A missing one is logged with the template's name and
    // answers an empty handle; a root that has already gone answers one quietly.
    engine::ObjectRef Bind(const std::string& path) const { return Bind(sceneObject, path); }
    engine::ObjectRef Bind(const engine::ObjectRef& root, const std::string& path) const;
    // Adds `fn` to the Button on the object; nothing when the object or its button is missing.
    void OnClick(const engine::ObjectRef& ref, std::function<void()> fn);
    // Sets a tap relay on the object (assigned, so a second call replaces the first).
    static void OnTap(const engine::ObjectRef& ref, std::function<void()> fn);
    static void SetText(const engine::ObjectRef& ref, const std::string& text);
    // Outside text (a peer's or the service's): shown as written, colour tags included.
    static void SetPlainText(const engine::ObjectRef& ref, const std::string& text);
    static void SetActive(const engine::ObjectRef& ref, bool active);
    static bool IsActive(const engine::ObjectRef& ref);
    static engine::ui::Text* TextOf(const engine::ObjectRef& ref);
    // The text on the object; empty when it or its Text is missing.
    static std::string GetText(const engine::ObjectRef& ref);
    static engine::ui::Image* ImageOf(const engine::ObjectRef& ref);
    // Moves the tint of an image or a text to `to`; it stops quietly when the graphic goes.
    static void FadeGraphic(engine::ui::Graphic* graphic, engine::Color to, float durationSec);
    // Sets the trigger on the object's animator, when it has one.
    static void SetTrigger(const engine::ObjectRef& ref, const std::string& trigger);

    // Runs `fn` after `seconds` of game time on the scene clock, unless this element or its object has gone by then.
    void After(double seconds, std::function<void()> fn);

    // What an `engine::Ref` to this element watches.
    std::shared_ptr<engine::LifeToken> LifeTokenOf() const { return m_token; }

protected:
    UIElement() = default;
    // From now on every Ref to this element reads as null (its memory may stay until the frame ends).
    void EndLife() { m_token->alive = false; }

private:
    std::shared_ptr<engine::LifeToken> m_token = std::make_shared<engine::LifeToken>();
};
