// What one player may store, and that nothing the service sends is over what clients accept: every field
// bounded, updates over a bound refused with their codes, the largest frames within the frame limit, leaderboard
// pages and the test-mode journal bounded.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "local_service/GameWire.h"
#include "local_service/LocalService.h"
#include "local_service/ServiceBounds.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "tests/local_service/ProtoBodies.h"
#include "tests/local_service/RawPeer.h"

using localservice::LocalService;
using localservice::LocalServiceOptions;
using localservice::Profile;
using localservice::ServiceFrame;
using lstest::RawPeer;
namespace bounds = localservice::bounds;

using lstest::Bytes;

namespace {

// Request types as they stand in the frame header; Check sends the first, and Pair and the table
// of cases send the others through Call.
constexpr std::int32_t kCheckToken = 1;
constexpr std::int32_t kMatch = 138;
constexpr std::int32_t kMemberData = 130;
constexpr std::int32_t kRoomData = 133;
constexpr std::int32_t kAppData = 301;
constexpr std::int32_t kAppInfo = 305;
constexpr std::int32_t kRoomMessage = 107;

// Returns the first comma-separated field of each line that is not empty, or the whole line if it
// has no comma. A file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(std::string(WS_RESOURCES_DIR) + "/OtherData/" + file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line.substr(0, line.find(',')));
    }
    return lines;
}

// A name at its bound, of characters the record's JSON writes escaped (two bytes each: the service's names
// carry no control characters).
std::string WorstName() { return std::string(bounds::kName, '"'); }
// Only the length counts in these size checks, so the text is replaced by twice as many plain
// characters, which need no escaping in the JSON around them.
std::string Escaped(const std::string& text) { return std::string(text.size() * 2, 'u'); }

// The game's own largest "infos": every emoji set, shop avatar and category owned, numbers at their widest.
std::string LargestInfos() {
    std::string avatars, categories, emoji;
    for (const std::string& a : Lines("AvatorShop.txt")) avatars += (avatars.empty() ? "\"" : ",\"") + a + "\"";
    for (std::size_t i = 0; i < Lines("CategoriesList.txt").size(); ++i)
        categories += (i == 0 ? "" : ",") + std::to_string(-2147483647 + static_cast<int>(i));
    // Counting up from -2147483647 gives different numbers that are all eleven characters wide,
    // the most a 32-bit integer takes. The categories above are made the same way.
    for (int i = 0; i < 13; ++i) emoji += (i == 0 ? "" : ",") + std::to_string(-2147483647 + i);
    const std::string i32 = "-2147483648";
    // The JSON is put together by hand to hold the longest spelling of each value: 20 digits for
    // the 64-bit numbers, eleven characters for the 32-bit ones, and `false`, which is one
    // character longer than `true`.
    return "{\"dataVersion\":18446744073709551615,\"id\":18446744073709551615,\"name\":\"" + Escaped(WorstName()) +
           "\",\"imgUrl\":\"" + Escaped(std::string(bounds::kAvatar, 'x')) + "\",\"country\":\"" +
           Escaped(std::string(bounds::kCountry, 'x')) + "\",\"exp\":-3.40282347e+38,\"winCount\":" + i32 +
           ",\"totalNumber\":" + i32 + ",\"cupCount\":" + i32 + ",\"highestCupCount\":" + i32 +
           ",\"highestAloneLevel\":" + i32 + ",\"OpenLockUI_5\":false,\"OpenLockUI_10\":false,\"coin\":" + i32 +
           ",\"emojiType\":" + i32 + ",\"emojiHaveList\":[" + emoji + "],\"shopAvatorHaveList\":[" + avatars +
           "],\"categoriesHaveList\":[" + categories + "],\"avatorName\":\"Avator_26\",\"isAI\":false," +
           "\"matchAIAdaptiveTime\":[-3.40282347e+38,-3.40282347e+38,-3.40282347e+38,-3.40282347e+38,"
           "-3.40282347e+38,-3.40282347e+38],\"removeads\":false,\"dailyGiftCount\":" +
           i32 + "}";
}

