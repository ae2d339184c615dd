/*
 * Reads and writes the SDK's files, by default under one writable folder, and reads the system
 * clock. FullName resolves the names; both write paths then make the folder, open the file without
 * following a symbolic link at its last component, set the mode and loop over the bytes.
 * Whole-file writes go through a temporary file and a rename, while appends go straight into the
 * target.
 */
#include "online_sdk/toolkit/Toolkit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "online_sdk/toolkit/SdkSettings.h"

namespace pvpsdk {

namespace {

// Guards g_writablePath. It is not recursive, so code holding it must not call GetWritablePath, or
// FullName with an empty path.
std::mutex g_pathMutex;
std::string g_writablePath;

// The SDK's folder holds the device id, the login record and the journal: each folder it makes is the user's
// alone (0700), and the folder of its files is narrowed to that when it is the user's.
void MakeFolderOf(const std::string& fullName) {
    // Normalising collapses doubled slashes, as in /data//Documents, which a data folder ending in
    // a slash produces.
    const auto folder = std::filesystem::path(fullName).parent_path().lexically_normal();
    if (folder.empty()) {
        return;
    }
    std::filesystem::path at;
    for (const auto& part : folder) {
        at /= part;
        // Parents come first, and an existing one is passed over. Any other failure ends the walk
        // without a report, leaving it to the caller's open to succeed or fail.
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) {
            return;
        }
    }
    struct stat st {};
    // Only the group and other bits go: 0755 becomes 0700, 0550 becomes 0500.
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) != 0) {
        ::chmod(folder.c_str(), st.st_mode & 0700);
    }
}

}  // namespace

std::string Toolkit::GetWritablePath() {
    std::lock_guard lock(g_pathMutex);
    // Computed on first use and then kept, so later settings do not move the folder until an empty
    // path is set.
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

bool Toolkit::WriteWhole(const std::string& full, std::string_view bytes, unsigned mode) {
    const std::string tmp = full + ".tmp";
    MakeFolderOf(full);
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        return false;
    }
    // The umask can cut the mode given to open; this sets it exactly.
    bool ok = ::fchmod(fd, mode) == 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        // A write may be partial: if 4 of 10 bytes go out, the next turn sends the other 6.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // Flushed before the rename, so the final name is not given to data still waiting to reach the
    // disk. Each call stands left of ok so that it runs even after a failed write.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.c_str(), full.c_str()) == 0;  // replaces the old file in one step
    if (!ok) {
        ::unlink(tmp.c_str());
    }
    return ok;
}

// Returns the full path even when the write failed; WriteWhole gives the outcome.
std::string Toolkit::SaveFile(const std::string& name, std::string_view bytes, const std::string& path) {
    const std::string full = FullName(name, path);
    WriteWhole(full, bytes, 0600);
    return full;
}

bool Toolkit::AppendFile(const std::string& name, std::string_view text, const std::string& path) {
    const std::string full = FullName(name, path);
    MakeFolderOf(full);
    const int fd = ::open(full.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;  // a journal an older run left readable is narrowed too
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // The close comes first so that it runs after a failed write too; bytes already appended stay
    // in the file.
    return ::close(fd) == 0 && ok;
}

// A missing file and an empty one both give an empty string, which the typed overload turns into
// nullopt.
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

// A check that fails with an error counts as absent instead of throwing.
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
