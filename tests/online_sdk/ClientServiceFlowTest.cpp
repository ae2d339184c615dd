// The SDK against the local service: matchmaking with the scripted opponent, room messages and
// leaving, reconnects restoring the room, challenges both ways, leaderboard pages, and the whole
// way from a guest login to an automatic login from the saved record.
#include "online_sdk/core/ErrorCode.h"
#include "online_sdk/state/Leaderboard.h"
#include "online_sdk/state/Social.h"
#include "tests/online_sdk/ClientFixture.h"

using pvpsdk::ErrorCode;
using pvpsdk::PVPGlobal;

namespace {

// Plays whole sessions through the client API and compares three views of each step: what the
// handler received, what PVPGlobal now holds and what the service itself reports. A test logs in
// and connects first, then adds a handler to a slot, calls an operation and pumps until the
// handler has changed a local variable. The operations return only whether the request was
// accepted for sending; the outcome comes later through the slot. Handlers added in the test
// bodies stay registered and refer to locals of the test, so a later step on the same slot also
// reaches the earlier handlers.
class SdkServiceFlow : public sdktest::ClientFixture {
protected:
    pvpsdk::HandlerRegister& slots() { return pvpsdk::ICM::handlerRegister(); }
    std::uint64_t Me() const { return PVPGlobal::player()->playerId; }

