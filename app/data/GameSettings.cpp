/*
 * Looks up a setting by key in three places: the environment, a settings file, then a built-in
 * table, taking the first value that is not empty. The file is parsed on the first lookup that
 * gets past the environment and kept in per-engine state until Reload clears it. The environment
 * is asked again on each call, so a change there shows at once, while an edited file needs Reload.
 */
#include "app/data/GameSettings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "app/EngineSlot.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

namespace {

const std::map<std::string, std::string> kBuiltIn = {
    // Built-in values point only at example.com: a real build sets its own pages.
    {"store_page", "https://wordsearch-puzzle.example.com/store"},
    {"facebook_page", "https://wordsearch-puzzle.example.com/facebook"},
    {"twitter_page", "https://wordsearch-puzzle.example.com/twitter"},
    {"privacy_page", "https://wordsearch-puzzle.example.com/privacy"},
    {"feedback_email", "feedback@wordsearch-puzzle.example.com"},
};

// Read once from the data folder of the engine that asks: each engine reads its own.
struct SettingsFile {
    // Null means the file has not been looked for yet; an empty map means it was, and gave
    // nothing.
    std::optional<std::map<std::string, std::string>> values;
};

std::string Trim(std::string s) {
    // std::isspace is undefined for negative values, so characters are passed as unsigned char.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && blank(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

const std::map<std::string, std::string>& FileValues() {
    std::optional<std::map<std::string, std::string>>& file = GameState<SettingsFile>().values;
    if (file) return *file;
    // Filled before the file is opened, so a missing file is remembered too and not tried again on
    // each lookup.
    file.emplace();
    std::filesystem::path path;
    if (const char* named = std::getenv("WORDSEARCH_SETTINGS_FILE"); named && *named)
        path = named;
    else if (!engine::DataFolder::Path().empty())
        path = engine::DataFolder::Path() / "settings.conf";
    if (path.empty()) return *file;
    std::ifstream in(path);
    if (!in) return *file;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        // The line is already trimmed, so an indented "#" also starts a comment.
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first "=", so a value may contain more of them: "store_page = a?b=c" gives
        // the key "store_page" and the value "a?b=c". A repeated key takes its last line.
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            engine::Log::Warning("settings: line " + std::to_string(number) + " of " + path.string() +
                                 " has no \"=\"; skipped");
            continue;
        }
        (*file)[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    return *file;
}

}  // namespace

std::string GameSettings::Get(const std::string& key) {
    std::string envName = "WORDSEARCH_";
    for (char c : key) envName += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The key "store_page" is looked up as WORDSEARCH_STORE_PAGE. A variable that is set but empty
    // counts as not set.
    if (const char* env = std::getenv(envName.c_str()); env && *env) return env;
    const auto& file = FileValues();
    // An empty value in the file, as in "store_page=", falls through to the built-in one.
    if (auto it = file.find(key); it != file.end() && !it->second.empty()) return it->second;
    auto it = kBuiltIn.find(key);
    return it == kBuiltIn.end() ? std::string() : it->second;
}

void GameSettings::Reload() { GameState<SettingsFile>().values.reset(); }

std::string GameSettings::StorePageUrl() { return Get("store_page"); }
std::string GameSettings::FacebookUrl() { return Get("facebook_page"); }
std::string GameSettings::TwitterUrl() { return Get("twitter_page"); }
std::string GameSettings::PrivacyUrl() { return Get("privacy_page"); }
std::string GameSettings::FeedbackEmail() { return Get("feedback_email"); }