// What the record holds for one friend. The first test stores 50 of these next to "infos", each
// under a friend's id as its key.
std::string LargestHeadToHead() {
    return "{\"friendName\":\"" + Escaped(WorstName()) +
           "\",\"friendId\":18446744073709551615,\"myScore\":-2147483648,\"friendScore\":-2147483648,"
           "\"friendLevel\":-2147483648}";
}

// Custom data that uses up a bound: keys at their longest, values filling the total.
std::map<std::string, std::string> Full(const bounds::DataBounds& b) {
    std::map<std::string, std::string> data;
    std::size_t left = b.totalBytes;
    // Fills greedily. With keys of 10, values of 100 and a total of 250, the entries take 110, 110
    // and 10 + 20, which leaves 0. The loop needs more than one key's worth left, so the
    // subtraction below cannot wrap and each value has at least one byte.
    for (int i = 0; left > b.keyBytes && data.size() < b.keys; ++i) {
        std::string key = std::to_string(i);
        // The number in front keeps the padded keys apart, as long as it fits within keyBytes.
        key.resize(b.keyBytes, 'k');
        const std::size_t value = std::min(b.valueBytes, left - b.keyBytes);
        data[key] = std::string(value, 'v');
        left -= b.keyBytes + value;
    }
    // The most keys, each short, costs more in framing than a few long ones: take the worse of the two.
    std::map<std::string, std::string> many;
    for (std::size_t i = 0; i < b.keys; ++i) {
        std::string key = std::to_string(i);
        key.resize(b.keyBytes, 'k');
        // Each key gets an equal share of the total. The share has to be at least keyBytes, or
        // this unsigned subtraction would wrap to a huge length. What the division leaves over
        // stays unused.
        many[key] = std::string(b.totalBytes / b.keys - b.keyBytes, 'v');
    }
    // Measures both candidates in the same message, whichever kind of data the bounds belong to;
    // only the comparison of the two sizes matters.
    const auto encoded = [](const std::map<std::string, std::string>& d) {
        PVPProtobuf::AppPlayerInfo info;
        localservice::wire::PutPairs(info.mutable_custom_data(), d);
        return info.ByteSizeLong();
    };
    // Both maps must be acceptable to the service, or the sizes measured with them would stand for
    // data it never stores. A failure here is reported in the test that called Full.
    EXPECT_TRUE(bounds::Fits(data, b));
    EXPECT_TRUE(bounds::Fits(many, b));
    return encoded(many) > encoded(data) ? many : data;
}

// A profile with its bounded fields filled to their limits. Callers count down from the highest
// 64-bit number, which keeps the ids different and all 20 digits long.
Profile FullProfile(std::uint64_t id) {
    Profile p;
    p.id = id;
    p.name = WorstName();
    p.avatar = std::string(bounds::kAvatar, 'a');
    p.country = std::string(bounds::kCountry, 'c');
    p.icon = std::string(bounds::kIcon, 'i');
    // The lowest 32-bit value, written without a literal beyond the range of int; the unsigned
    // fields below take their highest value.
    p.level = p.score = p.winTimes = p.loseTimes = -2147483647 - 1;
    p.number = p.customDataNumber = 0xFFFFFFFFu;
    p.accessToken = std::string(24, 't');
    p.facebookUid = "fb" + std::to_string(id);
    p.customData = Full(bounds::kAppData);
    return p;
}

}  // namespace

namespace {

// Member and Room are simple stand-alone shapes that are handed to wire::FillRoom, which works on
// them by their member names, so a rename here has to follow that function. A default-made Member
// already carries its full custom data.
struct Member {
    std::uint32_t customDataNumber = 0xFFFFFFFFu;
    std::map<std::string, std::string> customData = Full(bounds::kMemberData);
    bool left = false;
};
struct Room {
    std::string id = "room18446744073709551615";
    std::vector<std::uint64_t> sequence{~0ull, ~0ull - 1};
    // The keys are the ids listed in `sequence`, and also those of the two profiles in the
    // check-token reply below, so the room and the profiles describe the same two players.
    std::map<std::uint64_t, Member> members{{~0ull, {}}, {~0ull - 1, {}}};
    std::uint32_t customDataNumber = 0xFFFFFFFFu;
    std::map<std::string, std::string> customData = Full(bounds::kRoomData);
};

}  // namespace

