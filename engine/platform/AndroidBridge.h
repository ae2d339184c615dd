#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {

// One argument of a call to the Android side.
using AndroidArg = std::variant<std::string, float, int>;
using AndroidArgs = std::vector<AndroidArg>;

// A component that takes calls from the Android side by method name, each with one string.
class AndroidReceiver {
public:
    virtual ~AndroidReceiver() = default;
    virtual void OnAndroidMessage(const std::string& method, const std::string& arg) = 0;
};

// The app's Android side, reached by method name with 0-2 arguments (string, float or int).
// Current() is null when there is no Android side at all (no engine, or one made without it); callers then skip
// the call.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    // The live engine's Android side, or null.
    static AndroidBridge* Current();

    template <typename... A>
    void Call(const std::string& method, A&&... args) {
        static_assert(sizeof...(A) <= 2, "the Android side takes at most two arguments");
        DoCall(method, AndroidArgs{AndroidArg(std::forward<A>(args))...});
    }
    template <typename... A>
    std::string CallString(const std::string& method, A&&... args) {
        static_assert(sizeof...(A) <= 2, "the Android side takes at most two arguments");
        return DoCallString(method, AndroidArgs{AndroidArg(std::forward<A>(args))...});
    }
    template <typename... A>
    bool CallBool(const std::string& method, A&&... args) {
        static_assert(sizeof...(A) <= 2, "the Android side takes at most two arguments");
        return DoCallBool(method, AndroidArgs{AndroidArg(std::forward<A>(args))...});
    }

    // An inbound call: `method` with `arg` for the object named `objectName`. Safe from any thread while the
    // engine lives; it is queued and, during the next frame, handed to every AndroidReceiver component of
    // the active object of that name (a warning when there is none).
    static void Deliver(const std::string& objectName, const std::string& method, const std::string& arg);

    // "method()" / "method(\"text\", 1.5, 2)": how calls appear in log lines.
    static std::string Describe(const std::string& method, const AndroidArgs& args);

protected:
    virtual void DoCall(const std::string& method, const AndroidArgs& args) = 0;
    virtual std::string DoCallString(const std::string& method, const AndroidArgs& args) = 0;
    virtual bool DoCallBool(const std::string& method, const AndroidArgs& args) = 0;
};

}  // namespace engine
