/*
 * Checks the text parsers behind the game's tables by giving them small literal inputs with the
 * awkward cases in them: mixed line ends, empty lines, short rows, odd digit counts and numbers
 * out of range. No engine is started; where a parser reports bad input, a LogCapture made before
 * the call collects the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/data/CSVUtil.h"
#include "app/platform/GameTools.h"
#include "tests/rig/LogCapture.h"

namespace {

TEST(CSVUtil, LinesDropCarriageReturnsAndKeepEmptyLines) {
    // The last newline opens one more line, so the result ends with an empty string. Fields are
    // not trimmed either: " y" keeps its space.
    EXPECT_EQ(CSVUtil::SplitLines("A\r\nB\n\nC\n"), (std::vector<std::string>{"A", "B", "", "C", ""}));
    EXPECT_EQ(CSVUtil::SplitFields("1,,x, y"), (std::vector<std::string>{"1", "", "x", " y"}));
}

// Key 1 occurs twice: the later row 1,6,6 replaces the value, while the key keeps its first place
// at index 0. The empty line adds no empty key.
TEST(CSVUtil, KeyedRowsKeepTheWholeRowAndTheLaterDuplicate) {
    StringListMap map;
    CSVUtil::ParseKeyedRows("1,4,4\r\n2,5,5\n1,6,6\n\n", map);
    ASSERT_EQ(map.Size(), 2u);
    EXPECT_EQ(map.EntryAt(0).first, "1");
    EXPECT_EQ(map.At("1"), (std::vector<std::string>{"1", "6", "6"}));
    EXPECT_EQ(map.At("2"), (std::vector<std::string>{"2", "5", "5"}));
    EXPECT_FALSE(map.Contains(""));
}

TEST(CSVUtil, LineListsSkipEmptyLines) {
    EXPECT_EQ(CSVUtil::ParseLineList("CAT\n\nHORSE\r\n\n"), (std::vector<std::string>{"CAT", "HORSE"}));
}

// Only the first two fields count, so "extra" is dropped, and a bad row does not stop the rows
// after it.
TEST(CSVUtil, PairRowsWithoutASecondFieldAreLoggedAndSkipped) {
    rig::LogCapture log;
    auto pairs = CSVUtil::ParsePairs("Avator_1,300\nAvator_2\nAvator_3,x,extra\n", "AvatorShop");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"Avator_1", "300"}));
    EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"Avator_3", "x"}));
    EXPECT_TRUE(log.Contains("AvatorShop: row without a second field: Avator_2"));
}

TEST(CSVUtil, HexToColorTable) {
    struct Case {
        const char* text;
        float r, g, b, a;
    };
    const float k128 = 128.0f / 255.0f;
    // The prefix may be #, 0x or absent. Eight digits end with alpha; with six, alpha is 1. With
    // seven, the odd last digit is ignored: #1122334 gives 0x11, 0x22, 0x33 and alpha 1.
    for (Case c : {Case{"#FF8000", 1, k128, 0, 1}, Case{"0x00FF0080", 0, 1, 0, k128}, Case{"ffffff", 1, 1, 1, 1},
                   Case{"#11223344", 17 / 255.0f, 34 / 255.0f, 51 / 255.0f, 68 / 255.0f},
                   Case{"#1122334", 17 / 255.0f, 34 / 255.0f, 51 / 255.0f, 1}}) {
        auto color = CSVUtil::TryHexToColor(c.text);
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_FLOAT_EQ(color->r, c.r) << c.text;
        EXPECT_FLOAT_EQ(color->g, c.g) << c.text;
        EXPECT_FLOAT_EQ(color->b, c.b) << c.text;
        EXPECT_FLOAT_EQ(color->a, c.a) << c.text;
    }
}

TEST(CSVUtil, BadColourTextIsRejectedAndLogged) {
    // Fewer than six digits, a letter outside A to F or a space inside the text each give no
    // value.
    for (const char* bad : {"", "#FFF", "#GG0000", "12345", "#FF 000"})
        EXPECT_FALSE(CSVUtil::TryHexToColor(bad)) << bad;
    rig::LogCapture log;
    // Unlike TryHexToColor, this always yields a colour: white stands in for bad text, and the log
    // tells about it.
    auto c = CSVUtil::HexToColor("#12");
    EXPECT_EQ(c, engine::Color::White());
    EXPECT_TRUE(log.Contains("bad colour text: #12"));
}

TEST(GameTools, StringToIntTable) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // Spaces around the number and a plus sign are accepted. Everything else gives -1, including
    // 2147483648, which is one more than int32_t can hold, so a caller cannot tell a failure from
    // a real -1.
    for (Case c : {Case{"300", 300}, Case{"-5", -5}, Case{" 42 ", 42}, Case{"+7", 7}, Case{"12a", -1}, Case{"", -1},
                   Case{"2147483648", -1}, Case{"1.5", -1}})
        EXPECT_EQ(GameTools::StringToInt(c.text), c.value) << c.text;
}

}  // namespace