// Needs no running service: each message is built in memory with its fields at their limits, and
// its encoded size is compared with the limit.
TEST(LocalServiceBounds, TheGamesLargestRecordFitsAndTheLargestFramesStayWithinTheLimit) {
    // Used twice: as the number of head-to-head entries the record must have room for, and as the
    // least number of friends a list must hold.
    constexpr int kFriends = 50;
    std::map<std::string, std::string> mine{{"infos", LargestInfos()}};
    // Counting down from the highest id keeps the keys different and 20 digits long, the longest
    // an id can be.
    for (int i = 0; i < kFriends; ++i) mine[std::to_string(18446744073709551615ull - i)] = LargestHeadToHead();
    // Keys and values are added up for the messages only; the verdict comes from Fits.
    std::size_t used = 0;
    for (const auto& [k, v] : mine) used += k.size() + v.size();
    EXPECT_TRUE(bounds::Fits(mine, bounds::kAppData)) << used << " bytes";
    std::printf("largest \"infos\" %zu bytes, head-to-head %zu bytes; with %d friends %zu of %zu bytes\n",
                LargestInfos().size(), LargestHeadToHead().size(), kFriends, used, bounds::kAppData.totalBytes);

    // A check-token reply of a player in a room: its profile, the other member's, the room's data, all full.
    PVPProtobuf::Socket_CheckToken_Response check;
    localservice::wire::FillProfile(*check.mutable_player_info(), FullProfile(~0ull));
    check.mutable_lobby_info()->set_lobby_id(-1);
    check.mutable_lobby_info()->set_name("Friends");
    // FillRoom gets a default Room, which already has two members and all of its custom data at
    // the bounds.
    localservice::wire::FillRoom(*check.mutable_room_info(), Room{});
    localservice::wire::FillProfile(*check.add_app_player_infos(), FullProfile(~0ull - 1));
    check.set_is_matching(true);
    const std::size_t checkBytes = check.ByteSizeLong();
    EXPECT_LE(checkBytes, static_cast<std::size_t>(ServiceFrame::kMaxBody));
    std::printf("largest check-token reply %zu of %d bytes\n", checkBytes, ServiceFrame::kMaxBody);

    // A friend list at every bound: the friends it holds within the limit (more are refused when accepted).
    PVPProtobuf::Social_GetFriendList_Response list;
    int friends = 0;
    // Adds friends until the list passes the limit. The break comes before the increment, so the
    // entry that went over is not counted: if the 61st does, `friends` stays at 60.
    for (;; ++friends) {
        const Profile f = FullProfile(~0ull - static_cast<std::uint64_t>(friends));
        auto* e = list.add_friends();
        e->set_player_id(f.id);
        e->set_facebook_uid(f.facebookUid);
        e->set_name(f.name);
        e->set_avatar(f.avatar);
        e->set_country_code(f.country);
        e->set_source_from(3);
        e->set_is_installed(true);
        e->set_player_info_access_token(f.accessToken);
        e->set_level(f.level);
        e->set_score(f.score);
        e->set_is_online(1);
        e->set_icon(f.icon);
        if (list.ByteSizeLong() > static_cast<std::size_t>(ServiceFrame::kMaxBody)) break;
    }
    EXPECT_GE(friends, kFriends);
    std::printf("a friend list at every bound holds %d friends within the limit\n", friends);

    // A leaderboard page of rows at every bound, within the 8 MiB a client reads of a reply.
    PVPProtobuf_Token::Leaderboard_GetList_Response page;
    for (int i = 0; i < bounds::kLeaderboardRows; ++i) {
        const Profile p = FullProfile(~0ull - static_cast<std::uint64_t>(i));
        auto* m = page.add_member_infos();
        m->set_player_id(p.id);
        m->set_name(p.name);
        m->set_avatar(p.avatar);
        m->set_score(p.score);
        m->set_country_code(p.country);
        m->set_level(p.level);
        m->set_win_times(p.winTimes);
        m->set_lose_times(p.loseTimes);
        m->set_order(0xFFFFFFFFu);
        m->set_player_info_access_token(p.accessToken);
        m->set_icon(p.icon);
    }
    // 8u << 20 is 8388608 bytes. The page travels as an HTTP reply and not in a frame, so it is
    // held to this limit and not to kMaxBody.
    EXPECT_LE(page.ByteSizeLong(), 8u << 20);
    std::printf("a leaderboard page at every bound: %zu bytes of %u\n", page.ByteSizeLong(), 8u << 20);
}

