#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace engine {

// The Android side for tests: records every call in order and answers from a script. Unscripted answers are
// neutral (empty text, false). A script may also call back into the game, as the real side does later.
class RecordingAndroidBridge : public AndroidBridge {
public:
    enum class CallKind { Call, CallString, CallBool };
    struct Record {
        CallKind kind = CallKind::Call;
        std::string method;
        AndroidArgs args;
    };

    const std::vector<Record>& calls() const { return m_calls; }
    // Method names of the calls, in order.
    std::vector<std::string> Methods() const;
    int CountOf(const std::string& method) const;
    // The last call of `method`, or null.
    const Record* Last(const std::string& method) const;
    void Clear() { m_calls.clear(); }

    void SetStringAnswer(const std::string& method, std::string answer) { m_strings[method] = std::move(answer); }
    void SetBoolAnswer(const std::string& method, bool answer) { m_bools[method] = answer; }
    // Runs on every call of `method` (of any kind), after it is recorded.
    void OnCall(const std::string& method, std::function<void(const AndroidArgs&)> script);
    // On every call of `method`, delivers `callback`(arg) to the object `objectName` (queued to the next frame).
    void CallBackOn(const std::string& method, const std::string& objectName, const std::string& callback,
                    const std::string& arg);

protected:
    void DoCall(const std::string& method, const AndroidArgs& args) override;
    std::string DoCallString(const std::string& method, const AndroidArgs& args) override;
    bool DoCallBool(const std::string& method, const AndroidArgs& args) override;

private:
    void RecordCall(CallKind kind, const std::string& method, const AndroidArgs& args);

    std::vector<Record> m_calls;
    std::map<std::string, std::string> m_strings;
    std::map<std::string, bool> m_bools;
    std::multimap<std::string, std::function<void(const AndroidArgs&)>> m_scripts;
};

}  // namespace engine
