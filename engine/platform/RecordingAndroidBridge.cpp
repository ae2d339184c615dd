/*
 * Records Android calls and plays scripted reactions to them. The three Do methods all pass
 * through RecordCall, which stores the call and then runs the scripts set for its method. The two
 * that return a value look up their answer only after that, so a script can still set the answer
 * to the very call it reacts to.
 */
#include "engine/platform/RecordingAndroidBridge.h"

namespace engine {

std::vector<std::string> RecordingAndroidBridge::Methods() const {
    std::vector<std::string> out;
    for (auto& r : m_calls) out.push_back(r.method);
    return out;
}

int RecordingAndroidBridge::CountOf(const std::string& method) const {
    int n = 0;
    for (auto& r : m_calls) n += r.method == method;
    return n;
}

// The pointer leads into m_calls, so a further recorded call or Clear can leave it dangling.
const RecordingAndroidBridge::Record* RecordingAndroidBridge::Last(const std::string& method) const {
    for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

void RecordingAndroidBridge::OnCall(const std::string& method, std::function<void(const AndroidArgs&)> script) {
    // emplace on a multimap adds to the method's earlier scripts instead of replacing them, and
    // they run in the order they were added.
    m_scripts.emplace(method, std::move(script));
}

void RecordingAndroidBridge::CallBackOn(const std::string& method, const std::string& objectName,
                                        const std::string& callback, const std::string& arg) {
    OnCall(method, [objectName, callback, arg](const AndroidArgs&) { Deliver(objectName, callback, arg); });
}

void RecordingAndroidBridge::RecordCall(CallKind kind, const std::string& method, const AndroidArgs& args) {
    m_calls.push_back({kind, method, args});
    auto [from, to] = m_scripts.equal_range(method);
    // The scripts are copied before they run, so one that adds another script does not change the
    // list being walked; the new one first runs on the next call.
    std::vector<std::function<void(const AndroidArgs&)>> scripts;
    for (auto it = from; it != to; ++it) scripts.push_back(it->second);
    for (auto& s : scripts) s(args);
}

void RecordingAndroidBridge::DoCall(const std::string& method, const AndroidArgs& args) {
    RecordCall(CallKind::Call, method, args);
}

std::string RecordingAndroidBridge::DoCallString(const std::string& method, const AndroidArgs& args) {
    RecordCall(CallKind::CallString, method, args);
    auto it = m_strings.find(method);
    return it == m_strings.end() ? std::string() : it->second;
}

bool RecordingAndroidBridge::DoCallBool(const std::string& method, const AndroidArgs& args) {
    RecordCall(CallKind::CallBool, method, args);
    auto it = m_bools.find(method);
    return it != m_bools.end() && it->second;
}

}  // namespace engine
