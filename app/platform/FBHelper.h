#pragma once

#include <functional>
#include <map>
#include <string>

// The social-network helper. This game has no social-network login: logging in, out and the app link do nothing
// and their result callback is never raised. The events and the friend invitation the screens send are logged
// calls, like the analytics ("Social call: ..."), so what a player did can still be read from the log.
class FBHelper {
public:
    using OnResult = std::function<void(bool isSuc, const std::string& msg)>;

    // Kept as they start: nothing sets them.
    static std::string& appLinkUrl();
    static FBHelper*& instance();
    static OnResult& curResult();

    static void Init() {}
    static void InitOrActivate() {}
    static void OnApplicationPause(bool) {}
    static void LoginIn(const OnResult&) {}
    static void GetAppLink() {}
    static void LogOut() {}
    // Logged; nobody is invited and the callback is not raised.
    static void InviteFriends(const OnResult&);
    static void OnInitComplete() {}
    static void OnHideZubra(bool) {}
    // Logged as "Social call: FBLogEvent(name, once, value, key=value ...)".
    static void FBLogEvent(const std::string& name, bool once, float value,
                           const std::map<std::string, std::string>& parameters);
    static bool IsLogin() { return false; }
};
