#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Small files under one folder, addressed by a relative name ("prefs.json", "sdk/journal.txt").
// Folders are made with mode 0700 and files with 0600. Each operation holds the per-file lock, which a caller
// may also take (LockFor) around a read-modify-write; the lock is re-entrant, so the calls inside still work.
class Files {
public:
    explicit Files(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& root() const { return m_root; }
    // The full path of a name, or empty when the name is absolute or contains "..".
    std::filesystem::path PathOf(std::string_view name) const;

    // mkdir -p of the root itself (empty name) or of a folder under it.
    bool MakeFolders(std::string_view name = {}) const;
    bool Exists(std::string_view name) const;
    std::optional<std::string> Read(std::string_view name) const;
    // Writes a temporary file next to the target, flushes it to disk and renames it over the target,
    // so a reader sees either the old bytes or the new ones. Missing folders are made.
    bool Write(std::string_view name, std::string_view bytes) const;
    bool Append(std::string_view name, std::string_view bytes) const;
    // True when the file is gone afterwards (also when it never existed).
    bool Delete(std::string_view name) const;
    // Removes, anywhere under the root, the temporary files Write leaves behind when a process dies mid-save
    // ("<name>.tmp-<pid>-<n>" of a process that no longer runs); answers how many went. Other files stay.
    int RemoveStaleTemporaries() const;

    // The process-wide re-entrant lock of one file (by its full path).
    static std::recursive_mutex& LockFor(const std::filesystem::path& fullPath);

    // Test hook: called after the temporary file is complete and before the rename. Returning false
    // abandons the write as a crash at that point would (the temporary file stays, the target is untouched).
    std::function<bool(const std::filesystem::path& tempPath)> beforeRename;

private:
    std::filesystem::path m_root;
};

}  // namespace engine
