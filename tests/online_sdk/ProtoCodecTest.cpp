/*
 * Pins the exact bytes ProtoCodec::Serialize produces and what its Parse accepts. Writing is
 * stricter than plain protobuf: required numbers go out even when unset, optional fields equal to
 * their default are left out, and unknown fields are dropped. Reading is lenient about missing
 * required fields but refuses truncated data. Wire turns a serialized message into hex, so the
 * results compare directly with bytes worked out by hand.
 */
#include <gtest/gtest.h>

#include "online_sdk/core/ProtoCodec.h"
#include "online_sdk/proto/PVPClient.pb.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "tests/online_sdk/HexBytes.h"

using sdktest::Hex;
using sdktest::ToHex;

namespace {

std::string Wire(const google::protobuf::Message& m) { return ToHex(pvpsdk::ProtoCodec::Serialize(m)); }

}  // namespace

// Expected bytes are worked out by hand from the wire rules: key = tag << 3 | wire type.
TEST(SdkProtoCodec, RequiredNumbersAlwaysTravelTextsOnlyWhenHeld) {
    PVPProtobuf::Lobby_EnterLobby_Request enter;  // nothing set
    // 08 is tag 1 as a varint and 10 is tag 2, each followed by the value 0.
    EXPECT_EQ(Wire(enter), "08 00 10 00");

    PVPProtobuf::Lobby_EnterLobby_Response entered;
    entered.set_lobby_id(3);  // required name never set: left out, no error
    EXPECT_EQ(Wire(entered), "08 03");

    PVPProtobuf::Social_TakeUpChallenge_Request refuse;
    refuse.set_key("k");
    refuse.set_is_takeuped(false);
    // 0a 01 6b is tag 1, length 1, "k". The false still travels as 10 00, so a refusal is stated
    // explicitly.
    EXPECT_EQ(Wire(refuse), "0a 01 6b 10 00");
}

TEST(SdkProtoCodec, OptionalEqualToDeclaredDefaultStaysOut) {
    PVPProtobuf::Lobby_MatchOpponent_Request match;
    match.set_standard(100);
    match.set_wait_for_match(5);
    match.set_cluster_id(0);
    match.set_version_id(5);
    match.set_second_range_up(-2);
    match.set_second_range_down(-2);
    match.set_second_waiting(-2);
    // Tag 1 holds 100 (64), tags 4 and 8 hold 5. The cluster id of 0 and the three values of -2
    // equal their defaults and vanish, even though they were set.
    EXPECT_EQ(Wire(match), "08 64 20 05 40 05");

    PVPProtobuf::Lobby_MatchOpponent_Request secondRange;
    secondRange.set_second_range_up(-1);
    secondRange.set_second_range_down(-1);
    // Now -1 differs from the default of -2 and is sent. A negative varint is extended to 64 bits
    // and takes ten bytes, nine of them ff and then 01. The leading 08 00 is the required number
    // that was never set.
    EXPECT_EQ(Wire(secondRange), "08 00 48 ff ff ff ff ff ff ff ff ff 01 50 ff ff ff ff ff ff ff ff ff 01");

    PVPClient::AutoLoginInfo record;
    record.set_auto_login(false);
    record.set_guest_access_token("");
    record.set_login_type(0);
    // Setting a field is not enough to send it: all three values equal their defaults, so the
    // record serializes to nothing.
    EXPECT_EQ(pvpsdk::ProtoCodec::Serialize(record), "");
}

TEST(SdkProtoCodec, GuestLoginCarriesOnlyTheFieldsThatDifferFromDefaults) {
    PVPProtobuf_Token::User_LoginOrRegister_Request login;
    login.set_app_key("k");
    login.set_device_type(1);
    login.set_login_type(2);
    login.set_account("");
    login.set_password("");
    login.set_unique_identifier("d");
    login.set_app_facebook_access_token("");
    login.set_app_guest_access_token("");
    login.set_facebook_access_token_expires(0);
    // 10 00 is a zero that still travels, while the empty texts leave no trace. 3a is tag 7 with a
    // length, here the one-letter identifier "d".
    EXPECT_EQ(Wire(login), "0a 01 6b 10 00 18 01 20 02 3a 01 64");
}

