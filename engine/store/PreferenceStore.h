#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/OrderedMap.h"
#include "engine/store/Files.h"

namespace engine {

// The key-value preference store: int32, float and string values under case-sensitive keys, one type per key.
// Kept in one JSON file in the data folder, read when the store is made and rewritten atomically on each Save:
//   {"int":{"coins":120},"float":{"volume":0.5},"string":{"infos":"{...}"}}
// Each save first keeps the file it replaces as "<file>.previous" (written the same atomic way). A file that
// cannot be read as that shape is renamed to "<file>.corrupt-<UTC timestamp>" with an error line and the store
// takes the previous copy instead; it starts empty only when that one is unusable too. Temporary files of saves
// cut short (the process died) are removed when the store is made.
class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kPreviousSuffix = ".previous";

    explicit PreferenceStore(std::filesystem::path folder, std::string fileName = kFileName);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The live engine's store, or null (no engine, or one made without a store).
    static PreferenceStore* Current();

    void SetInt(const std::string& key, int32_t value) { m_values.Set(key, value); }
    void SetFloat(const std::string& key, float value) { m_values.Set(key, value); }
    void SetString(const std::string& key, std::string value) { m_values.Set(key, std::move(value)); }
    // The stored value, or `fallback` when the key is absent or holds another type.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    bool HasKey(const std::string& key) const { return m_values.Contains(key); }
    void DeleteKey(const std::string& key) { m_values.Erase(key); }
    void DeleteAll() { m_values.Clear(); }
    // Writes every value to the file; false (with a log line) when the write failed, the old file then intact.
    bool Save();

    const std::filesystem::path& filePath() const { return m_path; }
    Files& files() { return m_files; }

private:
    using Entry = std::variant<int32_t, float, std::string>;

    void Load();
    void LoadPrevious();
    void SetAside(const std::string& reason);
    static std::optional<OrderedMap<std::string, Entry>> Parse(const std::string& bytes, const std::string& where,
                                                               std::string& reason);

    Files m_files;
    std::string m_fileName;
    std::filesystem::path m_path;
    OrderedMap<std::string, Entry> m_values;
    // The bytes of the file as last read or written in good shape.
    std::string m_lastGood;
};

}  // namespace engine
