/*
 * Turns text tables into the maps and lists of GameData. Each loader fetches its text through
 * LoadTable, hands it to one of the shared parsers and stores the result; a missing table leaves
 * its target untouched. The parsers take plain text and touch no files, so they also work on text
 * from elsewhere. The category word lists depend on the category names having been loaded first.
 */
#include "app/data/CSVUtil.h"

#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/ResourcesManager.h"
#include "engine/core/Log.h"

using engine::Log;

// The piece after the last newline is kept even when empty: "a\r\nb\n" gives "a", "b" and "".
// Callers therefore skip empty lines themselves.
std::vector<std::string> CSVUtil::SplitLines(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean.push_back(c);
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = clean.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(clean.substr(start));
            break;
        }
        lines.push_back(clean.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

// Empty fields are kept, so "a,,b" gives three fields and column positions hold. The result has at
// least one field, which is why callers may read field 0 unchecked.
std::vector<std::string> CSVUtil::SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            break;
        }
        fields.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

void CSVUtil::ParseKeyedRows(std::string_view text, StringListMap& target) {
    for (auto& line : SplitLines(text)) {
        if (line.empty()) continue;
        auto fields = SplitFields(line);
        // Copied out first, because the next line moves the whole row, including field 0, into the
        // map.
        std::string key = fields[0];
        target.Set(key, std::move(fields));
    }
}

void CSVUtil::ParseCountryRows(std::string_view text, StringListMap& target) {
    for (auto& line : SplitLines(text)) {
        if (line.empty()) continue;
        auto fields = SplitFields(line);
        if (fields.size() < 2) {
            Log::Error("Contry: row without a code: " + line);
            continue;
        }
        // Tested before storing, since Set would replace the earlier row of that name.
        if (target.Find(fields[0])) continue;
        std::string key = fields[0];
        target.Set(key, std::move(fields));
    }
}

std::vector<std::string> CSVUtil::ParseLineList(std::string_view text) {
    std::vector<std::string> out;
    for (auto& line : SplitLines(text))
        if (!line.empty()) out.push_back(std::move(line));
    return out;
}

// Fields after the second are dropped, so "a,b,c" gives (a, b). Repeated keys stay in the list in
// file order, and the caller decides which one wins.
std::vector<std::pair<std::string, std::string>> CSVUtil::ParsePairs(std::string_view text, std::string_view table) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& line : SplitLines(text)) {
        if (line.empty()) continue;
        auto fields = SplitFields(line);
        if (fields.size() < 2) {
            Log::Error(std::string(table) + ": row without a second field: " + line);
            continue;
        }
        out.emplace_back(fields[0], fields[1]);
    }
    return out;
}

std::optional<engine::Color> CSVUtil::TryHexToColor(std::string_view hex) {
    std::string s(hex);
    // Removes the marker wherever it occurs, not just at the front. The match is case-sensitive:
    // in "0XFF8000" the X stays and the text is rejected as not hexadecimal.
    for (size_t p; (p = s.find("0x")) != std::string::npos;) s.erase(p, 2);
    for (size_t p; (p = s.find('#')) != std::string::npos;) s.erase(p, 1);
    if (s.size() < 6) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Every character is checked here, so `byte` below never combines a -1 from `digit`.
    for (char c : s)
        if (digit(c) < 0) return std::nullopt;
    auto byte = [&](size_t at) { return static_cast<float>(digit(s[at]) * 16 + digit(s[at + 1])); };
    // "#FF800080" gives red 1, green 128/255, blue 0 and alpha 128/255. Any length other than 8
    // gives full alpha, and digits beyond the sixth are then ignored.
    float a = s.size() == 8 ? byte(6) : 255.0f;
    return engine::Color{byte(0) / 255.0f, byte(2) / 255.0f, byte(4) / 255.0f, a / 255.0f};
}

engine::Color CSVUtil::HexToColor(std::string_view hex) {
    if (auto c = TryHexToColor(hex)) return *c;
    Log::Error("bad colour text: " + std::string(hex));
    return engine::Color::White();
}

