/*
 * Keeps a list of listeners for each event key and calls them in the order they were added.
 * Dispatching works on a copy of the list, and a key stays in the map only while it has listeners.
 */
#include "app/services/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Engine.h"

std::string Notification::ToString() const {
    std::string paramText;
    // The pointer form of any_cast gives null for another type instead of throwing. Types must
    // match exactly, so a long, for example, leaves the text empty.
    if (auto s = std::any_cast<std::string>(&param))
        paramText = *s;
    else if (auto c = std::any_cast<const char*>(&param))
        paramText = *c;
    else if (auto i = std::any_cast<int>(&param))
        paramText = std::to_string(*i);
    else if (auto f = std::any_cast<float>(&param))
        paramText = std::to_string(*f);
    else if (auto d = std::any_cast<double>(&param))
        paramText = std::to_string(*d);
    auto s = sender.Get();
    return "sender=" + (s ? s->name() : std::string("null")) + ",param=" + paramText;
}

NotificationCenter& NotificationCenter::Get() { return engine::CurrentLocal<NotificationCenter>(); }

void NotificationCenter::AddEventListener(NotificationType eventKey, const OnNotification& eventListener) {
    auto& list = m_eventListeners[eventKey];
    // Adding the same listener again changes nothing, so it is called once per event and one
    // removal is enough.
    if (std::find(list.begin(), list.end(), eventListener) == list.end()) list.push_back(eventListener);
}

void NotificationCenter::RemoveEventListener(NotificationType eventKey) { m_eventListeners.erase(eventKey); }

void NotificationCenter::RemoveEventListener(NotificationType eventKey, const OnNotification& eventListener) {
    auto it = m_eventListeners.find(eventKey);
    if (it == m_eventListeners.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), eventListener), list.end());
    // HasEventListener looks only for the key, so an empty list must not remain.
    if (list.empty()) m_eventListeners.erase(it);
}

void NotificationCenter::DispatchEvent(NotificationType eventKey, const Notification& notific) {
    auto it = m_eventListeners.find(eventKey);
    if (it == m_eventListeners.end()) return;
    // A listener may add or remove listeners while it runs, which would upset a loop over the live
    // list. One removed during the dispatch is therefore still called this time.
    auto snapshot = it->second;
    for (auto& listener : snapshot)
        if (listener && *listener) (*listener)(notific);
}

void NotificationCenter::DispatchEvent(NotificationType eventKey, engine::SceneObject* sender, std::any param) {
    auto it = m_eventListeners.find(eventKey);
    if (it == m_eventListeners.end()) return;
    auto snapshot = it->second;
    // Each listener gets a Notification with its own copy of param.
    for (auto& listener : snapshot)
        if (listener && *listener) (*listener)(Notification{engine::ObjectRef(sender), param});
}

void NotificationCenter::DispatchEvent(NotificationType eventKey, std::any param) {
    DispatchEvent(eventKey, nullptr, std::move(param));
}

bool NotificationCenter::HasEventListener(NotificationType eventKey) const {
    return m_eventListeners.count(eventKey) != 0;
}