namespace {

// Gives each test its own service in test mode, with helpers for both protocols. A peer has to
// pass Check before Call can be used on it, and Pair does that for two players and puts them into
// one room.
class LocalServiceSizes : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_unique<LocalService>(LocalServiceOptions::TestMode());
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // service being up.
        ASSERT_TRUE(service->Start());
    }
    // Connects and logs the session in. Its ASSERTs leave only this function: the calling test
    // goes on, with the failure recorded.
    void Check(RawPeer& peer, const localservice::Session& s) {
        PVPProtobuf::Socket_CheckToken_Request q;
        q.set_proto_version(2);
        q.set_token(s.token);
        ASSERT_TRUE(peer.Connect(service->tcpPort()));
        // Id 0 is used for the login; Call raises the counter before sending, so its own requests
        // start at 1.
        peer.SendFrame(0, kCheckToken, Bytes(q), s.secret);
        const auto reply = peer.ReadFrame();
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->code, 0);
        lastCheckBytes = reply->body.size();
    }
    std::int32_t Call(RawPeer& peer, const localservice::Session& s, std::int32_t type, const std::string& body) {
        peer.SendFrame(++id, type, body, s.secret);
        // Frames with another id are read and thrown away, since the service may send something
        // between the request and its reply. -1 means that no frame came within ReadFrame's
        // time-out or that the connection closed.
        for (;;) {
            const auto reply = peer.ReadFrame();
            if (!reply) return -1;
            if (reply->requestId == id) return reply->code;
        }
    }
    std::int32_t Http(const std::string& path, const std::string& body, const localservice::Session& s,
                      std::string* out = nullptr) {
        // A new connection for each request, since HttpPost asks for the connection to be closed
        // after the reply.
        RawPeer http;
        EXPECT_TRUE(http.Connect(service->httpPort()));
        http.Send(lstest::HttpPost(path, lstest::SignedForm(body, s.token, s.secret)));
        const auto [status, reply] = lstest::HttpReply(http.ReadAll(5000));
        // Hands out the message behind the four-byte result code. A reply shorter than that leaves
        // `out` as it was, and the function returns -1.
        if (out != nullptr && reply.size() >= 4) *out = reply.substr(4);
        return lstest::ReplyCode(reply);
    }
    // Two players matched into one room.
    void Pair(RawPeer& a, const localservice::Session& sa, RawPeer& b, const localservice::Session& sb) {
        Check(a, sa);
        Check(b, sb);
        PVPProtobuf::Lobby_MatchOpponent_Request q;
        q.set_standard(100);
        q.set_lobby_id(2);
        // The first request is answered with 0 while there is no opponent yet; the second, with
        // the same standard and lobby, makes the pair. The room is checked before returning, as
        // the room and member updates depend on it.
        ASSERT_EQ(Call(a, sa, kMatch, Bytes(q)), 0);
        ASSERT_EQ(Call(b, sb, kMatch, Bytes(q)), 0);
        ASSERT_TRUE(service->IsInRoom(sa.playerId));
    }

    std::unique_ptr<LocalService> service;
    // One counter for all peers of a test, so a reply is recognised by its id whichever connection
    // it came on.
    std::uint16_t id = 0;
    // The body size of the latest check-token reply, kept by Check for the test that compares it
    // with the frame limit.
    std::size_t lastCheckBytes = 0;
};

// The custom-data requests all have a being_updated_data list of key and value pairs, so one
// template serves the app-user, member and room updates.
template <class Request>
std::string DataUpdate(const std::map<std::string, std::string>& data) {
    Request q;
    for (const auto& [k, v] : data) {
        auto* p = q.add_being_updated_data();
        p->set_key(k);
        p->set_value(v);
    }
    return Bytes(q);
}

}  // namespace