    // Matchmaking in lobby 2 against an opponent already waiting there.
    std::uint64_t MatchWithOpponent() {
        // The opponent has to be waiting before the request goes out, so that the first reply can
        // already report a finished match.
        const std::uint64_t bot = service.AddScriptedOpponent("Scripted", 2, 150, 0, 1000);
        int code = -100;
        bool finished = false;
        const auto id = slots().roomMatchOpponentResponseHandler.Add([&](int c, bool f, const auto*) {
            code = c;
            finished = f;
        });
        EXPECT_TRUE(pvpsdk::Lobby::OpMatchOpponentWithLobbyId(2, 100, 0, 400, 5, -1, -1, 5, 0, 5));
        EXPECT_TRUE(Pump([&] { return code != -100; }));
        // Unlike the handlers in the test bodies, this one refers to locals of a helper that
        // returns while the test goes on, so it must be removed here.
        slots().roomMatchOpponentResponseHandler.Remove(id);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(finished);
        return bot;
    }
};

TEST_F(SdkServiceFlow, GuestLoginMatchMessagesLeaveThenAutomaticLogin) {
    LoginAsGuestAndConnect();
    const std::uint64_t me = Me();
    ASSERT_TRUE(PVPGlobal::connectedToGameServer());

    const std::uint64_t bot = MatchWithOpponent();
    ASSERT_TRUE(PVPGlobal::isInRoom());
    EXPECT_EQ(PVPGlobal::lobby()->lobbyId, 2);
    EXPECT_EQ(PVPGlobal::room()->randomSequence, (std::vector<std::uint64_t>{bot, me}));  // the waiting one hosts
    // The match also makes the opponent's profile known locally, so it can be found without a
    // separate request.
    ASSERT_NE(PVPGlobal::FindAppPlayerInfo(bot), nullptr);
    EXPECT_EQ(PVPGlobal::FindAppPlayerInfo(bot)->name, "Scripted");

    // Our message reaches the opponent and is echoed from its time-out record.
    std::string echoed;
    // A missing message is stored as "null", so the wait ends and the comparison fails with a
    // readable value instead of running into the time limit.
    slots().roomNewMessageResponseHandler.Add(
        [&](int, const pvpsdk::RoomNewMessage* m) { echoed = m ? m->message : "null"; });
    ASSERT_TRUE(PVPGlobal::room()->OpSendNewMessage(0, "word:CAT", 5));
    // Checked before pumping: the sent message keeps one time-out record while it is unanswered,
    // and the handled reply removes it, as the check after the wait shows.
    EXPECT_EQ(client->timeoutRecords().size(), 1u);
    ASSERT_TRUE(Pump([&] { return !echoed.empty(); }));
    EXPECT_EQ(echoed, "word:CAT");
    EXPECT_TRUE(client->timeoutRecords().empty());
    EXPECT_EQ(service.OpponentInbox(bot), (std::vector<std::string>{"word:CAT"}));

    // The opponent's message reaches us.
    std::vector<std::string> heard;
    slots().roomNewMessageBroadcastHandler.Add([&](int, const pvpsdk::RoomNewMessage* m) {
        // Only messages from the opponent are kept. A null message or one from another player
        // neither ends the wait nor becomes the first entry.
        if (m != nullptr && m->fromPlayerId == bot) heard.push_back(m->message);
    });
    service.OpponentSays(bot, "word:DOG");
    ASSERT_TRUE(Pump([&] { return !heard.empty(); }));
    EXPECT_EQ(heard.front(), "word:DOG");

    // We leave: the room goes, the lobby stays (the reply names lobby 2).
    int left = -100;
    slots().leaveRoomResponseHandler.Add([&](int c) { left = c; });
    ASSERT_TRUE(PVPGlobal::room()->OpLeaveRoom(5));
    ASSERT_TRUE(Pump([&] { return left != -100; }));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(PVPGlobal::room(), nullptr);
    EXPECT_TRUE(PVPGlobal::isInLobby());
    // The service is asked as well, to show that the room was left there and not just forgotten on
    // the client.
    EXPECT_FALSE(service.IsInRoom(me));

    // Next start: a fresh login state and client, then the automatic login from the saved record.
    client->Close();
    // The old login is gone after this, so the id was copied into me at the start of the test. The
    // handlers for the second session are added after the reset.
    PVPGlobal::ResetForTests();
    int autoCode = -100;
    slots().autoLoginOrRegisterResponseHandler.Add([&](int c) { autoCode = c; });
    ASSERT_TRUE(pvpsdk::Player::OpAutoLogin(5, 5));
    ASSERT_TRUE(Pump([&] { return autoCode != -100; }));
    EXPECT_EQ(autoCode, 0);
    ASSERT_TRUE(PVPGlobal::isLogined());
    EXPECT_EQ(Me(), me);
    int connected = -100;
    slots().connectedToGameServerEventHandler.Add([&](int c) { connected = c; });
    // The call only starts the connection and returns at once. The result comes through the
    // handler, with code 0 for success.
    EXPECT_EQ(PVPGlobal::player()->OpConnectGameServer(), pvpsdk::ConnectServerState::ConnectingOrChecking);
    ASSERT_TRUE(Pump([&] { return connected != -100; }));
    EXPECT_EQ(connected, 0);
    // The state is waited for on its own and not assumed to be Checked already when the handler
    // runs.
    ASSERT_TRUE(Pump([] { return PVPGlobal::connectServerState() == pvpsdk::ConnectServerState::Checked; }));
    // Calling again on a checked connection just reports Checked.
    EXPECT_EQ(PVPGlobal::player()->OpConnectGameServer(), pvpsdk::ConnectServerState::Checked);
}

TEST_F(SdkServiceFlow, ReconnectRestoresLobbyAndRoomFromTheTokenCheck) {
    LoginAsGuestAndConnect();
    const std::uint64_t bot = MatchWithOpponent();
    // Held across the loss of the room below, so that its id and player order can be compared with
    // those of the restored one.
    const auto roomBefore = PVPGlobal::room();
    ASSERT_NE(roomBefore, nullptr);

    int checks = 0;
    int starts = 0;
    // Added after the first connection, so that one is not counted. Failed attempts are skipped
    // too: only a check with code 0 ends the wait.
    slots().connectedToGameServerEventHandler.Add([&](int c) { checks += c == 0 ? 1 : 0; });
    slots().startConnectToGameServerEventHandler.Add([&] { ++starts; });
    // With the local room cleared before the drop, a room found afterwards must have come from the
    // reconnect and cannot be a leftover.
    PVPGlobal::SetRoom(nullptr);  // what a lost view would look like
    service.DropConnections();
    // No connect call is made here, as the client reconnects by itself. The wait gets its own,
    // explicit limit for that.
    ASSERT_TRUE(Pump([&] { return checks >= 1; }, 10000));
    // At least one start is required but no exact number, since reconnecting may take more than
    // one attempt.
    EXPECT_GE(starts, 1);
    ASSERT_TRUE(PVPGlobal::isInRoom());
    EXPECT_NE(PVPGlobal::room(), roomBefore);  // a new object from the server's record
    EXPECT_EQ(PVPGlobal::room()->roomId, roomBefore->roomId);
    EXPECT_EQ(PVPGlobal::room()->randomSequence, roomBefore->randomSequence);

    // The opponent drops: the room marks it as gone.
    std::uint64_t lost = 0;
    slots().otherConnectionLosedBroadcastHandler.Add([&](int, std::uint64_t id) { lost = id; });
    service.OpponentLosesConnection(bot);
    ASSERT_TRUE(Pump([&] { return lost != 0; }));
    EXPECT_EQ(lost, bot);
    // The lost player stays in memberInfos and is only flagged. Had the entry been removed, at
    // would throw.
    EXPECT_TRUE(PVPGlobal::room()->memberInfos.at(bot).isLeave);

    // Logout forgets the room and the reconnect-on-focus flag.
    pvpsdk::Player{}.OpLoginOut();
    EXPECT_FALSE(PVPGlobal::isInRoom());
    EXPECT_FALSE(client->onPauseKeepConnect());
}

TEST_F(SdkServiceFlow, StillMatchingThenCancel) {
    LoginAsGuestAndConnect();
    // Starts as true, so the false expected below can only have come from the handler.
    bool finished = true;
    const std::vector<pvpsdk::PlayerMiniInfo>* list = nullptr;
    int code = -100;
    slots().roomMatchOpponentResponseHandler.Add([&](int c, bool f, const auto* l) {
        code = c;
        finished = f;
        list = l;
    });
    // With 400 and 100 in third and fourth place, where the accepted calls pass 0 and 400, the
    // request is turned down at once. It returns false and there is no reply to wait for.
    EXPECT_FALSE(pvpsdk::Lobby::OpMatchOpponentWithLobbyId(2, 100, 400, 100, 5, -1, -1, 5, 0, 5));
    // Nobody was added to lobby 3, so the reply arrives with finished false and the search stays
    // open. The lobby is already set at that point.
    ASSERT_TRUE(pvpsdk::Lobby::OpMatchOpponentWithLobbyId(3, 100, 0, 400, 5, -1, -1, 5, 0, 5));
    ASSERT_TRUE(Pump([&] { return code != -100; }));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(PVPGlobal::isMatching());
    EXPECT_EQ(PVPGlobal::lobby()->lobbyId, 3);
    int cancelled = -100;
    slots().roomCancelMatchOpponentResonseHandler.Add([&](int c) { cancelled = c; });
    ASSERT_TRUE(PVPGlobal::lobby()->OpCancelMatchOpnnent(5));
    ASSERT_TRUE(Pump([&] { return cancelled != -100; }));
    EXPECT_FALSE(PVPGlobal::isMatching());
}

TEST_F(SdkServiceFlow, ChallengesBothWays) {
    LoginAsGuestAndConnect();
    const std::uint64_t me = Me();
    const std::uint64_t bot = service.AddScriptedOpponent("Friend", 0, 0);
    // The friendship is made directly in the service, without a request and an acceptance through
    // the client.
    service.MakeFriends(me, bot);

    const std::vector<pvpsdk::SocialFriend>* friends = nullptr;
    std::string friendToken;
    bool gotFriends = false;
    slots().socialGetFriendListHandler.Add([&](int, const std::vector<pvpsdk::SocialFriend>* f) {
        gotFriends = true;
        // The token is copied only when the list has exactly one friend. In any other case it
        // stays empty and the comparison with the service's token fails.
        if (f != nullptr && f->size() == 1) friendToken = f->front().playerInfoAccessToken;
        friends = f;
    });
    ASSERT_TRUE(pvpsdk::Social::OpGetFriendList());
    ASSERT_TRUE(Pump([&] { return gotFriends; }));
    EXPECT_EQ(friendToken, service.AccessTokenOf(bot));

    std::string profileName;
    slots().socialGetAppPlayerInfoHandler.Add(
        [&](int, const pvpsdk::AppPlayerInfo* p) { profileName = p ? p->name : "null"; });
    ASSERT_TRUE(pvpsdk::Social::OpGetAppPlayerInfo(friendToken, 5));
    ASSERT_TRUE(Pump([&] { return !profileName.empty(); }));
    EXPECT_EQ(profileName, "Friend");
    // Reading a profile through Social hands it to the handler only; it does not join the players
    // that PVPGlobal can find.
    EXPECT_EQ(PVPGlobal::FindAppPlayerInfo(bot), nullptr);

    // Ours, refused by the friend.
    std::vector<int> finishedCodes;
    slots().socialTakeUpChallengeFinishedBroadcastHandler.Add(
        [&](int c, const std::string&, const std::string&) { finishedCodes.push_back(c); });
    // Set before the challenge is sent, because the scripted friend answers by itself once it
    // arrives.
    service.SetOpponentAnswer(false);
    ASSERT_TRUE(pvpsdk::Social::OpSubmitChallenge(1, bot));
    ASSERT_TRUE(Pump([&] { return !finishedCodes.empty(); }));
    // A refusal comes through the same finished broadcast as an accepted challenge; only the code
    // tells them apart.
    EXPECT_EQ(finishedCodes.front(), ErrorCode::SOCIAL_REFUSE_CHALLENGE);
    EXPECT_EQ(PVPGlobal::room(), nullptr);

    // Theirs, withdrawn, then another taken up by us.
    std::vector<std::string> received;
    slots().socialReceivedChallengeBroadcastHandler.Add([&](int, const pvpsdk::SocialChallengeInfo* c) {
        EXPECT_EQ(c->challengePlayerId, bot);
        // Keys are collected, not overwritten, so the size tells the two challenges apart: 1 after
        // the first, 2 after the second.
        received.push_back(c->key);
    });
    std::string withdrawn;
    slots().socialOtherCancelChallengeBroadcastHandler.Add(
        [&](int, const std::string& key, std::uint64_t) { withdrawn = key; });
    const std::string first = service.OpponentChallenges(bot, me, 1);
    ASSERT_TRUE(Pump([&] { return received.size() == 1; }));
    // Withdrawn before we have answered. The broadcast must carry the key that the service gave
    // out for this challenge.
    service.OpponentWithdraws(first);
    ASSERT_TRUE(Pump([&] { return !withdrawn.empty(); }));
    EXPECT_EQ(withdrawn, first);

    const std::string second = service.OpponentChallenges(bot, me, 1);
    ASSERT_TRUE(Pump([&] { return received.size() == 2; }));
    bool inRoomAtCallback = false;
    // A second handler on a slot whose first one is still registered. It records whether the room
    // is already in place when the broadcast is handed out, so that a game can use the room inside
    // its handler.
    slots().socialTakeUpChallengeFinishedBroadcastHandler.Add(
        [&](int c, const std::string&, const std::string&) { inRoomAtCallback = c == 0 && PVPGlobal::isInRoom(); });
    ASSERT_TRUE(pvpsdk::Social::OpTakeUpChallenge(second, true));
    // The refusal above was the first entry, so the second one belongs to the challenge just taken
    // up.
    ASSERT_TRUE(Pump([&] { return finishedCodes.size() == 2; }));
    EXPECT_EQ(finishedCodes.back(), 0);
    EXPECT_TRUE(inRoomAtCallback);
    EXPECT_EQ(PVPGlobal::lobby()->lobbyId, 1);
    EXPECT_EQ(PVPGlobal::room()->randomSequence.front(), bot);  // the challenger hosts
}

TEST_F(SdkServiceFlow, LeaderboardPagesAndCloudStore) {
    // Before login and connection both leaderboard calls return false, so there is no reply to
    // wait for.
    EXPECT_FALSE(pvpsdk::Leaderboard::OpLeaderboardSubmitScore("id1", 10, pvpsdk::UpdateType::TotalScore, 0, 5));
    EXPECT_FALSE(pvpsdk::Leaderboard::OpLeaderboardGetList("id1", pvpsdk::SpatialDimension::World,
                                                           pvpsdk::TimeDimension::AllTime, 0, 10, 5, 5));
    LoginAsGuestAndConnect();
    const std::uint64_t me = Me();
    const std::uint64_t a = service.AddScriptedOpponent("A", 0, 0);
    const std::uint64_t b = service.AddScriptedOpponent("B", 0, 0);
    service.SetScore(a, 300);
    service.SetScore(b, 50);
    // Only b becomes a friend. The higher score of a must therefore show in the World list and be
    // missing from the Friends list.
    service.MakeFriends(me, b);

    int submitted = -100;
    slots().leaderboardSubmitScoreResponseHandler.Add([&](int c) { submitted = c; });
    ASSERT_TRUE(pvpsdk::Leaderboard::OpLeaderboardSubmitScore("id1", 120, pvpsdk::UpdateType::TotalScore, 0, 5));
    ASSERT_TRUE(Pump([&] { return submitted != -100; }));
    EXPECT_EQ(service.ScoreOf(me), 120);

    std::vector<std::vector<std::uint64_t>> pages;
    std::vector<int> codes;
    // Each reply adds one entry to both vectors, even when the page is null. This keeps codes and
    // pages in step and lets pages.size() count the replies.
    slots().leaderboardGetListResponseHandler.Add([&](int c, const pvpsdk::LeaderboardData* page) {
        codes.push_back(c);
        std::vector<std::uint64_t> ids;
        if (page != nullptr) {
            for (const auto& row : page->list) ids.push_back(row.playerId);
        }
        pages.push_back(ids);
    });
    ASSERT_TRUE(pvpsdk::Leaderboard::OpLeaderboardGetList("id1", pvpsdk::SpatialDimension::World,
                                                          pvpsdk::TimeDimension::AllTime, 0, 2, 5, 5));
    // Each page is awaited before the next request, so the index in pages follows the order of the
    // calls.
    ASSERT_TRUE(Pump([&] { return pages.size() == 1; }));
    ASSERT_TRUE(pvpsdk::Leaderboard::OpLeaderboardGetList("id1", pvpsdk::SpatialDimension::Friends,
                                                          pvpsdk::TimeDimension::AllTime, -1, -1, 5, 5));
    ASSERT_TRUE(Pump([&] { return pages.size() == 2; }));
    ASSERT_TRUE(pvpsdk::Leaderboard::OpLeaderboardGetList("nope", pvpsdk::SpatialDimension::World,
                                                          pvpsdk::TimeDimension::AllTime, 0, 2, 5, 5));
    ASSERT_TRUE(Pump([&] { return pages.size() == 3; }));
    // The scores are 300 for a, 120 for us and 50 for b. The first two places of the World list
    // are a and us, and b falls off the page.
    EXPECT_EQ(pages[0], (std::vector<std::uint64_t>{a, me}));
    // The Friends list includes the player itself: 120 for us, then 50 for b.
    EXPECT_EQ(pages[1], (std::vector<std::uint64_t>{me, b}));
    EXPECT_EQ(codes, (std::vector<int>{0, 0, ErrorCode::LEADERBOARD_ID_NOT_EXIST}));
    EXPECT_TRUE(pages[2].empty());

    // The cloud store: a versioned write, then one refused by its precondition.
    auto me_profile = PVPGlobal::localAppPlayer();
    ASSERT_NE(me_profile, nullptr);
    std::vector<int> storeCodes;
    slots().appPlayerUpdateCustomDataResponseHandler.Add(
        [&](int c, const pvpsdk::NewCustomData*) { storeCodes.push_back(c); });
    // The last list names infos, which has no value yet, so the condition holds and v1 is stored.
    ASSERT_TRUE(me_profile->OpUpdateAppUserCustomData(1, {{"infos", "v1"}}, {}, {}, {"infos"}));
    ASSERT_TRUE(Pump([&] { return storeCodes.size() == 1; }));
    EXPECT_EQ(me_profile->customData.at("infos"), "v1");
    // The condition asks for infos to be "other" while it is "v1", so the whole write is refused
    // and v2 is not stored.
    ASSERT_TRUE(me_profile->OpUpdateAppUserCustomData(2, {{"infos", "v2"}}, {}, {{"infos", "other"}}, {}));
    ASSERT_TRUE(Pump([&] { return storeCodes.size() == 2; }));
    EXPECT_EQ(storeCodes, (std::vector<int>{0, ErrorCode::APPUSER_CHECK_NOT_PASS}));
    EXPECT_EQ(me_profile->customData.at("infos"), "v1");
    // The number goes up with accepted writes only. After one accepted and one refused it is 1,
    // although the second call passed 2 as its first argument.
    EXPECT_EQ(me_profile->customDataNumber, 1u);
}

}  // namespace