TEST(SdkProtoCodec, RepeatedNumbersAreUnpackedInListOrder) {
    PVPProtobuf::Socket_CheckToken_Request check;
    check.set_token("ab");
    check.set_proto_version(2);
    EXPECT_EQ(Wire(check), "0a 02 61 62 10 02 18 00 20 00");
    check.add_app_member_player_ids(1);
    check.add_app_member_player_ids(300);
    check.add_app_member_player_ids(2);
    // Each number repeats the key 28 (tag 5, varint); a packed list would have a single 2a with a
    // length. 300 is 2 * 128 + 44, written as ac 02, and its place between 1 and 2 shows that
    // nothing is sorted.
    EXPECT_EQ(Wire(check), "0a 02 61 62 10 02 18 00 20 00 28 01 28 ac 02 28 02");
}

TEST(SdkProtoCodec, EmptyPayloadDiffersFromNone) {
    PVPProtobuf::Room_NewMessage_Request message;
    message.set_target_type(1);
    EXPECT_EQ(Wire(message), "08 00 18 01");
    message.set_message("");
    // A payload set to empty text is sent as 12 00, whereas one never set is absent, so the
    // receiver can tell them apart.
    EXPECT_EQ(Wire(message), "08 00 12 00 18 01");
}

TEST(SdkProtoCodec, NestedMessagesAreNormalisedToo) {
    PVPProtobuf::Socket_CheckToken_Response reply;
    reply.mutable_player_info()->set_country_code("");  // present, otherwise empty
    // The inner length 0e is 14: seven required numbers of two bytes each. The empty country code
    // is left out inside the nested message too.
    EXPECT_EQ(Wire(reply), "0a 0e 08 00 20 00 28 00 30 00 38 00 40 00 48 00");
}

TEST(SdkProtoCodec, UnknownTagsAreReadAndNeverSentBack) {
    PVPProtobuf::Lobby_MatchOpponent_Broadcast broadcast;
    // 10 07 is a tag 2 this message does not declare; 18 05 is tag 3, the leaving player's id.
    const std::string bytes = Hex("10 07 18 05");
    ASSERT_TRUE(pvpsdk::ProtoCodec::Parse(broadcast, bytes.data(), bytes.size()));
    EXPECT_EQ(broadcast.leave_player_id(), 5u);
    EXPECT_FALSE(broadcast.GetReflection()->GetUnknownFields(broadcast).empty());
    EXPECT_EQ(Wire(broadcast), "18 05");
}

TEST(SdkProtoCodec, ReadingFillsDeclaredDefaultsAndAcceptsMissingRequiredFields) {
    // Only tag 3 with the value 7 is present; the league id of -1 comes from the declared default.
    auto page = pvpsdk::ProtoCodec::Parse<PVPProtobuf_Token::Leaderboard_GetList_Response>(Hex("18 07"));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->league_id(), -1);
    EXPECT_EQ(page->remaining_time(), 7);
    EXPECT_FALSE(page->has_meta());

    auto pair = pvpsdk::ProtoCodec::Parse<PVPProtobuf::Pair>(Hex("0a 01 61"));
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->key(), "a");
    // With the arrow, has_value asks the message whether its field named value is present; with
    // the dot, as above, it asks the optional whether parsing succeeded.
    EXPECT_FALSE(pair->has_value());

    auto match = pvpsdk::ProtoCodec::Parse<PVPProtobuf::Lobby_MatchOpponent_Request>("");
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->range(), -1);
    EXPECT_EQ(match->second_waiting(), -2);

    // The text claims five bytes and only one follows.
    EXPECT_FALSE(pvpsdk::ProtoCodec::Parse<PVPProtobuf::Pair>(Hex("0a 05 61")).has_value());  // truncated
}

TEST(SdkProtoCodec, HttpPathIsTheClassNameCutAtUnderscores) {
    // The closing _Request is dropped and the remaining underscore becomes a slash, so renaming a
    // message class changes the address it is posted to.
    EXPECT_EQ(pvpsdk::ProtoCodec::HttpPath(*PVPProtobuf_Token::User_LoginOrRegister_Request::descriptor()),
              "User/LoginOrRegister");
    EXPECT_EQ(pvpsdk::ProtoCodec::HttpPath(*PVPProtobuf_Token::Leaderboard_GetList_Request::descriptor()),
              "Leaderboard/GetList");
}