TEST_F(LocalServiceSizes, UpdatesOverABoundAreRefusedWithTheirCodes) {
    const auto a = service->CreateGuestSession();
    const auto b = service->CreateGuestSession();
    RawPeer pa, pb;
    Pair(pa, a, pb, b);
    // 71680 bytes, sent over HTTP only; the cases that travel in frames use `big` below.
    const std::string huge(70 * 1024, 'x');
    const std::string big(60000, 'x');  // over every bound, within a frame
    using Update = PVPProtobuf_Token::User_UpdateInfo_Request;
    const auto info = [](const std::string& country, const std::string& icon) {
        Update q;
        q.set_country_code(country);
        q.set_icon(icon);
        return Bytes(q);
    };
    // The call is stored and not made while the table is built, so the requests go out one after
    // another in the loop below, in the order of the table.
    struct Case {
        const char* what;
        std::int32_t code;
        std::function<std::int32_t()> run;
    };
    // Most bounds are tried from both sides, with a value over the limit that must get its own
    // code and one exactly at the limit that must get 0. A bound that is off by one then fails on
    // one side or the other.
    const Case cases[] = {
        {"a 70 KB country", 100, [&] { return Http("User/UpdateInfo", info(huge, ""), a); }},
        {"a country one over", 100,
         [&] { return Http("User/UpdateInfo", info(std::string(bounds::kCountry + 1, 'c'), ""), a); }},
        {"an icon one over", 100,
         [&] { return Http("User/UpdateInfo", info("", std::string(bounds::kIcon + 1, 'i')), a); }},
        {"country and icon at their bounds", 0,
         [&] {
             return Http("User/UpdateInfo", info(std::string(bounds::kCountry, 'c'), std::string(bounds::kIcon, 'i')),
                         a);
         }},
        {"a 70 KB app-user value", 12001,
         [&] {
             return Call(pa, a, kAppData, DataUpdate<PVPProtobuf::AppPlayer_UpdateCustomData_Request>({{"k", big}}));
         }},
        {"app-user data one byte over its total", 12001,
         [&] {
             auto data = Full(bounds::kAppData);
             // The keys from Full start with a digit, so "zz" is a new key and adds to the total
             // instead of replacing a value.
             data["zz"] = "v";
             return Call(pa, a, kAppData, DataUpdate<PVPProtobuf::AppPlayer_UpdateCustomData_Request>(data));
         }},
        {"app-user data at its bound", 0,
         [&] {
             return Call(pa, a, kAppData,
                         DataUpdate<PVPProtobuf::AppPlayer_UpdateCustomData_Request>(Full(bounds::kAppData)));
         }},
        {"a profile update carrying too many keys", 12001,
         [&] {
             std::map<std::string, std::string> keys;
             // The loop includes its end, so there is one key more than allowed: a bound of 20
             // would give n0 to n20, which is 21 keys.
             for (std::size_t i = 0; i <= bounds::kAppData.keys; ++i) keys["n" + std::to_string(i)] = "1";
             return Call(pb, b, kAppInfo, DataUpdate<PVPProtobuf::AppPlayer_UpdateInfo_Request>(keys));
         }},
        {"member data over", 11006,
         [&] {
             // The same 1025-byte value is tried on member data and on room data; the two are told
             // apart by their codes, 11006 and 11007.
             return Call(pa, a, kMemberData,
                         DataUpdate<PVPProtobuf::Room_UpdateMemberCustomData_Request>({{"k", big.substr(0, 1025)}}));
         }},
        {"member data at its bound", 0,
         [&] {
             return Call(pa, a, kMemberData,
                         DataUpdate<PVPProtobuf::Room_UpdateMemberCustomData_Request>(Full(bounds::kMemberData)));
         }},
        {"room data over", 11007,
         [&] {
             return Call(pb, b, kRoomData,
                         DataUpdate<PVPProtobuf::Room_UpdateRoomCustomData_Request>({{"k", big.substr(0, 1025)}}));
         }},
        {"room data at its bound", 0,
         [&] {
             return Call(pb, b, kRoomData,
                         DataUpdate<PVPProtobuf::Room_UpdateRoomCustomData_Request>(Full(bounds::kRoomData)));
         }},
        {"a room message over", 100,
         [&] {
             PVPProtobuf::Room_NewMessage_Request q;
             q.set_message(big);
             return Call(pa, a, kRoomMessage, Bytes(q));
         }},
    };
    // EXPECT lets the later cases run after one has failed, and the message says which it was.
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(), c.code) << c.what;
    }
    // The codes alone do not show what was kept. The stored profile is read to make sure that the
    // refused 60000-byte value was not written all the same.
    const auto stored = service->ProfileOf(a.playerId);
    ASSERT_TRUE(stored);
    for (const auto& [k, v] : stored->customData) EXPECT_LE(v.size(), bounds::kAppData.valueBytes) << k;

    // Everything at its bound: the other member's reconnect gets a whole check-token reply within the limit.
    ASSERT_EQ(
        Call(pb, b, kAppData, DataUpdate<PVPProtobuf::AppPlayer_UpdateCustomData_Request>(Full(bounds::kAppData))), 0);
    pb.Close();
    RawPeer again;
    // The same session logs in again on a new connection while the room still exists, so the reply
    // carries the player's profile, the other member's and the room.
    Check(again, b);
    // The lower limit shows that the reply really was full: app-user data of both players, the
    // member data that only the first player set, and the room data. Without it a nearly empty
    // reply would pass the check below.
    EXPECT_GT(lastCheckBytes,
              bounds::kAppData.totalBytes * 2 + bounds::kMemberData.totalBytes + bounds::kRoomData.totalBytes);
    EXPECT_LE(lastCheckBytes, static_cast<std::size_t>(ServiceFrame::kMaxBody));
}

