/*
 * Keeps the social state of a game in one SocialState and writes social calls to the log. The
 * three accessors return references into that state, so callers can assign through them.
 */
#include "app/platform/FBHelper.h"

#include "app/EngineSlot.h"
#include "engine/core/Log.h"

namespace {

struct SocialState {
    std::string appLinkUrl;
    FBHelper* instance = nullptr;
    FBHelper::OnResult curResult;
};

}  // namespace

std::string& FBHelper::appLinkUrl() { return GameState<SocialState>().appLinkUrl; }
FBHelper*& FBHelper::instance() { return GameState<SocialState>().instance; }
FBHelper::OnResult& FBHelper::curResult() { return GameState<SocialState>().curResult; }

void FBHelper::InviteFriends(const OnResult&) { engine::Log::Info("Social call: InviteFriends()"); }

void FBHelper::FBLogEvent(const std::string& name, bool once, float value,
                          const std::map<std::string, std::string>& parameters) {
    // The value is written with six decimals, so name "a", once and value 1 give "a, once,
    // 1.000000", followed by the parameters in key order.
    std::string line =
        "Social call: FBLogEvent(" + name + ", " + (once ? "once" : "every time") + ", " + std::to_string(value);
    for (const auto& [key, text] : parameters) line += ", " + key + "=" + text;
    engine::Log::Info(line + ")");
}
