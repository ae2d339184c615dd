/*
 * Keeps small files under one root folder, checking each name and holding a per-file lock while a
 * file is read, written, appended to, deleted or looked up. PathOf turns a name into a path, and
 * its empty result means the name was refused. Write and Append share one opening step that locks
 * the file and makes its folder. Write's temporary file names carry the process id that
 * RemoveStaleTemporaries later reads back, so the format there and the parsing in TemporaryOwner
 * must change together.
 */
#include "engine/store/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// One write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at offset 4
// with 6 left. On failure errno is left for the caller to report.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is recorded in the folder, so the folder is flushed as well for it to outlast a power
// cut. Failure is ignored, as the new file is already in place.
void FsyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool MakeFoldersAt(const fs::path& path) {
    if (path.empty()) return false;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::path parent = path.parent_path();
    // Parents are made first. The recursion ends at an existing folder, at the empty parent of a
    // relative path, or at "/", which is its own parent.
    if (!parent.empty() && parent != path && !MakeFoldersAt(parent)) return false;
    // Another thread or process may make the folder after the check above, so EEXIST counts as
    // success.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        Log::Error("Cannot make folder " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace

fs::path Files::PathOf(std::string_view name) const {
    fs::path rel(name);
    // Joining an absolute path to the root would replace the root altogether.
    if (rel.is_absolute()) return {};
    for (auto& part : rel)
        if (part == "..") return {};
    // An empty name means the root itself, which suits MakeFolders; the calls that need a file
    // refuse it separately.
    return name.empty() ? m_root : m_root / rel;
}

// The path is normalized so that "a/./b" and "a/b" share a lock. Entries are never erased and map
// nodes do not move, so the returned reference stays valid after mapMutex is let go. Other
// processes are not held off.
std::recursive_mutex& Files::LockFor(const fs::path& fullPath) {
    static std::mutex mapMutex;
    static std::map<std::string, std::recursive_mutex> locks;
    std::lock_guard lock(mapMutex);
    return locks[fullPath.lexically_normal().string()];
}

bool Files::MakeFolders(std::string_view name) const {
    fs::path p = PathOf(name);
    if (p.empty()) {
        Log::Error("Refused file name " + std::string(name));
        return false;
    }
    return MakeFoldersAt(p);
}

bool Files::Exists(std::string_view name) const {
    fs::path p = PathOf(name);
    if (p.empty()) return false;
    std::lock_guard lock(LockFor(p));
    std::error_code ec;
    return fs::exists(p, ec);
}

// Empty for a refused name, a file that cannot be opened or a failed read, whose partial bytes are
// dropped; an empty file gives an empty string.
std::optional<std::string> Files::Read(std::string_view name) const {
    fs::path p = PathOf(name);
    if (p.empty()) return std::nullopt;
    std::lock_guard lock(LockFor(p));
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

namespace {

// The opening Write and Append share: the name checked, the file's lock held and its folder made around
// `write`, which gets the full path.
template <class WriteTo>
bool WithFileToWrite(const Files& files, std::string_view name, WriteTo write) {
    const fs::path p = files.PathOf(name);
    if (p.empty() || name.empty()) {
        Log::Error("Refused file name " + std::string(name));
        return false;
    }
    std::lock_guard lock(Files::LockFor(p));
    if (!MakeFoldersAt(p.parent_path())) return false;
    return write(p);
}

}  // namespace

bool Files::Write(std::string_view name, std::string_view bytes) const {
    return WithFileToWrite(*this, name, [&](const fs::path& p) {
        static std::atomic<unsigned> counter{0};
        fs::path temp = p;
        // The process id keeps processes apart and the counter keeps this process's writes apart,
        // as in "prefs.json.tmp-4242-7". Staying in the target's folder lets the rename replace it
        // in one step.
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) {
            Log::Error("Cannot write " + temp.string() + ": " + std::strerror(errno));
            return false;
        }
        // The bytes must reach the disk before the rename, or a crash could leave the target's
        // name on incomplete contents.
        bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
        // Saved now because close may change errno.
        int err = errno;
        ::close(fd);
        if (!ok) {
            Log::Error("Cannot write " + temp.string() + ": " + std::strerror(err));
            ::unlink(temp.c_str());
            return false;
        }
        if (beforeRename && !beforeRename(temp)) return false;
        if (::rename(temp.c_str(), p.c_str()) != 0) {
            Log::Error("Cannot replace " + p.string() + ": " + std::strerror(errno));
            ::unlink(temp.c_str());
            return false;
        }
        FsyncFolder(p.parent_path());
        return true;
    });
}

// Adds in place, without Write's temporary file or flush, so an append cut short can leave part of
// `bytes` at the end.
bool Files::Append(std::string_view name, std::string_view bytes) const {
    return WithFileToWrite(*this, name, [&](const fs::path& p) {
        int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) {
            Log::Error("Cannot append to " + p.string() + ": " + std::strerror(errno));
            return false;
        }
        bool ok = WriteAll(fd, bytes);
        ::close(fd);
        return ok;
    });
}

namespace {

// The writer's process id when the name is one of Write's temporary files, else 0.
pid_t TemporaryOwner(const std::string& name) {
    // For "prefs.json.tmp-4242-7" the rest is "4242-7", which gives 4242. The last match is used,
    // since the target's own name may contain ".tmp-".
    const size_t at = name.rfind(".tmp-");
    if (at == std::string::npos) return 0;
    const std::string rest = name.substr(at + 5);
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= rest.size()) return 0;
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() <= 10 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    const std::string pid = rest.substr(0, dash);
    if (!digits(pid) || !digits(rest.substr(dash + 1))) return 0;
    const long long value = std::stoll(pid);
    // Ten digits fit a long long but not always a pid: 9999999999 gets this far and becomes 0.
    return value > 0 && value <= 0x7fffffff ? static_cast<pid_t>(value) : 0;
}

}  // namespace

int Files::RemoveStaleTemporaries() const {
    std::error_code ec;
    if (!fs::is_directory(m_root, ec)) return 0;
    int removed = 0;
    for (auto it = fs::recursive_directory_iterator(m_root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Signal 0 sends nothing and only asks whether the process exists; EPERM means it does,
        // under another user. An owner of 0 must not reach kill, where it would mean the caller's
        // process group.
        const pid_t owner = TemporaryOwner(it->path().filename().string());
        // A live writer (this process or another) may still finish its save.
        if (owner == 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno == EPERM) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            Log::Info("Removed the temporary file of an interrupted save: " + it->path().string());
        }
    }
    return removed;
}

bool Files::Delete(std::string_view name) const {
    fs::path p = PathOf(name);
    if (p.empty() || name.empty()) return false;
    std::lock_guard lock(LockFor(p));
    // A file that was already missing counts as deleted.
    if (::unlink(p.c_str()) == 0 || errno == ENOENT) return true;
    Log::Error("Cannot delete " + p.string() + ": " + std::strerror(errno));
    return false;
}

}  // namespace engine
