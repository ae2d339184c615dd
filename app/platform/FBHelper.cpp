#include "app/platform/FBHelper.h"

#include "engine/core/Log.h"

void FBHelper::InviteFriends(const OnResult&) { engine::Log::Info("Social call: InviteFriends()"); }

void FBHelper::FBLogEvent(const std::string& name, bool once, float value,
                          const std::map<std::string, std::string>& parameters) {
    std::string line =
        "Social call: FBLogEvent(" + name + ", " + (once ? "once" : "every time") + ", " + std::to_string(value);
    for (const auto& [key, text] : parameters) line += ", " + key + "=" + text;
    engine::Log::Info(line + ")");
}