std::optional<std::string> CSVUtil::LoadTable(const std::string& path) {
    auto text = ResourcesManager::LoadText(path);
    if (!text) Log::Error("binAsset is NULL");
    return text;
}

void CSVUtil::CSVParserColor(const std::string& CSVName) {
    auto text = LoadTable("OtherData/UI_color/" + CSVName);
    if (text) ParseKeyedRows(*text, GameData::Instance().ColorConfigDic);
}

// The numbered lists are cumulative upper bounds, not exact lengths: a five-letter word goes into
// the 5, 6 and 7 lists as well as the full one. Length is counted in bytes. Words are appended, so
// a second call would add them again.
void CSVUtil::GetAllWordByText(const std::string& name) {
    auto text = LoadTable("OtherData/" + name);
    if (!text) return;
    auto& data = GameData::Instance();
    for (auto& word : ParseLineList(*text)) {
        size_t n = word.size();
        if (n <= 7) data.targetWords_7.push_back(word);
        if (n <= 6) data.targetWords_6.push_back(word);
        if (n <= 5) data.targetWords_5.push_back(word);
        if (n <= 4) data.targetWords_4.push_back(word);
        if (n <= 3) data.targetWords_3.push_back(word);
        // Must stay last, because the move empties `word` and the lines above copy it.
        data.targetWords_all.push_back(std::move(word));
    }
}

void CSVUtil::GetAllPrefabName(const std::string& name) {
    auto text = LoadTable("OtherData/" + name);
    if (!text) return;
    auto& list = GameData::Instance().needAsynLoadingPrefabName;
    for (auto& line : ParseLineList(*text)) list.push_back(std::move(line));
}

void CSVUtil::CSVParserAloneConfig(const std::string& CSVName) {
    auto text = LoadTable("OtherData/" + CSVName);
    if (text) ParseKeyedRows(*text, GameData::Instance().StandAloneLevelcofig);
}

void CSVUtil::CSVParserAdjust(const std::string& CSVName) {
    auto text = LoadTable("OtherData/" + CSVName);
    if (!text) return;
    auto& dic = GameData::Instance().AdjustEventDic;
    // Pairs are stored in file order, so the last row of a repeated key wins.
    for (auto& [key, value] : ParsePairs(*text, CSVName)) dic.Set(key, value);
}

void CSVUtil::CSVParserAvator(const std::string& CSVName) {
    auto text = LoadTable("OtherData/" + CSVName);
    if (!text) return;
    auto& dic = GameData::Instance().ShopAvatorDic;
    // A value that isn't a valid integer is stored as -1, and its key still gets an entry.
    for (auto& [key, value] : ParsePairs(*text, CSVName)) dic.Set(key, GameTools::StringToInt(value));
}

void CSVUtil::CSVParserCategoriesList(const std::string& CSVName) {
    auto text = LoadTable("OtherData/" + CSVName);
    // Replaces the list, unlike the prefab names, which are appended.
    if (text) GameData::Instance().categoriesList = ParseLineList(*text);
}

// Run CSVParserCategoriesList first; with an empty list this loads nothing.
void CSVUtil::CSVParserAllCategories() {
    auto names = GameData::Instance().categoriesList;
    for (auto& name : names) CSVParserCategories(name);
}

// The category name serves as both the file name under "WordData/" and the key in GameWordDic. A
// category whose table is missing gets no new entry.
void CSVUtil::CSVParserCategories(const std::string& CSVName) {
    auto text = LoadTable("WordData/" + CSVName);
    if (text) GameData::Instance().GameWordDic.Set(CSVName, ParseLineList(*text));
}

void CSVUtil::CSVParserCountry(const std::string& CSVName, StringListMap& targetDic) {
    auto text = LoadTable(CSVName);
    if (text) ParseCountryRows(*text, targetDic);
}

// The path is used as given, without the "OtherData/" prefix other loaders add, and the caller
// chooses the map to fill.
void CSVUtil::CSVParserKey_StringList(const std::string& CSVName, StringListMap& targetDic) {
    auto text = LoadTable(CSVName);
    if (text) ParseKeyedRows(*text, targetDic);
}
