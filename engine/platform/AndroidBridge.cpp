/*
 * Carries calls from the Android side to components and formats calls for log lines. Deliver posts
 * a task to the engine's main-thread queue; when that task runs, Dispatch looks the object up by
 * name and calls its receivers. The lookup happens at that moment, not at posting, so the object
 * must be active by then.
 */
#include "engine/platform/AndroidBridge.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

void Dispatch(const std::string& objectName, const std::string& method, const std::string& arg) {
    SceneObject* target = SceneObject::FindActive(objectName);
    if (!target) {
        Log::Warning("Android message " + method + " for \"" + objectName + "\": no active object of that name");
        return;
    }
    auto receivers = target->GetComponents<AndroidReceiver>();
    if (receivers.empty()) {
        Log::Warning("Android message " + method + " for \"" + objectName + "\": the object has no receiver");
        return;
    }
    // A receiver may destroy its object; each one is checked before it is called.
    std::vector<Ref<Component>> refs;
    // The list is complete before the first call, so a receiver added by a handler does not get
    // this message. The cast relies on each receiver also being a Component.
    for (auto r : receivers) refs.emplace_back(dynamic_cast<Component*>(r));
    for (auto& ref : refs)
        if (Component* c = ref.Get()) dynamic_cast<AndroidReceiver*>(c)->OnAndroidMessage(method, arg);
}

}  // namespace

AndroidBridge* AndroidBridge::Current() {
    Engine* e = Engine::Current();
    return e ? e->services().android.get() : nullptr;
}

void AndroidBridge::Deliver(const std::string& objectName, const std::string& method, const std::string& arg) {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Warning("Android message " + method + " for \"" + objectName + "\" dropped: no engine");
        return;
    }
    // The lambda copies the strings because the caller's may be gone when the task runs.
    e->mainThreadQueue().Post([objectName, method, arg] { Dispatch(objectName, method, arg); });
}

std::string AndroidBridge::Describe(const std::string& method, const AndroidArgs& args) {
    std::string out = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        if (auto s = std::get_if<std::string>(&args[i])) {
            out += "\"" + *s + "\"";
        } else if (auto f = std::get_if<float>(&args[i])) {
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, *f);
            std::string number(buf, res.ptr);
            // A whole float prints without a fraction, so 2.0f gives "2" and becomes "2.0", unlike
            // the int 2; "1.5" and "1e+10" stay as they are.
            if (number.find_first_not_of("-0123456789") == std::string::npos) number += ".0";
            out += number;
        } else {
            out += std::to_string(std::get<int>(args[i]));
        }
    }
    return out + ")";
}

}  // namespace engine
