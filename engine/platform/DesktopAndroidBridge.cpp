/*
 * Writes the log line before choosing the answer, so a call is logged whether or not its method is
 * known. Nothing is sent back through Deliver, so code waiting for a callback gets none from here.
 */
#include "engine/platform/DesktopAndroidBridge.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopAndroidBridge::DoCall(const std::string& method, const AndroidArgs& args) {
    Log::Info("Android call: " + Describe(method, args));
}

std::string DesktopAndroidBridge::DoCallString(const std::string& method, const AndroidArgs& args) {
    Log::Info("Android call: " + Describe(method, args));
    return method == "getVersionForZubra" ? m_version : std::string();
}

bool DesktopAndroidBridge::DoCallBool(const std::string& method, const AndroidArgs& args) {
    Log::Info("Android call: " + Describe(method, args));
    return false;
}

}  // namespace engine
