/*
 * Holds the application key and HTTP address in use behind one mutex, and reads the candidate
 * addresses from SdkSettings. Both values are empty until SetAppKeyAndUri has run.
 */
#include "online_sdk/toolkit/Config.h"

#include <mutex>

#include "online_sdk/toolkit/SdkSettings.h"

namespace pvpsdk {

namespace {

std::mutex g_configMutex;
std::string g_appKey;
std::string g_httpUri;

bool EndsWith(const std::string& text, const std::string& tail) {
    // The size test must come first, because the unsigned subtraction would wrap on a shorter
    // text. For "x_qd" and "_qd" the comparison starts at 4 - 3 = 1 and matches.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string Config::AWSHttpUri() { return SdkSettings::Current().awsHttpUri; }
std::string Config::QdevHttpUri() { return SdkSettings::Current().qdevHttpUri; }
std::string Config::ALIHttpUri() { return SdkSettings::Current().aliHttpUri; }
std::string Config::app_Key() { return SdkSettings::Current().appKey; }

std::string Config::appKey() {
    std::lock_guard lock(g_configMutex);
    return g_appKey;
}

std::string Config::HttpUri() {
    std::lock_guard lock(g_configMutex);
    return g_httpUri;
}

void Config::SetAppKeyAndUri(std::string key, std::string uri) {
    std::lock_guard lock(g_configMutex);
    g_appKey = std::move(key);
    g_httpUri = std::move(uri);
}

// The match is case-sensitive, so "_QD" gets the AWS address. Nothing is stored here; the caller
// passes the result to SetAppKeyAndUri.
std::string Config::UriForKey(const std::string& key) {
    if (EndsWith(key, "_qd")) {
        return QdevHttpUri();
    }
    if (EndsWith(key, "_al")) {
        return ALIHttpUri();
    }
    return AWSHttpUri();
}

}  // namespace pvpsdk