TEST_F(LocalServiceSizes, ALeaderboardPageHoldsAtMostItsRows) {
    const auto me = service->CreateGuestSession();
    // 100 more scored players than a page has rows, so a page without a bound would come out
    // longer and be noticed.
    for (int i = 0; i < bounds::kLeaderboardRows + 100; ++i) {
        service->SetScore(service->CreateGuestSession().playerId, i);
    }
    PVPProtobuf_Token::Leaderboard_GetList_Request q;
    q.mutable_meta()->set_id("id1");
    q.mutable_meta()->set_spatial_dimension(1);
    q.set_offset(0);
    // With -1 the request sets no usable page length of its own, so the number of rows comes from
    // the service's bound.
    q.set_length(-1);
    std::string body;
    ASSERT_EQ(Http("Leaderboard/GetList", Bytes(q), me, &body), 0);
    PVPProtobuf_Token::Leaderboard_GetList_Response r;
    ASSERT_TRUE(r.ParsePartialFromString(body));
    EXPECT_EQ(r.member_infos_size(), bounds::kLeaderboardRows);
    // The page started at 0, so the next offset equals the number of rows returned, and the
    // following page would begin right behind the last one.
    EXPECT_EQ(r.next_offset(), bounds::kLeaderboardRows);
}

TEST_F(LocalServiceSizes, TheJournalIsBoundedInBytes) {
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(service->tcpPort()));
    const std::string body(60000, 'j');
    // The whole frames that fit the journal plus 100 more, which is about 6,000,000 bytes beyond
    // its bound.
    const int frames = static_cast<int>(bounds::kJournalBytes / body.size()) + 100;
    // Reads whatever the service answers while the frames go out. If nobody read, full socket
    // buffers could stop the service from writing and then this test from sending.
    std::thread reader([&] { peer.ReadAll(20000); });
    for (int i = 0; i < frames; ++i) {
        // The peer has not logged in and signs with an empty secret; the frames still reach the
        // journal, which is all this test needs.
        ASSERT_TRUE(peer.SendFrame(static_cast<std::uint16_t>(i), 3, body, "")) << i;
    }
    ASSERT_TRUE(service->WaitUntil(
        [&] {
            const auto got = service->Received();
            // Waiting for the last frame means that all of them have been taken in. The id has 16
            // bits, so the expected number is cut down in the same way as when it was sent.
            return !got.empty() && got.back().requestId == static_cast<std::uint16_t>(frames - 1);
        },
        20000));
    std::size_t bytes = 0;
    for (const auto& f : service->Received()) bytes += f.body.size();
    EXPECT_LE(bytes, bounds::kJournalBytes);
    // The second limit shows that old entries are dropped bit by bit: a journal that was emptied
    // on reaching its bound could fall far below half.
    EXPECT_GT(bytes, bounds::kJournalBytes / 2);
    ::shutdown(peer.fd(), SHUT_RDWR);
    // The shutdown above makes the reader's recv return 0, so the join does not wait out the 20
    // seconds. It leaves the descriptor open, whereas Close would change the peer's fields while
    // the reader still uses them.
    reader.join();
}

