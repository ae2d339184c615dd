#pragma once

#include <functional>
#include <map>
#include <string>

// The social-network helper. This game has no social-network login or log: every operation does nothing and
// the result callback is never raised; the screens still call them.
class FBHelper {
public:
    using OnResult = std::function<void(bool isSuc, const std::string& msg)>;

    static inline std::string appLinkUrl;
    static inline FBHelper* instance = nullptr;
    static inline OnResult curResult;

    static void Init() {}
    static void InitOrActivate() {}
    static void OnApplicationPause(bool) {}
    static void LoginIn(const OnResult&) {}
    static void GetAppLink() {}
    static void LogOut() {}
    static void InviteFriends(const OnResult&) {}
    static void OnInitComplete() {}
    static void OnHideZubra(bool) {}
    static void FBLogEvent(const std::string&, bool, float, const std::map<std::string, std::string>&) {}
    static bool IsLogin() { return false; }
};
