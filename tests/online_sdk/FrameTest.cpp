/*
 * Checks the client's outgoing frame bytes, the request id sequence, the slicing helper and the
 * incremental reader for server frames. The reader tests share a fixture: Frame assembles a server
 * frame, Feed pushes raw bytes into the reader, and its callback copies each completed frame into
 * seen, which the tests then inspect. Byte order is pinned by hand-written hex, because Frame uses
 * the SDK's own Put helpers and could not reveal a mistake in them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "online_sdk/net/ClientFrame.h"
#include "online_sdk/net/RequestIdCreater.h"
#include "online_sdk/net/ServerFrameReader.h"
#include "online_sdk/net/SocketClientExt.h"
#include "tests/online_sdk/HexBytes.h"

using pvpsdk::ClientFrame;
using pvpsdk::ServerFrameReader;
using sdktest::Hex;
using sdktest::ToHex;

TEST(SdkFrameCodec, HeartbeatExample) {
    // Two bytes of id (00 01), four of message type (00 00 00 03), four of body length (zero
    // here), then the two checksum bytes 4a 98, all big-endian.
    EXPECT_EQ(ToHex(ClientFrame::Build(1, 3, {}, {})), "00 01 00 00 00 03 00 00 00 00 4a 98");
}

// Checksums computed independently (MD5 of frame + secret, eight big-endian words, folded).
TEST(SdkFrameCodec, ChecksumCoversHeaderBodyAndSecret) {
    EXPECT_EQ(ToHex(ClientFrame::Build(0, 1, Hex("0a 02 61 62"), "s3cr")),
              "00 00 00 00 00 01 00 00 00 04 0a 02 61 62 ab 5c");
    EXPECT_EQ(ToHex(ClientFrame::Build(5, 3, {}, "key")), "00 05 00 00 00 03 00 00 00 00 83 fc");
}

TEST(SdkFrameCodec, RequestIdsSkipZeroAndWrapAfter65499) {
    pvpsdk::RequestIdCreater::ResetForTests();
    EXPECT_EQ(pvpsdk::RequestIdCreater::GetOne(), 1);
    std::uint16_t last = 1;
    // One id is already taken, so 65498 more calls reach 65499; the call after that must give 1,
    // neither 65500 nor 0.
    for (int i = 0; i < 65498; ++i) {
        last = pvpsdk::RequestIdCreater::GetOne();
    }
    EXPECT_EQ(last, 65499);
    EXPECT_EQ(pvpsdk::RequestIdCreater::GetOne(), 1);
}

TEST(SdkFrameCodec, SubArrayGuards) {
    using pvpsdk::SocketClientExt;
    EXPECT_EQ(SocketClientExt::SubArray("abcdef", 1, 3), "bcd");
    EXPECT_EQ(SocketClientExt::SubArray("abcdef", 0, 6), "abcdef");
    // 4 + 3 runs past the six characters, and the result is empty rather than the shortened "ef".
    EXPECT_EQ(SocketClientExt::SubArray("abcdef", 4, 3), "");
    EXPECT_EQ(SocketClientExt::SubArray("abcdef", -1, 2), "");
    EXPECT_EQ(SocketClientExt::SubArray("abcdef", 0, 0), "");
    EXPECT_EQ(SocketClientExt::SubArray("", 0, 1), "");
}

namespace {

// Owns its body text, so a frame can still be compared after Feed has returned.
struct Seen {
    std::uint16_t id;
    std::int32_t code;
    std::int32_t type;
    std::string body;
};

class SdkServerFrameReader : public ::testing::Test {
protected:
    ServerFrameReader::Result Feed(const std::string& bytes) {
        return reader.Feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                           [this](const pvpsdk::ServerFrame& f) {
                               seen.push_back({f.requestId, f.errorCode, f.messageTypeId, std::string(f.body)});
                           });
    }
    // The header is 2 + 4 + 4 + 4 = 14 bytes, and the length field counts the body alone.
    static std::string Frame(std::uint16_t id, std::int32_t code, std::int32_t type, const std::string& body) {
        std::string f;
        pvpsdk::SocketClientExt::PutU16(f, id);
        pvpsdk::SocketClientExt::PutI32(f, code);
        pvpsdk::SocketClientExt::PutI32(f, type);
        pvpsdk::SocketClientExt::PutI32(f, static_cast<std::int32_t>(body.size()));
        return f + body;
    }

    ServerFrameReader reader;
    std::vector<Seen> seen;
};

}  // namespace

TEST_F(SdkServerFrameReader, HandWrittenHeaderIsReadBigEndian) {
    // The code bytes 00 00 27 11 are 0x2711, which is 10001.
    ASSERT_EQ(Feed(Hex("01 02 00 00 27 11 00 00 00 02 00 00 00 03 aa bb cc")), ServerFrameReader::Result::Ok);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, 0x0102);
    EXPECT_EQ(seen[0].code, 10001);
    EXPECT_EQ(seen[0].type, 2);
    EXPECT_EQ(ToHex(seen[0].body), "aa bb cc");
}

TEST_F(SdkServerFrameReader, SeveralFramesInOneReadInOrder) {
    Feed(Frame(1, 0, 2, "ab") + Frame(2, 0, 11, "") + Frame(3, 16, 108, "xyz"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].body, "ab");
    EXPECT_EQ(seen[1].type, 11);
    EXPECT_EQ(seen[1].body, "");
    EXPECT_EQ(seen[2].code, 16);
    EXPECT_EQ(seen[2].body, "xyz");
}

TEST_F(SdkServerFrameReader, FrameInOneBytePiecesIsHandedOverOnceComplete) {
    const std::string bytes = Frame(9, 0, 204, "hello") + Frame(10, 0, 2, "");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Feed(bytes.substr(i, 1));
        // The first frame takes 14 + 5 = 19 bytes, so nothing may be handed over while 18 or fewer
        // have arrived.
        if (i + 1 < 19) {
            EXPECT_TRUE(seen.empty()) << i;
        }
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].body, "hello");
    EXPECT_EQ(seen[1].id, 10);
}

TEST_F(SdkServerFrameReader, LengthLimits) {
    // 0xEFFF (61439) is the longest body accepted; 0xF000, one more, is refused below.
    const std::string largest(0xEFFF, 'x');
    ASSERT_EQ(Feed(Frame(1, 0, 502, largest)), ServerFrameReader::Result::Ok);  // grows past 40960
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body.size(), 0xEFFFu);
    EXPECT_GT(reader.capacity(), 40960u);

    // Only the 14 header bytes are fed: the length is judged before any body arrives.
    EXPECT_EQ(Feed(Hex("00 01 00 00 00 00 00 00 00 02 00 00 f0 00")), ServerFrameReader::Result::BadLength);
    EXPECT_EQ(reader.badLength(), 0xF000);
    // A separate reader, since the first has already reported a bad length. The bytes ff ff ff ff
    // read as a signed length of -1.
    ServerFrameReader fresh;
    const std::string negative = Hex("00 01 00 00 00 00 00 00 00 02 ff ff ff ff");
    EXPECT_EQ(fresh.Feed(reinterpret_cast<const std::uint8_t*>(negative.data()), negative.size(),
                         [](const pvpsdk::ServerFrame&) {}),
              ServerFrameReader::Result::BadLength);
    EXPECT_EQ(seen.size(), 1u);
}
