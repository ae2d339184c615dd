/*
 * Loads typed preferences from one JSON file into an ordered map, answers lookups from memory and
 * writes the whole map back on request. Construction runs the load, which parses the main file and
 * turns to the previous copy if that fails. Setters change only the map, so nothing reaches disk
 * until Save. The load paths and Save share the bytes last known good, which Save uses to keep a
 * previous copy one step behind the file.
 */
#include "engine/store/PreferenceStore.h"

#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Json.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Sixteen characters such as those of %Y%m%d, T, %H%M%S and Z fit the buffer with its terminator,
// and there are no colons, so the result can go into a file name.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

// The path is built from the two members, not from the parameters, which have been moved from by
// then. This relies on m_files and m_fileName being declared before m_path.
PreferenceStore::PreferenceStore(fs::path folder, std::string fileName)
    : m_files(std::move(folder)), m_fileName(std::move(fileName)), m_path(m_files.PathOf(m_fileName)) {
    m_files.RemoveStaleTemporaries();
    Load();
}

PreferenceStore* PreferenceStore::Current() {
    Engine* e = Engine::Current();
    return e ? e->services().preferences.get() : nullptr;
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t fallback) const {
    // Both an absent key and another type end as a null pointer. There is no conversion: a stored
    // int 3 read through GetFloat gives the fallback.
    auto e = m_values.Find(key);
    auto v = e ? std::get_if<int32_t>(e) : nullptr;
    return v ? *v : fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    auto e = m_values.Find(key);
    auto v = e ? std::get_if<float>(e) : nullptr;
    return v ? *v : fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto e = m_values.Find(key);
    auto v = e ? std::get_if<std::string>(e) : nullptr;
    return v ? *v : fallback;
}

std::optional<OrderedMap<std::string, PreferenceStore::Entry>> PreferenceStore::Parse(const std::string& bytes,
                                                                                      const std::string& where,
                                                                                      std::string& reason) {
    auto doc = json::Parse(bytes, &reason);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    static const char* kSections[] = {"int", "float", "string"};
    // Every section's shape is checked before any value is read, so a wrong shape rejects the
    // whole file, while a single bad value below costs only its own entry. A missing section is
    // accepted.
    for (const char* section : kSections) {
        auto it = doc->find(section);
        if (it != doc->end() && !it->is_object()) {
            reason = std::string("\"") + section + "\" is not an object";
            return std::nullopt;
        }
    }
    OrderedMap<std::string, Entry> values;
    for (const char* section : kSections) {
        auto it = doc->find(section);
        if (it == doc->end()) continue;
        for (auto& [key, value] : it->items()) {
            int32_t i = 0;
            float f = 0;
            std::string s;
            std::string_view name = section;
            if (name == "int" && json::ReadValue(value, i))
                values.Set(key, i);
            else if (name == "float" && json::ReadValue(value, f))
                values.Set(key, f);
            else if (name == "string" && json::ReadValue(value, s))
                values.Set(key, std::move(s));
            else
                Log::Warning("Preference \"" + key + "\" in " + where + " is not a " + section + "; ignored");
        }
    }
    return values;
}

void PreferenceStore::Load() {
    // Held until Load returns, so setting the file aside and reading the previous copy are covered
    // too.
    std::lock_guard lock(Files::LockFor(m_path));
    if (!m_files.Exists(m_fileName)) return;
    auto bytes = m_files.Read(m_fileName);
    if (!bytes) {
        Log::Error("Preference file " + m_path.string() + " cannot be read");
        return LoadPrevious();
    }
    std::string reason;
    if (auto values = Parse(*bytes, m_path.string(), reason)) {
        m_values = std::move(*values);
        // The raw bytes are kept, not a new dump, so Save can compare them with its output and
        // store them unchanged as the previous copy.
        m_lastGood = std::move(*bytes);
        return;
    }
    SetAside(reason);
    LoadPrevious();
}

void PreferenceStore::LoadPrevious() {
    const std::string name = m_fileName + kPreviousSuffix;
    const std::string where = m_files.PathOf(name).string();
    auto bytes = m_files.Exists(name) ? m_files.Read(name) : std::nullopt;
    std::string reason = "there is none";
    if (bytes) {
        if (auto values = Parse(*bytes, where, reason)) {
            m_values = std::move(*values);
            // The next Save then writes these same bytes as the previous copy, so the good copy
            // survives the recovery.
            m_lastGood = std::move(*bytes);
            Log::Error("Preferences taken from the previous copy " + where);
            return;
        }
    }
    Log::Error("The previous copy of the preferences cannot be used either (" + reason +
               "); starting with no preferences");
}

void PreferenceStore::SetAside(const std::string& reason) {
    fs::path aside = m_path;
    aside += ".corrupt-" + UtcStamp();
    // A second file set aside within the same second gets "-2", then "-3", so an earlier one is
    // not overwritten.
    for (int n = 2; fs::exists(aside); ++n) {
        aside = m_path;
        aside += ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(m_path, aside, ec);
    if (ec) {
        Log::Error("Preference file " + m_path.string() + " is corrupt (" + reason + ") and cannot be set aside (" +
                   ec.message() + "); the next save replaces it");
        return;
    }
    Log::Error("Preference file " + m_path.string() + " is corrupt (" + reason + "); set aside as " + aside.string());
}

// Saving states A, B and C in turn leaves C in the file and B as the previous copy. Saving C again
// leaves B in place, because the bytes are equal.
bool PreferenceStore::Save() {
    json::Value doc = json::Value::object();
    json::Value ints = json::Value::object(), floats = json::Value::object(), strings = json::Value::object();
    for (const auto& [key, entry] : m_values) {
        if (auto i = std::get_if<int32_t>(&entry))
            ints[key] = *i;
        else if (auto f = std::get_if<float>(&entry))
            floats[key] = json::FromFloat(*f);
        else
            strings[key] = std::get<std::string>(entry);
    }
    doc["int"] = std::move(ints);
    doc["float"] = std::move(floats);
    doc["string"] = std::move(strings);
    std::string bytes = json::Dump(doc, 1);
    // The copy before this save stays beside it, so a file damaged later still leaves the one before.
    if (!m_lastGood.empty() && m_lastGood != bytes && !m_files.Write(m_fileName + kPreviousSuffix, m_lastGood))
        Log::Warning("The previous copy of the preferences could not be kept");
    // m_lastGood moves on only after a successful write, so after a failure it still holds the
    // earlier good bytes for the next attempt.
    if (m_files.Write(m_fileName, bytes)) {
        m_lastGood = std::move(bytes);
        return true;
    }
    Log::Error("Preferences could not be saved to " + m_path.string());
    return false;
}

}  // namespace engine
