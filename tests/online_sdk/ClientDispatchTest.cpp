// The client core's dispatch: frames fed straight into it, one per reply and broadcast kind.
#include "online_sdk/core/ErrorCode.h"
#include "online_sdk/core/MessageTypeId.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "tests/online_sdk/ClientFixture.h"

using pvpsdk::ErrorCode;
using pvpsdk::MessageTypeId;
using pvpsdk::PVPGlobal;
using sdktest::Frame;

namespace {

// Level 3, the custom data and the login type are what the tests read back. The login type is a
// parameter so that a test can send a value outside the known ones.
PVPProtobuf::AppPlayerInfo Profile(std::uint64_t id, const std::string& name, std::uint32_t appLoginType = 2) {
    PVPProtobuf::AppPlayerInfo p;
    p.set_player_id(id);
    p.set_name(name);
    p.set_avatar("");
    p.set_level(3);
    p.set_score(120);
    p.set_win_times(1);
    p.set_lose_times(2);
    p.set_number(1);
    p.set_custom_data_number(4);
    p.set_app_login_type(appLoginType);
    // The same key goes in twice with different values, which shows what the custom data map does
    // with a duplicate.
    auto* d = p.add_custom_data();
    d->set_key("infos");
    d->set_value("old");
    d = p.add_custom_data();
    d->set_key("infos");
    d->set_value("new");
    return p;
}

// A full room of two fighters, neither of whom has left, so a leave broadcast can take the count
// from 2 to 1.
PVPProtobuf::RoomInfo RoomRecord(std::uint64_t a, std::uint64_t b) {
    PVPProtobuf::RoomInfo r;
    r.set_room_id("r1");
    r.set_name("room");
    r.set_max_fighter_number(2);
    r.set_fighter_number(2);
    r.set_max_spectator_number(0);
    r.set_spectator_number(0);
    r.set_is_open(true);
    r.set_is_visible(true);
    r.set_custom_data_number(1);
    for (std::uint64_t id : {a, b}) {
        auto* m = r.add_member_infos();
        m->set_player_id(id);
        m->set_category(1);
        m->set_custom_data_number(0);
        m->set_is_leave(0);
        m->set_cluster_id(0);
        // A pair each member starts with, so a test can see whether a later member update adds to
        // the old pairs or replaces them.
        auto* d = m->add_custom_data();
        d->set_key("old");
        d->set_value("x");
    }
    // Reversed against the member order: RoomRecord(42, 77) must read back as {77, 42}, so a
    // sequence rebuilt from the members would fail the check.
    r.add_random_sequence(b);
    r.add_random_sequence(a);
    r.set_state(0);
    r.set_round_server_time(1);
    r.set_server_time(2);
    return r;
}

constexpr std::uint64_t kOwn = 42;
constexpr std::uint64_t kOther = 77;

// Frames go straight into the client's dispatch without a connection. The tests then compare the
// shared state in PVPGlobal with what the handlers were told, since a reply can change one without
// the other.
class SdkClientDispatch : public sdktest::ClientFixture {
protected:
    // The base SetUp must come first because it resets PVPGlobal, which would discard the player
    // set here. The player is needed in nearly every test: with nobody logged in, a reply is
    // dropped before it changes any state.
    void SetUp() override {
        ClientFixture::SetUp();
        pvpsdk::Player me;
        me.playerId = kOwn;
        PVPGlobal::SetPlayer(me);
    }
    // A reference to the one shared table. The base SetUp assigns a new table before each test, so
    // handlers capturing a finished test's locals are not called by the next one.
    pvpsdk::HandlerRegister& slots() { return pvpsdk::ICM::handlerRegister(); }
    // Dispatch runs inside this call, so its effects can be checked on the next line. Frames
    // passed to GameServerClient::Enqueue instead wait for engine.Step.
    void Feed(pvpsdk::ReceivedProtoEventArgs e) { client->Dispatch(e); }
    // Makes a new lobby and a new room on each call. A pointer taken from PVPGlobal before the
    // call keeps pointing at the earlier object.
    void InRoom(std::int32_t lobbyId = 6) {
        PVPGlobal::SetLobby(std::make_shared<pvpsdk::Lobby>(lobbyId, "six"));
        PVPGlobal::SetRoom(std::make_shared<pvpsdk::Room>(RoomRecord(kOwn, kOther)));
    }
};

// No handler is added before the first frame, so the state checked after it can only come from the
// dispatch itself. The second and third frames then show what a sparse reply and a refused one do
// to that state.
TEST_F(SdkClientDispatch, CheckTokenReplyLoadsTheSessionEvenWithoutAHandler) {
    PVPProtobuf::Socket_CheckToken_Response reply;
    *reply.mutable_player_info() = Profile(kOwn, "me");
    reply.mutable_lobby_info()->set_lobby_id(3);
    reply.mutable_lobby_info()->set_name("three");
    *reply.mutable_room_info() = RoomRecord(kOwn, kOther);
    *reply.add_app_player_infos() = Profile(kOther, "them", 7);
    reply.set_is_matching(true);
    Feed(Frame(MessageTypeId::Socket_CheckToken_Response, reply));

    ASSERT_TRUE(PVPGlobal::connectedToGameServer());
    EXPECT_EQ(PVPGlobal::localAppPlayer()->customData.at("infos"), "new");  // the later pair wins
    EXPECT_EQ(PVPGlobal::lobby()->lobbyId, 3);
    EXPECT_TRUE(PVPGlobal::isInRoom());
    // The sequence is kept as sent, not sorted and not in member order.
    EXPECT_EQ(PVPGlobal::room()->randomSequence, (std::vector<std::uint64_t>{kOther, kOwn}));
    ASSERT_NE(PVPGlobal::FindAppPlayerInfo(kOther), nullptr);
    // This profile was sent with login type 7, which is stored as Unknown instead of as a raw
    // number.
    EXPECT_EQ(PVPGlobal::FindAppPlayerInfo(kOther)->loginType, pvpsdk::LoginType::Unknown);
    EXPECT_TRUE(PVPGlobal::isMatching());

    // A later reply without lobby and room leaves neither; the profile met is refilled in place.
    const auto known = PVPGlobal::FindAppPlayerInfo(kOther);
    PVPProtobuf::Socket_CheckToken_Response again;
    *again.add_app_player_infos() = Profile(kOther, "renamed");
    // Starts at -1, which is neither success nor the error code used below, so a handler that did
    // not run is noticed.
    int seen = -1;
    // Checking from inside the handler proves that lobby and room are cleared before the callback,
    // not just by the end of the dispatch. The handler stays added, so the same checks run again
    // for the refused token below.
    slots().connectedToGameServerEventHandler.Add([&](int code) {
        seen = code;
        EXPECT_FALSE(PVPGlobal::isInLobby());
        EXPECT_EQ(PVPGlobal::room(), nullptr);
    });
    Feed(Frame(MessageTypeId::Socket_CheckToken_Response, again));
    EXPECT_EQ(seen, 0);
    // The pointer was taken before the second reply, so seeing the new name through it means the
    // profile object was changed and not exchanged.
    EXPECT_EQ(known->name, "renamed");
    EXPECT_TRUE(PVPGlobal::connectedToGameServer());  // no player_info: the previous profile stays
    EXPECT_TRUE(LoggedLine("[pvpsdk] s.player_info == null"));

    // An error code ends the connected state, whereas the successful reply above that merely
    // lacked a profile did not.
    Feed(Frame(MessageTypeId::Socket_CheckToken_Response, ErrorCode::CHECK_TOKEN_ERROR));
    EXPECT_EQ(seen, ErrorCode::CHECK_TOKEN_ERROR);
    EXPECT_FALSE(PVPGlobal::connectedToGameServer());
}

TEST_F(SdkClientDispatch, LobbyAndRoomErrorCodesClearStateBeforeAnyHandler) {
    // The state expected once the handler runs. The two lobby codes take the room along with the
    // lobby, the room code takes only the room, and an unrelated error leaves both.
    struct Case {
        std::int32_t code;
        bool lobbyKept;
        bool roomKept;
    };
    for (const Case c :
         {Case{ErrorCode::LOBBY_NOT_IN_LOBBY_ERROR, false, false},
          Case{ErrorCode::LOBBY_ID_NOT_EXIST_ERROR, false, false}, Case{ErrorCode::ROOM_NOT_IN_ROOM_ERROR, true, false},
          Case{ErrorCode::PARAM_ERROR, true, true}}) {
        // Rebuilt in each round, because an earlier case may have cleared the lobby, the room or
        // both.
        InRoom();
        bool called = false;
        // Whatever the type: a submit-score reply reads no state of its own.
        const auto id = slots().leaderboardSubmitScoreResponseHandler.Add([&](int code) {
            called = true;
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(PVPGlobal::isInLobby(), c.lobbyKept) << c.code;
            EXPECT_EQ(PVPGlobal::room() != nullptr, c.roomKept) << c.code;
        });
        Feed(Frame(MessageTypeId::Leaderboard_SubmitScore_Response, c.code));
        // The expectations above sit inside the handler, so without this check a handler that was
        // never called would pass.
        EXPECT_TRUE(called);
        // The handler refers to this round's locals. Left in the slot, it would run in the next
        // round with references to variables that no longer exist.
        slots().leaderboardSubmitScoreResponseHandler.Remove(id);
    }
}

// Two kinds of unhandled frame: some broadcasts are skipped silently, while other types leave a
// log line with their number, whether the number is a known message type (304) or not (4242).
TEST_F(SdkClientDispatch, IgnoredAndUnknownTypes) {
    Feed(Frame(MessageTypeId::Room_OtherMemberEnterRoom_Broadcast));
    Feed(Frame(MessageTypeId::Lobby_MatchOpponent_Broadcast));
    // Must come before the frames below, because LoggedLine searches everything logged since SetUp
    // and would find their lines.
    EXPECT_FALSE(LoggedLine("do nothing"));
    Feed(Frame(MessageTypeId::AppUser_GetInfo_Response));
    EXPECT_TRUE(LoggedLine("do nothing  304"));
    Feed(Frame(4242));
    EXPECT_TRUE(LoggedLine("do nothing  4242"));
}

TEST_F(SdkClientDispatch, HandlersRunInOrderAndAnEmptySlotDropsOnlyTheCallback) {
    PVPGlobal::SetMatching(true);
    // The slot is still empty here, yet the matching flag must go off: the state change does not
    // depend on anyone listening.
    Feed(Frame(MessageTypeId::Lobby_CancelMatchOpponent_Response));
    EXPECT_FALSE(PVPGlobal::isMatching());

    std::vector<int> order;
    slots().roomCancelMatchOpponentResonseHandler.Add([&](int) { order.push_back(1); });
    // An exception from one handler must not stop the ones after it or escape from the dispatch,
    // so 1 and 3 are recorded around it.
    slots().roomCancelMatchOpponentResonseHandler.Add([&](int) { throw std::runtime_error("game bug"); });
    slots().roomCancelMatchOpponentResonseHandler.Add([&](int) { order.push_back(3); });
    Feed(Frame(MessageTypeId::Lobby_CancelMatchOpponent_Response, 5));
    EXPECT_EQ(order, (std::vector<int>{1, 3}));

    int starts = 0;
    int errors = 0;
    slots().startConnectToGameServerEventHandler.Add([&] { ++starts; });
    slots().gameServerNetworkErrorEventHandler.Add([&] { ++errors; });
    // The notices take the queue, so both handlers run only in the frame step below. One step
    // handles both entries.
    pvpsdk::GameServerClient::Enqueue(Frame(MessageTypeId::GameServer_StartConnect_Notice));
    pvpsdk::GameServerClient::Enqueue(Frame(MessageTypeId::GameServer_ConnectFailed_Notice));
    engine.Step(0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(errors, 1);
}

TEST_F(SdkClientDispatch, ARepliesForNobodyLoggedInAreDropped) {
    // Takes back the login that SetUp made, which is the only difference from a reply that would
    // be applied.
    PVPGlobal::SetPlayer(std::nullopt);
    PVPGlobal::SetMatching(true);
    int calls = 0;
    slots().roomCancelMatchOpponentResonseHandler.Add([&](int) { ++calls; });
    Feed(Frame(MessageTypeId::Lobby_CancelMatchOpponent_Response));
    EXPECT_EQ(calls, 0);
    // The flag staying on shows that the reply is dropped before it touches any state, not just
    // before the callback.
    EXPECT_TRUE(PVPGlobal::isMatching());
}

TEST_F(SdkClientDispatch, MatchmakingReplies) {
    std::vector<std::tuple<int, bool, int>> seen;  // code, finished, list size (-1 none)
    slots().roomMatchOpponentResponseHandler.Add([&](int code, bool finished, const auto* list) {
        // A null list is recorded as -1 so that it cannot be confused with an empty list, which
        // would give 0.
        seen.emplace_back(code, finished, list ? static_cast<int>(list->size()) : -1);
    });

    PVPProtobuf::Lobby_MatchOpponent_Response still;
    // A successful but unfinished answer: the search goes on, and the handler gets the three
    // candidates found so far.
    still.set_is_match_finished(false);
    for (int i = 0; i < 3; ++i) {
        auto* o = still.add_opponent_mini_info();
        o->set_player_id(100 + i);
        o->set_name("o");
        o->set_avatar("");
        o->set_level(i);
    }
    Feed(Frame(MessageTypeId::Lobby_MatchOpponent_Response, still));
    // No SetMatching call came before this, so the unfinished reply itself turned the flag on.
    EXPECT_TRUE(PVPGlobal::isMatching());

    // Same body as before, including its three candidates, but with the timeout code the handler
    // gets no list. The search still counts as running.
    Feed(Frame(MessageTypeId::Lobby_MatchOpponent_Response, still, ErrorCode::LOBBY_MATCH_OPPONENT_TIMEOUT));
    EXPECT_TRUE(PVPGlobal::isMatching());

    // Finished in lobby 4 while lobby 2 is current: the same lobby object is rewritten.
    auto current = std::make_shared<pvpsdk::Lobby>(2, "two");
    PVPGlobal::SetLobby(current);
    PVPProtobuf::Lobby_MatchOpponent_Response done;
    done.set_is_match_finished(true);
    done.set_lobby_id(4);
    done.set_lobby_name("four");
    *done.mutable_room_info() = RoomRecord(kOwn, kOther);
    *done.add_app_player_infos() = Profile(kOwn, "me");
    *done.add_app_player_infos() = Profile(kOther, "them");
    // The two profiles take different paths: the one with the own id becomes the local profile,
    // and the other goes into the list of players met.
    Feed(Frame(MessageTypeId::Lobby_MatchOpponent_Response, done));
    EXPECT_EQ(PVPGlobal::lobby(), current);
    EXPECT_EQ(current->lobbyId, 4);
    EXPECT_EQ(current->name, "four");
    EXPECT_FALSE(PVPGlobal::isMatching());
    ASSERT_TRUE(PVPGlobal::isInRoom());
    ASSERT_NE(PVPGlobal::localAppPlayer(), nullptr);  // made by the merge: there was none
    EXPECT_EQ(PVPGlobal::localAppPlayer()->name, "me");
    EXPECT_EQ(PVPGlobal::FindAppPlayerInfo(kOwn), nullptr);
    EXPECT_NE(PVPGlobal::FindAppPlayerInfo(kOther), nullptr);

    // Already in a room (204): applied like a success. A finished reply without a room builds none.
    PVPGlobal::SetRoom(nullptr);
    Feed(Frame(MessageTypeId::Lobby_MatchOpponent_Response, done, ErrorCode::LOBBY_MATCH_OPPONENT_ALREADY_IN_ROOM));
    EXPECT_NE(PVPGlobal::room(), nullptr);
    PVPGlobal::SetRoom(nullptr);
    // Only the room is removed; the reply still says finished, so a missing room must be tolerated
    // instead of building an empty one.
    done.clear_room_info();
    Feed(Frame(MessageTypeId::Lobby_MatchOpponent_Response, done));
    EXPECT_EQ(PVPGlobal::room(), nullptr);

    // One entry for each frame fed above, in order. Only the unfinished success carries a list;
    // the finished replies report true and -1 whether or not a room came with them.
    const std::vector<std::tuple<int, bool, int>> expected{{0, false, 3},
                                                           {ErrorCode::LOBBY_MATCH_OPPONENT_TIMEOUT, false, -1},
                                                           {0, true, -1},
                                                           {ErrorCode::LOBBY_MATCH_OPPONENT_ALREADY_IN_ROOM, true, -1},
                                                           {0, true, -1}};
    EXPECT_EQ(seen, expected);
}

TEST_F(SdkClientDispatch, MatchFinishedBroadcastAndLobbyReplies) {
    PVPGlobal::SetMatching(true);
    PVPGlobal::SetLobby(std::make_shared<pvpsdk::Lobby>(1, "one"));
    int finished = -1;
    // The flag is read inside the handler because a game may start its next step from there. It
    // must be off already, for the failed broadcast as well as for the successful one.
    slots().roomMatchOpponentFinishedBroadcastHandler.Add([&](int code) {
        finished = code;
        EXPECT_FALSE(PVPGlobal::isMatching());
    });
    // A failed finish ends the search but builds no room. The successful broadcast below is what
    // puts the player into one.
    Feed(Frame(MessageTypeId::Lobby_MatchOpponentFinished_Broadcast, ErrorCode::PARAM_ERROR));
    EXPECT_EQ(finished, ErrorCode::PARAM_ERROR);
    EXPECT_EQ(PVPGlobal::room(), nullptr);

    PVPProtobuf::Lobby_MatchOpponentFinished_Broadcast b;
    *b.mutable_room_info() = RoomRecord(kOwn, kOther);
    Feed(Frame(MessageTypeId::Lobby_MatchOpponentFinished_Broadcast, b));
    EXPECT_TRUE(PVPGlobal::isInRoom());

    const std::vector<pvpsdk::Lobby>* lobbies = nullptr;
    // 99 stands for a null list, so the 0 expected below means that an empty list was really
    // handed over.
    std::size_t count = 99;
    int listCode = -1;
    slots().lobbyGetLobbyListResponseHandler.Add([&](int code, const std::vector<pvpsdk::Lobby>* l) {
        listCode = code;
        // The pointer is kept only to compare it with null later. The size is read here, while the
        // callback still has the list.
        lobbies = l;
        count = l ? l->size() : 99;
    });
    Feed(Frame(MessageTypeId::Lobby_GetLobbyList_Response, PVPProtobuf::Lobby_GetLobbyList_Response()));
    EXPECT_EQ(count, 0u);
    Feed(Frame(MessageTypeId::Lobby_GetLobbyList_Response, ErrorCode::LOBBY_GET_LIST_ERROR));
    EXPECT_EQ(listCode, ErrorCode::LOBBY_GET_LIST_ERROR);
    EXPECT_EQ(lobbies, nullptr);

    const auto kept = PVPGlobal::lobby();
    PVPProtobuf::Lobby_EnterLobby_Response enter;
    enter.set_lobby_id(9);
    enter.set_name("nine");
    // Entering a lobby installs a new object, whereas a finished match rewrites the current one.
    // Code that holds the old pointer therefore goes on seeing lobby 1 after this reply.
    Feed(Frame(MessageTypeId::Lobby_EnterLobby_Response, enter));
    EXPECT_EQ(PVPGlobal::lobby()->lobbyId, 9);
    EXPECT_EQ(kept->lobbyId, 1);  // replaced, not rewritten
}

TEST_F(SdkClientDispatch, RoomReplyAndBroadcastEffects) {
    // A successful leave drops the room in each case. The lobby goes only when the body names
    // lobby 0: {true, 0} loses both, {true, 3} keeps the lobby, and without a body there is no id
    // to go by, so it stays. An error code changes nothing.
    struct LeaveCase {
        bool body;
        std::int32_t lobbyId;
        std::int32_t code;
        bool roomKept;
        bool lobbyKept;
    };
    for (const LeaveCase c :
         {LeaveCase{true, 0, 0, false, false}, LeaveCase{true, 3, 0, false, true}, LeaveCase{false, 0, 0, false, true},
          LeaveCase{true, 0, ErrorCode::PARAM_ERROR, true, true}}) {
        InRoom();
        PVPProtobuf::Room_LeaveRoom_Response leave;
        leave.set_lobby_id(c.lobbyId);
        leave.set_room_id("r1");
        Feed(c.body ? Frame(MessageTypeId::Room_LeaveRoom_Response, leave, c.code)
                    : Frame(MessageTypeId::Room_LeaveRoom_Response, c.code));
        EXPECT_EQ(PVPGlobal::room() != nullptr, c.roomKept) << c.lobbyId << " " << c.body;
        EXPECT_EQ(PVPGlobal::isInLobby(), c.lobbyKept) << c.lobbyId << " " << c.body;
    }

    InRoom();
    // This one object is checked through the rest of the test, so the frames below must change the
    // current room in place.
    auto room = PVPGlobal::room();
    std::vector<std::uint64_t> left;
    slots().otherMemberLeaveRoomBroadcastHandler.Add([&](int, std::uint64_t id) { left.push_back(id); });
    PVPProtobuf::Room_OtherMemberLeaveRoom_Broadcast gone;
    gone.set_member_player_id(kOther);
    Feed(Frame(MessageTypeId::Room_OtherMemberLeaveRoom_Broadcast, gone));
    // The repeat must not count the same member twice: fighterNumber goes from 2 to 1 with the
    // first frame and stays there. The handler is still told both times.
    Feed(Frame(MessageTypeId::Room_OtherMemberLeaveRoom_Broadcast, gone));
    EXPECT_EQ(room->fighterNumber, 1);
    EXPECT_TRUE(room->memberInfos.at(kOther).isLeave);
    // An id that is not in the room leaves the count at 1, but the handler still receives it.
    gone.set_member_player_id(999);
    Feed(Frame(MessageTypeId::Room_OtherMemberLeaveRoom_Broadcast, gone));
    EXPECT_EQ(room->fighterNumber, 1);
    EXPECT_EQ(left, (std::vector<std::uint64_t>{kOther, kOther, 999}));

    // Lost connection with an error code: id 0, nobody marked.
    std::uint64_t lost = 1;
    // The variable starts at 1, so the 0 expected below can only have come from the callback. The
    // body names the own id, which the error code keeps from being passed on.
    slots().otherConnectionLosedBroadcastHandler.Add([&](int, std::uint64_t id) { lost = id; });
    PVPProtobuf::Connection_OtherConnectionLosed_Broadcast l;
    l.set_player_id(kOwn);
    Feed(Frame(MessageTypeId::Connection_OtherConnectionLosed_Broadcast, l, ErrorCode::PARAM_ERROR));
    EXPECT_EQ(lost, 0u);
    EXPECT_FALSE(room->memberInfos.at(kOwn).isLeave);

    // Room custom data: a success sets and deletes; a refused update applies the check data.
    room->customData["b"] = "gone soon";
    PVPProtobuf::Room_UpdateRoomCustomData_Response r;
    // One reply carries updated, deleted and check data, with different values for the same key.
    // Fed twice, it shows that the code alone decides which part is applied: "a" becomes "x" on
    // success and "checked" on refusal.
    r.set_command_id(1);
    r.set_custom_data_number(5);
    auto* p = r.add_updated_data();
    p->set_key("a");
    p->set_value("x");
    r.add_deleted_data("b");
    p = r.add_check_data();
    p->set_key("a");
    p->set_value("checked");
    Feed(Frame(MessageTypeId::Room_UpdateRoomCustomData_Response, r));
    EXPECT_EQ(room->customData.at("a"), "x");
    EXPECT_EQ(room->customData.count("b"), 0u);
    EXPECT_EQ(room->customDataNumber, 5u);
    Feed(Frame(MessageTypeId::Room_UpdateRoomCustomData_Response, r, ErrorCode::ROOM_UPDATE_ROOM_CHECK_DATA_NOT_PASS));
    EXPECT_EQ(room->customData.at("a"), "checked");

    // A broadcast with an empty body is not applied.
    Feed(Frame(MessageTypeId::Room_UpdateRoomCustomData_Broadcast));
    // Reading the empty body as a message would have given the number 0, so 5 shows that the
    // broadcast was skipped.
    EXPECT_EQ(room->customDataNumber, 5u);

    // A member broadcast leaves the member with exactly its pairs.
    PVPProtobuf::Room_UpdateMemberCustomData_Broadcast m;
    m.set_member_player_id(kOther);
    m.set_command_id(0);
    m.set_custom_data_number(2);
    p = m.add_updated_data();
    p->set_key("a");
    p->set_value("x");
    // Applied in spite of the error code. The pair under "old" from RoomRecord disappears although
    // no deletion names it, because the pairs sent replace the member's map.
    Feed(Frame(MessageTypeId::Room_UpdateMemberCustomData_Broadcast, m, ErrorCode::PARAM_ERROR));
    EXPECT_EQ(room->memberInfos.at(kOther).customData, (pvpsdk::CustomDataMap{{"a", "x"}}));

    // Room messages from others: a message only with code 0 and a body.
    std::vector<std::string> got;
    slots().roomNewMessageBroadcastHandler.Add(
        [&](int, const pvpsdk::RoomNewMessage* msg) { got.push_back(msg ? msg->message : "null"); });
    PVPProtobuf::Room_NewMessage_Broadcast nm;
    nm.set_from_player_id(kOther);
    nm.set_custom_command_id(0);
    nm.set_message("hello");
    Feed(Frame(MessageTypeId::Room_NewMessage_Broadcast, nm));
    Feed(Frame(MessageTypeId::Room_NewMessage_Broadcast, nm, ErrorCode::PARAM_ERROR));
    Feed(Frame(MessageTypeId::Room_NewMessage_Broadcast));
    EXPECT_EQ(got, (std::vector<std::string>{"hello", "null", "null"}));
}

TEST_F(SdkClientDispatch, ProfileUpdateRepliesApplyToTheOwnProfile) {
    // Gives the own profile level 3 and an "infos" entry, which the replies below are to keep and
    // delete respectively.
    PVPGlobal::SetLocalAppPlayer(std::make_shared<pvpsdk::LocalAppPlayer>(Profile(kOwn, "me")));
    auto me = PVPGlobal::localAppPlayer();
    PVPProtobuf::AppPlayer_UpdateCustomData_Response r;
    r.set_command_id(3);
    r.set_custom_data_number(9);
    r.add_deleted_data("infos");
    auto* p = r.add_check_data();
    p->set_key("k");
    p->set_value("v");
    const pvpsdk::NewCustomData* meta = nullptr;
    std::uint64_t whose = 0;
    // The pointer is stored only for the null check at the end. The player id is copied out while
    // the callback runs.
    slots().appPlayerUpdateCustomDataResponseHandler.Add([&](int, const pvpsdk::NewCustomData* m) {
        meta = m;
        whose = m ? m->memberPlayerId : 0;
    });
    Feed(Frame(MessageTypeId::AppUser_UpdateCustomData_Response, r));
    EXPECT_EQ(me->customData.count("infos"), 0u);
    EXPECT_EQ(me->customDataNumber, 9u);
    // The reply names no player, so the id in the handler's data is filled in from the own side.
    EXPECT_EQ(whose, kOwn);
    // Refused (12001): the reply's check data updates the local copy.
    Feed(Frame(MessageTypeId::AppUser_UpdateCustomData_Response, r, ErrorCode::APPUSER_CHECK_NOT_PASS));
    EXPECT_EQ(me->customData.at("k"), "v");
    // Without a body the handler is still called, but with null, so a handler must check the
    // pointer before using it.
    Feed(Frame(MessageTypeId::AppUser_UpdateCustomData_Response));
    EXPECT_EQ(meta, nullptr);

    PVPProtobuf::AppPlayer_UpdateInfo_Response info;
    info.set_command_id(1);
    // Mixes a negative level with valid numbers to show that each field is judged by itself: the
    // level stays 3 while the score in the same reply becomes 500.
    info.set_level(-1);
    info.set_score(500);
    info.set_win_times(4);
    info.set_lose_times(5);
    info.set_number(0);
    info.set_custom_data_number(0);
    Feed(Frame(MessageTypeId::AppUser_UpdateInfo_Response, info));
    EXPECT_EQ(me->level, 3);  // negative numbers are not taken
    EXPECT_EQ(me->score, 500);
    // The 0 in this reply does not replace the 9 that the custom data update stored.
    EXPECT_EQ(me->customDataNumber, 9u);
}

TEST_F(SdkClientDispatch, ChallengeBroadcasts) {
    std::vector<std::string> received;
    // The broadcast with an error code must not get this far, so two frames leave a single key.
    slots().socialReceivedChallengeBroadcastHandler.Add(
        [&](int, const pvpsdk::SocialChallengeInfo* c) { received.push_back(c->key); });
    PVPProtobuf::Social_ReceivedChallenge_Broadcast rc;
    rc.set_key("k1");
    rc.set_lobby_id(1);
    rc.set_challenge_player_id(kOther);
    rc.set_challenge_name("them");
    rc.set_challenge_avatar("");
    Feed(Frame(MessageTypeId::Social_ReceivedChallenge_Broadcast, rc, ErrorCode::PARAM_ERROR));
    Feed(Frame(MessageTypeId::Social_ReceivedChallenge_Broadcast, rc));
    EXPECT_EQ(received, (std::vector<std::string>{"k1"}));

    std::vector<std::pair<int, std::string>> finished;
    std::vector<bool> inRoom;
    slots().socialTakeUpChallengeFinishedBroadcastHandler.Add(
        [&](int code, const std::string& key, const std::string&) {
            finished.emplace_back(code, key);
            // Records the room state at the moment of each callback; a check after the last frame
            // could not tell the four calls apart.
            inRoom.push_back(PVPGlobal::isInRoom());
        });
    PVPProtobuf::Social_TakeUpChallengeFinished_Broadcast tf;
    tf.set_key("k1");
    tf.set_lobby_id(1);
    // A refusal reaches the handler with its code, with key "k1" when a body came and an empty key
    // when none did. The third frame succeeds but has no room record, so it is reported without
    // putting the player into a room.
    Feed(Frame(MessageTypeId::Social_TakeUpChallengeFinished_Broadcast, tf, ErrorCode::SOCIAL_REFUSE_CHALLENGE));
    Feed(Frame(MessageTypeId::Social_TakeUpChallengeFinished_Broadcast, ErrorCode::SOCIAL_REFUSE_CHALLENGE));
    Feed(Frame(MessageTypeId::Social_TakeUpChallengeFinished_Broadcast, tf));  // no room record
    EXPECT_EQ(PVPGlobal::room(), nullptr);

    // Held here so the test can see that the accepted challenge rewrites this object: its id goes
    // from 6 to 1, and the name "six" does not survive.
    auto six = std::make_shared<pvpsdk::Lobby>(6, "six");
    PVPGlobal::SetLobby(six);
    PVPGlobal::SetMatching(true);
    *tf.mutable_room_info() = RoomRecord(kOwn, kOther);
    *tf.add_app_player_infos() = Profile(kOther, "them");
    Feed(Frame(MessageTypeId::Social_TakeUpChallengeFinished_Broadcast, tf));
    EXPECT_EQ(PVPGlobal::lobby(), six);
    EXPECT_EQ(six->lobbyId, 1);
    EXPECT_EQ(six->name, "");
    EXPECT_FALSE(PVPGlobal::isMatching());
    const std::vector<std::pair<int, std::string>> expected{
        {ErrorCode::SOCIAL_REFUSE_CHALLENGE, "k1"}, {ErrorCode::SOCIAL_REFUSE_CHALLENGE, ""}, {0, "k1"}, {0, "k1"}};
    EXPECT_EQ(finished, expected);
    EXPECT_EQ(inRoom, (std::vector<bool>{false, false, false, true}));

    std::vector<std::uint64_t> friendAnswers;
    slots().socialAcceptFriendBroadcastHandler.Add([&](int, std::uint64_t id, bool) { friendAnswers.push_back(id); });
    PVPProtobuf::Social_AcceptFriend_Broadcast ab;
    ab.set_to_player_id(kOther);
    ab.set_is_friend(true);
    // Here the body decides and not the code: the answer with an error code is passed on, and the
    // successful one without a body is not. A received challenge is held back by its error code
    // instead.
    Feed(Frame(MessageTypeId::Social_AcceptFriend_Broadcast, ab, ErrorCode::PARAM_ERROR));
    Feed(Frame(MessageTypeId::Social_AcceptFriend_Broadcast));
    EXPECT_EQ(friendAnswers, (std::vector<std::uint64_t>{kOther}));
}

TEST_F(SdkClientDispatch, TimeoutRecordsExpireOnTheTwoSecondPasses) {
    auto sent = std::make_shared<PVPProtobuf::Room_NewMessage_Request>();
    sent->set_custom_command_id(0);
    sent->set_message("payload");
    sent->set_target_type(1);
    // Requests 7 and 8 share one message and are recorded under another reply type than the one
    // that arrives. The reply to 7 still finds its record, so the request id is what matches them.
    client->AddTcpRequestTimeoutChecker(7, 5, MessageTypeId::Room_EnterRoom_Response, sent);
    client->AddTcpRequestTimeoutChecker(8, 5, MessageTypeId::Room_EnterRoom_Response, sent);
    client->AddTcpRequestTimeoutChecker(9, 5, MessageTypeId::AppUser_UpdateInfo_Response, nullptr);

    std::vector<std::string> echoes;
    // The reply frames have no body, so the text must come from the recorded request and the
    // sender from the logged-in player. That gives "payload@42", or "null" when no record is left.
    slots().roomNewMessageResponseHandler.Add([&](int, const pvpsdk::RoomNewMessage* m) {
        echoes.push_back(m ? m->message + "@" + std::to_string(m->fromPlayerId) : "null");
    });
    pvpsdk::GameServerClient::Enqueue(Frame(MessageTypeId::Room_NewMessage_Response, 0, 7));
    pvpsdk::GameServerClient::Enqueue(Frame(MessageTypeId::AppUser_UpdateInfo_Response, 0, 9));  // keeps its record
    engine.Step(0);
    EXPECT_EQ(client->timeoutRecords().count(7), 0u);
    EXPECT_EQ(client->timeoutRecords().count(9), 1u);

    // 35 s of life, 2 s per pass: still there after 17 passes, gone at the 18th.
    for (int pass = 0; pass < 17; ++pass) {
        engine.Step(2.0f);
    }
    // Requests 8 and 9 remain after 34 s, which is still under the 35 s limit. The earlier step at
    // dt 0 added no time.
    EXPECT_EQ(client->timeoutRecords().size(), 2u);
    // The 18th pass brings the total to 36 s, the first multiple of 2 above 35, so both records go
    // in the same pass.
    engine.Step(2.0f);
    EXPECT_TRUE(client->timeoutRecords().empty());
    EXPECT_TRUE(LoggedLine("RADUdo timeout and will be remove"));

    // A reply that comes after its record has expired still reaches the handler, but the sent
    // message is gone and it gets null.
    pvpsdk::GameServerClient::Enqueue(Frame(MessageTypeId::Room_NewMessage_Response, 0, 8));
    engine.Step(0);
    EXPECT_EQ(echoes, (std::vector<std::string>{"payload@42", "null"}));
}

}  // namespace
