#pragma once

#include "engine/platform/AndroidBridge.h"

namespace engine {

// The Android side on a desktop: each call is one info line "Android call: method(args)"; answers are neutral
// (empty text, false), except "getVersionForZubra", which answers the version given here.
class DesktopAndroidBridge : public AndroidBridge {
public:
    explicit DesktopAndroidBridge(std::string version = {}) : m_version(std::move(version)) {}

protected:
    void DoCall(const std::string& method, const AndroidArgs& args) override;
    std::string DoCallString(const std::string& method, const AndroidArgs& args) override;
    bool DoCallBool(const std::string& method, const AndroidArgs& args) override;

private:
    std::string m_version;
};

}  // namespace engine
