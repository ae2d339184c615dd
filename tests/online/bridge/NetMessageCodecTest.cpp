/*
 * Pins the wire format of WordSearchEvent against bytes worked out by hand. Builder functions fill
 * events, a table pairs them with hex text, and one test encodes each event, decodes its bytes and
 * encodes the result again. The remaining tests feed hex straight to the decoder to check field
 * values, unknown fields and malformed input. Both sides of a byte comparison pass through ToHex,
 * so the spacing in the table only groups fields for the reader.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/bridge/NetMessageCodec.h"
#include "tests/online_sdk/HexBytes.h"

using NetWorkData::WordSearchEvent;
using sdktest::Hex;
using sdktest::ToHex;

namespace {

struct CodecCase {
    const char* what;
    WordSearchEvent event;
    const char* bytes;
};

// A tag is the field number times 8 plus the wire type: the search word is field 6 with wire type
// 2, so 6 * 8 + 2 = 50 = 0x32, then the length 03 and the letters 43 41 54.
WordSearchEvent Word() {
    WordSearchEvent e;
    e.set_id("7");
    e.set_searchword("CAT");
    e.set_type(1);
    e.set_startname("Grid0102");
    e.set_endname("Grid0104");
    return e;
}

// For type 56 the bytes read 38 38: the first is the tag of field 7 (7 * 8 + 0 = 56), the second
// the value, which happens to be equal.
WordSearchEvent OfType(int32_t type) {
    WordSearchEvent e;
    e.set_id("7");
    e.set_type(type);
    return e;
}

// The host's start message: the type 0 and the empty picture address stay off the wire.
WordSearchEvent HostStart() {
    WordSearchEvent e;
    e.set_id("100001");
    e.set_name("Ann");
    e.set_level(3);
    e.set_avatar("");
    // A varint carries seven bits per byte, lowest first: 123456 = 64 + 68 * 128 + 7 * 16384,
    // which gives c0 c4 07.
    e.set_seed(123456);
    e.set_type(0);
    e.set_exp(40);
    e.set_country("us");
    e.set_avatarname("Avator_3");
    return e;
}

// The challenged side's start message in a friend match: seed 0 and exp 0 are defaults, so neither travels.
WordSearchEvent GuestStartWithDifficulty() {
    WordSearchEvent e;
    e.set_id("100002");
    e.set_name("Bo");
    e.set_level(1);
    e.set_seed(0);
    e.set_exp(0);
    e.set_difficulty(4);
    return e;
}

WordSearchEvent NegativeLevel() {
    WordSearchEvent e;
    // A negative int32 is sign-extended to 64 bits first: nine bytes carry 63 bits and the tenth
    // the last one, hence the closing 01.
    e.set_level(-1);
    return e;
}

const CodecCase kCases[] = {
    {"word claim", Word(),
     "0a 01 37  32 03 43 41 54  38 01  42 08 47 72 69 64 30 31 30 32  4a 08 47 72 69 64 30 31 30 34"},
    {"emoji 51 travels as type 56", OfType(56), "0a 01 37  38 38"},
    {"rematch", OfType(2), "0a 01 37  38 02"},
    {"host start", HostStart(),
     "0a 06 31 30 30 30 30 31  12 03 41 6e 6e  18 03  28 c0 c4 07  50 28  5a 02 75 73"
     "  62 08 41 76 61 74 6f 72 5f 33"},
    {"guest start with difficulty", GuestStartWithDifficulty(), "0a 06 31 30 30 30 30 32  12 02 42 6f  18 01  68 04"},
    {"negative int32 takes ten bytes", NegativeLevel(), "18 ff ff ff ff ff ff ff ff ff 01"},
};

}  // namespace

TEST(NetMessageCodecTest, EncodesHandWorkedBytesAndReadsThemBack) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ToHex(NetMessageCodec::Encode(c.event)), ToHex(Hex(c.bytes)));
        auto back = NetMessageCodec::Decode(Hex(c.bytes));
        ASSERT_TRUE(back.has_value());
        // Encoding the decoded event again compares all its fields at once, since a lost or
        // misread one changes the bytes.
        EXPECT_EQ(ToHex(NetMessageCodec::Encode(*back)), ToHex(Hex(c.bytes)));
    }
}

TEST(NetMessageCodecTest, ReadsTheFieldsOfAStartMessage) {
    auto e = NetMessageCodec::Decode(Hex("0a 06 31 30 30 30 30 32  12 02 42 6f  18 01  68 04"));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->id(), "100002");
    EXPECT_EQ(e->name(), "Bo");
    EXPECT_EQ(e->seed(), 0);
    EXPECT_EQ(e->type(), 0);
    EXPECT_EQ(e->difficulty(), 4);
    // The zero from seed() is the default for a field that was not in the bytes; only has_seed
    // tells that here.
    EXPECT_FALSE(e->has_seed());
}

TEST(NetMessageCodecTest, KeepsUnknownFieldsAsideAndNeverSendsThemOn) {
    // Field 20 (varint 5) between the id and the type.
    auto e = NetMessageCodec::Decode(Hex("0a 01 37  a0 01 05  38 02"));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->type(), 2);
    EXPECT_EQ(ToHex(NetMessageCodec::Encode(*e)), ToHex(Hex("0a 01 37 38 02")));
}

// Each entry must give an empty optional, not a partly filled event. The wire type is the low
// three bits of the tag, so 0f is field 1 with wire type 7.
TEST(NetMessageCodecTest, RefusesBytesThatAreNotAMessage) {
    const char* broken[] = {
        "0a 05 31",                             // a text longer than what follows
        "38",                                   // a tag without its value
        "38 ff ff ff ff ff ff ff ff ff ff 01",  // a varint of eleven bytes
        "0f",                                   // wire type 7
        "00 01",                                // field number 0
    };
    for (const char* bytes : broken) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(NetMessageCodec::Decode(Hex(bytes)).has_value());
    }
}
