#include "online_sdk/toolkit/Toolkit.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "online_sdk/toolkit/SdkSettings.h"

namespace pvpsdk {

namespace {

std::mutex g_pathMutex;
std::string g_writablePath;

void MakeFolderOf(const std::string& fullName) {
    std::error_code error;
    const auto folder = std::filesystem::path(fullName).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
}

}  // namespace

std::string Toolkit::GetWritablePath() {
    std::lock_guard lock(g_pathMutex);
    if (g_writablePath.empty()) {
        g_writablePath = SdkSettings::Current().dataDir + "/Documents/";
    }
    return g_writablePath;
}

void Toolkit::SetWritablePathForTests(std::string path) {
    std::lock_guard lock(g_pathMutex);
    g_writablePath = std::move(path);
}

std::string Toolkit::FullName(const std::string& name, const std::string& path) {
    return (path.empty() ? GetWritablePath() : path) + name;
}

std::string Toolkit::SaveFile(const std::string& name, std::string_view bytes, const std::string& path) {
    const std::string full = FullName(name, path);
    const std::string tmp = full + ".tmp";
    MakeFolderOf(full);
    std::error_code error;
    std::filesystem::remove(tmp, error);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return full;
        }
    }
    std::filesystem::rename(tmp, full, error);  // replaces the old file in one step
    return full;
}

bool Toolkit::AppendFile(const std::string& name, std::string_view text, const std::string& path) {
    const std::string full = FullName(name, path);
    MakeFolderOf(full);
    std::ofstream out(full, std::ios::binary | std::ios::app);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

std::string Toolkit::LoadFile(const std::string& name, const std::string& path) {
    std::ifstream in(FullName(name, path), std::ios::binary);
    if (!in) {
        return {};
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
}

void Toolkit::DeleteFile(const std::string& name, const std::string& path) {
    std::error_code error;
    std::filesystem::remove(FullName(name, path), error);
}

bool Toolkit::FileExists(const std::string& name, const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(FullName(name, path), error);
}

std::int64_t Toolkit::GetTimeStamp() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int32_t Toolkit::GetUnixTime() {
    using namespace std::chrono;
    return static_cast<std::int32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

std::string Toolkit::GetDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

}  // namespace pvpsdk
