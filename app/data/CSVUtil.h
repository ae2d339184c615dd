#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"

using StringListMap = engine::OrderedMap<std::string, std::vector<std::string>>;

// Reads the game's plain-text tables once at start and fills GameData. Lines are split on "\n" after every
// "\r" is dropped; fields on ",", with no quoting and no trimming. Every loader stands alone: a missing table is
// logged ("binAsset is NULL") and the others still load. Empty lines are not rows.
class CSVUtil {
public:
    // Table loaders, in the order GameManager runs them.
    static void CSVParserColor(const std::string& CSVName);
    static void GetAllWordByText(const std::string& name);
    static void GetAllPrefabName(const std::string& name);
    static void CSVParserAloneConfig(const std::string& CSVName);
    static void CSVParserAdjust(const std::string& CSVName);
    static void CSVParserAvator(const std::string& CSVName);
    static void CSVParserCategoriesList(const std::string& CSVName);
    static void CSVParserAllCategories();
    static void CSVParserCategories(const std::string& CSVName);
    static void CSVParserKey_StringList(const std::string& CSVName, StringListMap& targetDic);
    // The country table: rows keyed by the full name, see ParseCountryRows.
    static void CSVParserCountry(const std::string& CSVName, StringListMap& targetDic);

    // (r, g, b, a) from "#RRGGBB", "RRGGBB", "0xRRGGBBAA" and the like; alpha is 1 unless 8 digits are given.
    // Bad text (fewer than 6 digits or a character that is not hexadecimal) logs and gives opaque white.
    static engine::Color HexToColor(std::string_view hex);
    static std::optional<engine::Color> TryHexToColor(std::string_view hex);

    // Text helpers the loaders share.
    static std::vector<std::string> SplitLines(std::string_view text);
    static std::vector<std::string> SplitFields(std::string_view line);
    // Keyed rows: field 0 is the key, the whole row is the value; a later row of the same key replaces it.
    static void ParseKeyedRows(std::string_view text, StringListMap& target);
    // Country rows (full name, code): in file order, a row with fewer than two fields logged and skipped, and of
    // two rows of one name the first kept.
    static void ParseCountryRows(std::string_view text, StringListMap& target);
    // One entry per non-empty line.
    static std::vector<std::string> ParseLineList(std::string_view text);
    // Two-field rows; a row without a second field is logged and skipped.
    static std::vector<std::pair<std::string, std::string>> ParsePairs(std::string_view text, std::string_view table);

private:
    // The text of a table in the resource folder, or nothing (logged "binAsset is NULL").
    static std::optional<std::string> LoadTable(const std::string& path);
};
