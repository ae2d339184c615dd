/*
 * Checks the JSON layer through a sample record with its own pair of converters: ToValue writes it
 * member by member and ReadValue fills an existing record back in. Reading is tolerant of missing
 * or unfit members, while malformed text yields no value at all. Numbers have to survive exactly,
 * both 64-bit integers and floats. The last tests cover the wrapped forms of lists and
 * dictionaries.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/store/Json.h"

using namespace engine;
using json::Value;

namespace friends {

// A plain record as the game keeps them: members in declared order, defaults where declared.
struct Friend {
    uint64_t id = 0;
    int64_t since = -1;
    std::string name = "nobody";
    float winRate = 0.25f;
    std::vector<int32_t> scores;
    bool online = false;
};

// The order of these writes is the order of the members in the text. Both converters live in the
// record's namespace, where argument-dependent lookup can find them from generic code.
Value ToValue(const Friend& f) {
    Value v = Value::object();
    json::Write(v, "id", f.id);
    json::Write(v, "since", f.since);
    json::Write(v, "name", f.name);
    json::Write(v, "winRate", f.winRate);
    json::Write(v, "scores", f.scores);
    json::Write(v, "online", f.online);
    return v;
}

// Fails only for a value that is not an object. A missing or unfit member leaves the field as it
// was, so f should come in holding its defaults.
bool ReadValue(const Value& v, Friend& f) {
    if (!v.is_object()) return false;
    json::Read(v, "id", f.id);
    json::Read(v, "since", f.since);
    json::Read(v, "name", f.name);
    json::Read(v, "winRate", f.winRate);
    json::Read(v, "scores", f.scores);
    json::Read(v, "online", f.online);
    return true;
}

}  // namespace friends

namespace {

friends::Friend ReadFriend(const std::string& text) {
    friends::Friend f;
    auto v = json::Parse(text);
    // EXPECT, since ASSERT needs a function returning void; text that fails to parse gives back a
    // default record.
    EXPECT_TRUE(v.has_value()) << text;
    if (v) ReadValue(*v, f);
    return f;
}

TEST(JsonTest, WritesMembersInDeclaredOrder) {
    friends::Friend f;
    f.id = 18446744073709551615ull;
    // Beyond the range where a double holds each integer, which ends at 9007199254740992, 2 to the
    // 53rd; a detour through double would change the last digit.
    f.since = -9007199254740993ll;
    f.name = "Ann";
    f.winRate = 0.1f;
    f.scores = {3, -4};
    f.online = true;
    EXPECT_EQ(json::Dump(ToValue(f)),
              R"({"id":18446744073709551615,"since":-9007199254740993,"name":"Ann","winRate":0.1,)"
              R"("scores":[3,-4],"online":true})");
}

TEST(JsonTest, SixtyFourBitIdsReadBackExact) {
    for (uint64_t id : {18446744073709551615ull, 9007199254740993ull, 0ull}) {
        auto f = ReadFriend(R"({"id":)" + std::to_string(id) + "}");
        EXPECT_EQ(f.id, id);
    }
    EXPECT_EQ(ReadFriend(R"({"since":-9223372036854775808})").since, std::numeric_limits<int64_t>::min());
}

TEST(JsonTest, TolerantRead) {
    // Unknown members ignored, missing ones keep their defaults.
    auto f = ReadFriend(R"({"zzz":{"deep":[1]},"name":"Bo","extra":null})");
    EXPECT_EQ(f.name, "Bo");
    EXPECT_EQ(f.id, 0u);
    EXPECT_EQ(f.since, -1);
    EXPECT_EQ(f.winRate, 0.25f);
    // Wrong types and out-of-range numbers keep the defaults.
    f = ReadFriend(R"({"id":-1,"since":"5","name":7,"winRate":"0.5","scores":{"a":1},"online":1})");
    // The field is unsigned, so an unchecked -1 would wrap to the largest 64-bit number.
    EXPECT_EQ(f.id, 0u);
    EXPECT_EQ(f.since, -1);
    EXPECT_EQ(f.name, "nobody");
    EXPECT_EQ(f.winRate, 0.25f);
    EXPECT_TRUE(f.scores.empty());
    EXPECT_FALSE(f.online);
    // Starts at 9, not 0, so that an untouched variable differs from a zeroed one. 2147483648 is
    // one above the int32_t maximum, and 2.5 must not be cut to 2.
    int32_t small = 9;
    json::Read(*json::Parse(R"({"n":2147483648})"), "n", small);
    EXPECT_EQ(small, 9);
    json::Read(*json::Parse(R"({"n":2.5})"), "n", small);
    EXPECT_EQ(small, 9);
    // A whole number reads into a float.
    f = ReadFriend(R"({"winRate":1})");
    EXPECT_EQ(f.winRate, 1.0f);
}

TEST(JsonTest, FloatsReadBackBitExact) {
    const float cases[] = {0.1f,
                           1.0f / 3.0f,
                           16777217.0f,
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::max(),
                           -0.0f,
                           2.15f,
                           123456.789f,
                           7.038531e-26f,  // goes wrong when the reader rounds through a double
                           -7.038531e-26f};
    for (float f : cases) {
        Value v = Value::object();
        json::Write(v, "x", f);
        std::string text = json::Dump(v);
        // A value that is in no case, so a Read that does nothing shows up.
        float back = 12345;
        json::Read(*json::Parse(text), "x", back);
        uint32_t a, b;
        // The bits are compared because == calls -0.0 and 0.0 equal.
        std::memcpy(&a, &f, 4);
        std::memcpy(&b, &back, 4);
        EXPECT_EQ(a, b) << text;
    }
    // Shortest digits, not the double expansion of the float.
    EXPECT_EQ(json::Dump(json::FromFloat(2.15f)), "2.15");
    EXPECT_EQ(json::Dump(json::FromFloat(std::numeric_limits<float>::quiet_NaN())), "null");
}

TEST(JsonTest, InvalidUtf8IsReplacedWhenWriting) {
    Value v = Value::object();
    // Split because B is a hex digit and would join the escape before it. The lone ff byte and the
    // unfinished c3 sequence each become U+FFFD, which is ef bf bd in UTF-8.
    json::Write(v, "name",
                std::string("A\xff"
                            "B\xc3"));
    EXPECT_EQ(json::Dump(v),
              "{\"name\":\"A\xef\xbf\xbd"
              "B\xef\xbf\xbd\"}");
}

TEST(JsonTest, ParseErrorsAnswerNull) {
    // The fifth text is well formed but for an invalid UTF-8 byte: writing replaces such a byte,
    // parsing refuses it.
    for (const char* text : {"", "{", "{\"a\":}", "[1,]", "{\"a\":\"\xff\"}", "nul"}) {
        std::string error;
        EXPECT_FALSE(json::Parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(JsonTest, ListShape) {
    std::vector<friends::Friend> list(2);
    list[1].id = 9007199254740993ull;
    std::string text = json::Dump(json::ListShape(std::vector<int32_t>{1, 2}));
    EXPECT_EQ(text, R"({"target":[1,2]})");
    auto back = json::ReadListShape<friends::Friend>(json::ListShape(list));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].id, 9007199254740993ull);
    // No "target": an empty list; not an object: null.
    EXPECT_TRUE(json::ReadListShape<int32_t>(*json::Parse("{}"))->empty());
    EXPECT_FALSE(json::ReadListShape<int32_t>(*json::Parse("[1]")));
    // An element of another type reads as a default element.
    EXPECT_EQ(*json::ReadListShape<int32_t>(*json::Parse(R"({"target":[1,"x",3]})")), (std::vector<int32_t>{1, 0, 3}));
}

TEST(JsonTest, DictionaryShape) {
    OrderedMap<std::string, int32_t> map;
    map.Set("b", 2);
    map.Set("a", 1);
    EXPECT_EQ(json::Dump(json::DictionaryShape(map)), R"({"keys":["b","a"],"values":[2,1]})");
    // The first n pairs, n the shorter list.
    auto back =
        json::ReadDictionaryShape<std::string, int32_t>(*json::Parse(R"({"keys":["x","y","z"],"values":[7,8]})"));
    // z has no partner in values and is dropped, so the map ends with two pairs.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Keys(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(back->At("y"), 8);
    using Dictionary = OrderedMap<std::string, int32_t>;
    std::optional<Dictionary> empty = json::ReadDictionaryShape<std::string, int32_t>(*json::Parse("{}"));
    EXPECT_TRUE(empty && empty->Empty());
    std::optional<Dictionary> repeated =
        json::ReadDictionaryShape<std::string, int32_t>(*json::Parse(R"({"keys":["a","a"],"values":[1,2]})"));
    // A repeated key makes the whole read fail, though Set on the map itself would overwrite.
    EXPECT_FALSE(repeated);
}

}  // namespace
