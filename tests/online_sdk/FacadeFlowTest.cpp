// The facades no other test drives, against the local service running as its own process: lobbies,
// room and member custom data, friend requests both ways, stranger search, the account update, and
// withdrawing a challenge. Every callback runs on the main thread.
#include <algorithm>
#include <thread>

#include "online_sdk/state/AppPlayerInfo.h"
#include "online_sdk/state/Lobby.h"
#include "online_sdk/state/Room.h"
#include "online_sdk/state/Social.h"
#include "tests/online_sdk/ClientFixture.h"

using pvpsdk::PVPGlobal;

namespace {

// Drives the remaining client calls against a service in another process, so the tests steer it
// through process.Control and the helpers of process and never touch its state directly. Each test
// logs in, adds handlers that copy the reply into locals, calls an operation and pumps until those
// locals change. The handlers call OnMain, which counts calls from a wrong thread, and TearDown
// turns a count other than zero into a failure. Null lists and data are mapped to empty or zero
// values, so a bad reply shows up as a failed check and not as a crash.
class SdkFacades : public sdktest::ProcessClientFixture {
protected:
    pvpsdk::HandlerRegister& slots() { return pvpsdk::ICM::handlerRegister(); }
    std::uint64_t Me() const { return PVPGlobal::player()->playerId; }
    // Notes a callback that ran off the main thread.
    void OnMain() {
        if (std::this_thread::get_id() != mainThread) {
            ++offMainThread;
        }
    }
    void TearDown() override {
        EXPECT_EQ(offMainThread, 0);
        ProcessClientFixture::TearDown();
    }
    // Set while the fixture is constructed, which GoogleTest does on the same thread that then
    // runs the test body.
    std::thread::id mainThread = std::this_thread::get_id();
    int offMainThread = 0;
};

TEST_F(SdkFacades, LobbiesAndTheCustomDataOfRoomAndMember) {
    // A fatal assertion inside a helper leaves only that helper. The macro stops the test too, so
    // it does not go on without a login.
    ASSERT_NO_FATAL_FAILURE(LoginAsGuestAndConnect());
    std::vector<std::int32_t> lobbies;
    slots().lobbyGetLobbyListResponseHandler.Add([&](int code, const std::vector<pvpsdk::Lobby>* list) {
        OnMain();
        EXPECT_EQ(code, 0);
        // The conditional yields a temporary vector, and the range-for keeps it alive for the
        // whole loop. A null list counts as empty.
        for (const auto& l : list ? *list : std::vector<pvpsdk::Lobby>()) lobbies.push_back(l.lobbyId);
    });
    ASSERT_TRUE(PVPGlobal::localAppPlayer()->OpGetLobbyList(5));
    ASSERT_TRUE(Pump([&] { return !lobbies.empty(); }));
    EXPECT_EQ(lobbies, (std::vector<std::int32_t>{1, 2, 3}));

    int entered = -100;
    slots().enterLobbyResponseHandler.Add([&](int code) {
        OnMain();
        entered = code;
    });
    ASSERT_TRUE(PVPGlobal::localAppPlayer()->OpEnterLobby(2, 5));
    ASSERT_TRUE(Pump([&] { return entered != -100; }));
    EXPECT_EQ(entered, 0);
    ASSERT_NE(PVPGlobal::lobby(), nullptr);
    EXPECT_EQ(PVPGlobal::lobby()->lobbyId, 2);

    const auto bot = process.AddScriptedOpponent("Host", 2, 100, 0, 1000);
    ASSERT_NE(bot, 0u);
    bool matched = false;
    slots().roomMatchOpponentResponseHandler.Add([&](int code, bool finished, const auto*) {
        OnMain();
        // Both parts are needed: a reply with code 0 that is still searching leaves matched false,
        // and the wait goes on.
        matched = code == 0 && finished;
    });
    ASSERT_TRUE(pvpsdk::Lobby::OpMatchOpponentWithLobbyId(2, 100, 0, 400, 5, -1, -1, 5, 0, 5));
    ASSERT_TRUE(Pump([&] { return matched; }));

    std::vector<std::pair<int, std::uint32_t>> roomReplies;
    slots().updateRoomCustomDataResponseHandler.Add([&](int code, const pvpsdk::NewCustomData* d) {
        OnMain();
        // 0 stands for a reply without data, which keeps it apart from the number 1 of a first
        // accepted update.
        roomReplies.emplace_back(code, d ? d->customDataNumber : 0);
    });
    const auto room = PVPGlobal::room();
    ASSERT_NE(room, nullptr);
    // Both updates are sent before any pumping, and the replies are expected in the order sent.
    // This one sets seed, which is why the next one, whose last list requires seed to be absent,
    // is refused.
    ASSERT_TRUE(
        room->OpUpdateRoomCustomData(1, pvpsdk::UpdateCustomDataRange::All, {{"seed", "42"}}, {}, {}, {}, 0, 5));
    // A precondition the room no longer meets is refused.
    ASSERT_TRUE(
        room->OpUpdateRoomCustomData(2, pvpsdk::UpdateCustomDataRange::All, {{"seed", "43"}}, {}, {}, {"seed"}, 0, 5));
    ASSERT_TRUE(Pump([&] { return roomReplies.size() == 2; }));
    EXPECT_EQ(roomReplies[0], std::make_pair(0, 1u));
    EXPECT_EQ(roomReplies[1].first, 11007);

    std::vector<std::pair<int, std::uint32_t>> memberReplies;
    slots().roomMemberCustomDataResponseHandler.Add([&](int code, const pvpsdk::NewCustomData* d) {
        OnMain();
        memberReplies.emplace_back(code, d ? d->customDataNumber : 0);
    });
    ASSERT_TRUE(PVPGlobal::room()->OpUpdateMemberCustomData(3, pvpsdk::UpdateCustomDataRange::All, {{"ready", "1"}}, {},
                                                            {{"ready", "0"}}, {}, 5));
    ASSERT_TRUE(PVPGlobal::room()->OpUpdateMemberCustomData(4, pvpsdk::UpdateCustomDataRange::All, {{"ready", "1"}}, {},
                                                            {}, {}, 5));
    ASSERT_TRUE(Pump([&] { return memberReplies.size() == 2; }));
    EXPECT_EQ(memberReplies[0].first, 11006);  // "ready" is not "0": nothing set
    // The number counts accepted updates and does not echo the first argument: the call made with
    // 4 gets number 1, because the one made with 3 was refused.
    EXPECT_EQ(memberReplies[1], std::make_pair(0, 1u));
}

TEST_F(SdkFacades, FriendRequestsBothWaysAndStrangerSearch) {
    ASSERT_NO_FATAL_FAILURE(LoginAsGuestAndConnect());
    const auto asker = process.AddScriptedOpponent("Asker", 0, 0);
    const auto asked = process.AddScriptedOpponent("Asked", 0, 0);

    std::vector<std::uint64_t> strangers;
    bool searched = false;
    slots().socialSearchStrangerListHandler.Add([&](int code, const std::vector<pvpsdk::SocialStranger>* list) {
        OnMain();
        // A separate flag ends the wait, so an empty search result fails the comparison below and
        // does not run into the time limit.
        searched = true;
        EXPECT_EQ(code, 0);
        for (const auto& s : list ? *list : std::vector<pvpsdk::SocialStranger>()) strangers.push_back(s.playerId);
    });
    // "Ask" is the common start of both names, so one search has to find Asker and Asked.
    ASSERT_TRUE(pvpsdk::Social::OpSearchStranger("Ask", 5));
    ASSERT_TRUE(Pump([&] { return searched; }));
    // The order of the search result is not relied on. The sorted list matches when asker, added
    // first, has the lower id.
    std::sort(strangers.begin(), strangers.end());
    EXPECT_EQ(strangers, (std::vector<std::uint64_t>{asker, asked}));

    int added = -100;
    slots().socialAddFriendResponseHanlder.Add([&](int code, std::uint64_t) {
        OnMain();
        added = code;
    });
    ASSERT_TRUE(pvpsdk::Social::OpAddFriend(asked));
    ASSERT_TRUE(Pump([&] { return added != -100; }));
    EXPECT_EQ(added, 0);
    // Back to the marker, or the wait would end at once on the 0 of the previous request.
    added = -100;
    ASSERT_TRUE(pvpsdk::Social::OpAddFriend(Me()));
    ASSERT_TRUE(Pump([&] { return added != -100; }));
    EXPECT_EQ(added, 13106);  // not oneself

    // A request to us arrives as the waiting list; we accept it and the two are friends.
    std::vector<std::uint64_t> waiting;
    // Added before the service is told to send the request, so that the broadcast cannot arrive
    // without a listener.
    slots().socialNewFriendNeedDeterminedBroadcastHandler.Add(
        [&](int, bool, const std::vector<pvpsdk::SocialStranger>* list) {
            OnMain();
            for (const auto& s : list ? *list : std::vector<pvpsdk::SocialStranger>()) waiting.push_back(s.playerId);
        });
    ASSERT_TRUE(process.Control("opponent-befriends", {{"opponent", asker}, {"target", Me()}}));
    ASSERT_TRUE(Pump([&] { return !waiting.empty(); }));
    EXPECT_EQ(waiting, (std::vector<std::uint64_t>{asker}));
    bool accepted = false;
    slots().socialAcceptFriendResponseHandler.Add([&](int code, const std::vector<std::uint64_t>*, bool isFriend) {
        OnMain();
        // Code 0 alone is not enough: the reply must also say that the two are friends now.
        accepted = code == 0 && isFriend;
    });
    ASSERT_TRUE(pvpsdk::Social::OpAcceptFriend(asker, true));
    ASSERT_TRUE(Pump([&] { return accepted; }));
    std::vector<std::uint64_t> friends;
    bool listed = false;
    slots().socialGetFriendListHandler.Add([&](int, const std::vector<pvpsdk::SocialFriend>* list) {
        OnMain();
        listed = true;
        for (const auto& f : list ? *list : std::vector<pvpsdk::SocialFriend>()) friends.push_back(f.playerId);
    });
    ASSERT_TRUE(pvpsdk::Social::OpGetFriendList());
    ASSERT_TRUE(Pump([&] { return listed; }));
    // Only asker is listed. Our own request to asked was sent successfully but has not been
    // accepted, so it makes no friend yet.
    EXPECT_EQ(friends, (std::vector<std::uint64_t>{asker}));
}

TEST_F(SdkFacades, AccountUpdateAndWithdrawingAChallenge) {
    ASSERT_NO_FATAL_FAILURE(LoginAsGuestAndConnect());
    pvpsdk::Player::OpUpdateUserInfo("FR", "icon-7");
    // The profile call takes an access token and not a player id, so the test gets its own token
    // from the service.
    const std::string myToken = process.Control("access-token-of", {{"playerId", Me()}})->value("accessToken", "");
    std::string country;
    bool answered = false;
    slots().socialGetAppPlayerInfoHandler.Add([&](int, const pvpsdk::AppPlayerInfo* p) {
        OnMain();
        answered = true;
        // A null profile becomes an empty country, which simply makes the loop read again.
        country = p ? p->countryCode : "";
    });
    // The update has no reply of its own: the profile is read until it shows the change.
    for (int i = 0; i < 50 && country != "FR"; ++i) {
        answered = false;
        ASSERT_TRUE(pvpsdk::Social::OpGetAppPlayerInfo(myToken, 5));
        ASSERT_TRUE(Pump([&] { return answered; }));
    }
    EXPECT_EQ(country, "FR");

    const auto rival = process.AddScriptedOpponent("Rival", 0, 0);
    ASSERT_TRUE(process.Control("opponent-answer", {{"takeUp", nullptr}}));  // leaves challenges open
    int submitted = -100;
    slots().socialSubmitChallengeResponseHandler.Add([&](int code) {
        OnMain();
        submitted = code;
    });
    ASSERT_TRUE(pvpsdk::Social::OpSubmitChallenge(1, rival));
    ASSERT_TRUE(Pump([&] { return submitted != -100; }));
    ASSERT_EQ(submitted, 0);
    // The reply to the submit carries only a code, so the key needed for withdrawing is read from
    // the service's list.
    const auto challenges = process.Control("challenges-of", {{"playerId", Me()}});
    ASSERT_TRUE(challenges);
    // Exactly one open challenge is required, so the first key must be the one just submitted.
    ASSERT_EQ(challenges->at("keys").size(), 1u);
    const std::string key = challenges->at("keys")[0].get<std::string>();
    int cancelled = -100;
    slots().socialCancelChallengeResponse.Add([&](int code) {
        OnMain();
        cancelled = code;
    });
    ASSERT_TRUE(pvpsdk::Social::OpCancelChallenge(key));
    ASSERT_TRUE(Pump([&] { return cancelled != -100; }));
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(process.Control("challenges-of", {{"playerId", Me()}})->at("keys").empty());
    // Reset so that the second wait sees the new answer and not the 0 from the first withdrawal.
    cancelled = -100;
    ASSERT_TRUE(pvpsdk::Social::OpCancelChallenge(key));  // already withdrawn
    ASSERT_TRUE(Pump([&] { return cancelled != -100; }));
    EXPECT_EQ(cancelled, 13102);
}

}  // namespace