// A friend list that would no longer fit a frame takes no one more; one already over (made by the test control,
// which checks nothing) is never sent over the limit.
TEST_F(LocalServiceSizes, AFriendshipThatWouldOverfillAFriendListIsRefused) {
    const auto popular = service->CreateGuestSession();
    const auto asker = service->CreateGuestSession();
    RawPeer pp, pa;
    Check(pp, popular);
    Check(pa, asker);
    // Asks for the friend list and returns the result code with the size of the reply's body, or
    // -1 and 0 if no reply comes.
    const auto listBytes = [&] {
        pp.SendFrame(++id, 501, "", popular.secret);
        for (;;) {
            const auto reply = pp.ReadFrame();
            if (!reply) return std::pair<std::int32_t, std::size_t>{-1, 0};
            if (reply->requestId == id) return std::pair<std::int32_t, std::size_t>{reply->code, reply->body.size()};
        }
    };
    // Filled through MakeFriends, which checks no bound, until fewer than 2000 bytes are left.
    // Only the last stretch goes through real requests.
    while (listBytes().second < static_cast<std::size_t>(ServiceFrame::kMaxBody) - 2000) {
        for (int i = 0; i < 50; ++i) service->MakeFriends(popular.playerId, service->CreateGuestSession().playerId);
    }
    // Friends as long as the list still fits: each one more makes it ~70 bytes longer.
    int taken = 0;
    std::int32_t code = 0;
    // At about 70 bytes a friend, 2000 bytes hold some 28 more, so 100 attempts are enough to
    // reach the refusal, which ends the loop.
    for (int i = 0; i < 100 && code == 0; ++i) {
        const auto friendly = service->CreateGuestSession();
        RawPeer pf;
        Check(pf, friendly);
        PVPProtobuf::Social_AddFriend_Request add;
        add.set_to_player_id(popular.playerId);
        // Asking must succeed each time, even when the list is full; the refusal is expected only
        // when the popular player accepts.
        ASSERT_EQ(Call(pf, friendly, 511, Bytes(add)), 0);
        PVPProtobuf::Social_AcceptFriend_Request accept;
        accept.set_from_player_id(friendly.playerId);
        accept.set_is_agreed(true);
        code = Call(pp, popular, 513, Bytes(accept));
        taken += code == 0 ? 1 : 0;
    }
    EXPECT_EQ(code, 100);
    // At least one friend was taken before the refusal, so the 100 above comes from the full list
    // and not from a request that is refused every time.
    EXPECT_GT(taken, 0);
    // The refused friend must have left the list as it was: it can still be fetched and still fits
    // a frame.
    const auto [listCode, bytes] = listBytes();
    EXPECT_EQ(listCode, 0);
    EXPECT_LE(bytes, static_cast<std::size_t>(ServiceFrame::kMaxBody));

    // 100 more at about 70 bytes each add some 7000 bytes, well past what was left.
    for (int i = 0; i < 100; ++i) service->MakeFriends(popular.playerId, service->CreateGuestSession().playerId);
    const auto [overCode, overBytes] = listBytes();
    EXPECT_NE(overCode, 0);  // refused rather than sent whole
    EXPECT_LE(overBytes, static_cast<std::size_t>(ServiceFrame::kMaxBody));
    // The service answers with an error and keeps the connection: no close is seen within 100 ms.
    EXPECT_FALSE(pp.ClosedByPeer(100));
}
