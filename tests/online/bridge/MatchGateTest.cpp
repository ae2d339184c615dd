// The bridge's rules over the room messages and challenges, driven through the SDK's callback slots of a
// client logged in to the local service (its own process), so requests really go out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "local_service/LocalServiceProcess.h"
#include "online/bridge/NetMessageCodec.h"
#include "online/bridge/NetWorkManager.h"
#include "online/bridge/PeerInput.h"
#include "online_sdk/client/HandlerRegister.h"
#include "online_sdk/state/Lobby.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/state/Room.h"
#include "tests/online/bridge/OnlineClient.h"

using Response = NetWorkManager::ResponseType;
using NetWorkData::WordSearchEvent;
using Phase = MatchState::Phase;
using pvpsdk::PVPGlobal;

namespace {

constexpr const char* kAppKey = "0123456789localservicekey0000000";
// No account with these two ids is created here. They appear only as message senders, challengers
// and seats in a room's order.
constexpr uint64_t kFriend = 900001;
constexpr uint64_t kStranger = 900002;

// The type is left unset, which tells a start message from the ones Word and the emoji tests
// build.
WordSearchEvent Start(int32_t seed, const std::string& name = "Opp") {
    WordSearchEvent e;
    e.set_name(name);
    e.set_seed(seed);
    e.set_country("jp");
    e.set_avatarname("Avator_7");
    e.set_avatar("https://pictures.example/opp.png");
    return e;
}

// The default grid names pass the bridge's check, as the OWL claim in the challenge test shows. A
// plain Word("CAT") sent too early is therefore ignored for its phase and not for its cells.
WordSearchEvent Word(const std::string& word, const std::string& start = "Grid0001",
                     const std::string& end = "Grid0003") {
    WordSearchEvent e;
    e.set_type(static_cast<int32_t>(GameMessageType::WORD));
    e.set_searchword(word);
    e.set_startname(start);
    e.set_endname(end);
    return e;
}

pvpsdk::SocialChallengeInfo Challenge(const std::string& key, uint64_t from, const std::string& name = "Pal") {
    pvpsdk::SocialChallengeInfo c;
    c.key = key;
    c.lobbyId = 1;
    c.challengePlayerId = from;
    c.challengeName = name;
    return c;
}

}  // namespace

// Each test has a service process and a guest login of its own. The helpers raise the SDK's
// handlers by hand, so a test picks the order in which things arrive. The usual path to a running
// match is StartQuickMatching, SeatRoom, MatchFinished, then Receive with the opponent's start
// message; tests leave out or swap steps to reach the edge cases.
class MatchGateTest : public ::testing::Test {
protected:
    // The service has to run first, because the client's settings need its address, and the own id
    // is known only after the login. A failed ASSERT in here keeps the test body from running, so
    // tests can use me and myId unchecked.
    void SetUp() override {
        localservice::LocalServiceProcess::Options options;
        options.appKey = kAppKey;
        service = std::make_unique<localservice::LocalServiceProcess>(options);
        ASSERT_TRUE(service->Start());
        me = std::make_unique<onlinetest::OnlineClient>(onlinetest::SettingsFor(service->BaseUri(), kAppKey, ""));
        ASSERT_TRUE(me->LoginAsGuest());
        myId = NetWorkManager::GetPlayer()->playerId;
    }
    // The client goes first, while the service it is logged in to still runs.
    void TearDown() override {
        me.reset();
        service.reset();
    }

    NetWorkManager& net() { return me->net(); }
    pvpsdk::HandlerRegister& sdk() { return PVPGlobal::handlerRegister(); }
    // Counts all matching responses since the login or since the test last cleared me->responses,
    // so in a test without a clear the expected numbers add up from step to step.
    int Count(Response type, bool ok) const { return me->Count(type, ok); }

    void StartQuickMatching() {
        // Type 1 is the quick match; an accepted challenge switches it to 2. A failed ASSERT below
        // leaves only this helper, and the calling test goes on.
        GameData::Instance().matchType = 1;
        ASSERT_TRUE(net().EventMatchingGame(1, 0));
    }
    // The SDK stores the room of a finished match before it reports it.
    void SeatRoom(std::vector<uint64_t> order, const std::string& id = "r1") {
        PVPGlobal::SetLobby(std::make_shared<pvpsdk::Lobby>(1, "1"));
        auto room = std::make_shared<pvpsdk::Room>();
        room->roomId = id;
        // The order decides the roles: {myId, kFriend} makes this client the host, which keeps its
        // own seed, and {kFriend, myId} makes it the guest, which takes the seed from the friend's
        // start message.
        room->randomSequence = std::move(order);
        PVPGlobal::SetRoom(room);
    }
    void MatchFinished(int code = 0) { sdk().roomMatchOpponentFinishedBroadcastHandler.Raise(code); }
    // The event goes through the real encoder, so the bridge has to decode it as it would a
    // message from the network. The handler gets a pointer to a local, which is valid only until
    // Raise returns.
    void Receive(const WordSearchEvent& e, uint64_t from = kFriend) {
        pvpsdk::RoomNewMessage m;
        m.fromPlayerId = from;
        m.message = NetMessageCodec::Encode(e);
        sdk().roomNewMessageBroadcastHandler.Raise(0, &m);
    }
    void Challenged(const pvpsdk::SocialChallengeInfo& c) {
        sdk().socialReceivedChallengeBroadcastHandler.Raise(0, &c);
    }
    // Code 0 means that the challenge was taken up. The tests use 13103 for a refusal.
    void TakenUp(int code, const std::string& key) {
        sdk().socialTakeUpChallengeFinishedBroadcastHandler.Raise(code, key, std::string());
    }
    // A quick match against kFriend in which both start messages have been exchanged.
    void PlayQuickMatchAsGuest() {
        // The friend sits first, so this client is the guest and ends up with seed 4242. The phase
        // reaches Playing only with the start message; after MatchFinished alone it would still be
        // SetUp.
        StartQuickMatching();
        SeatRoom({kFriend, myId});
        MatchFinished();
        Receive(Start(4242));
        ASSERT_EQ(net().matchState().phase(), Phase::Playing);
    }

    std::unique_ptr<localservice::LocalServiceProcess> service;
    std::unique_ptr<onlinetest::OnlineClient> me;
    uint64_t myId = 0;
};

// The start message comes while the client is still matching, so there is no room to check its
// sender against. The bridge keeps it, completes nothing yet, and applies it inside the later
// set-up: matchCompletes goes from 0 to 1 with no second message, and the guest's seed becomes
// 777.
TEST_F(MatchGateTest, AStartMessageThatOvertakesTheSetUpIsAppliedOnceTheSameRoomIsSetUp) {
    StartQuickMatching();
    Receive(Start(777));
    EXPECT_EQ(me->matchCompletes, 0);
    SeatRoom({kFriend, myId});
    MatchFinished();
    EXPECT_EQ(me->matchCompletes, 1);
    EXPECT_FALSE(NetWorkManager::IsPlayerHost());
    EXPECT_EQ(GameData::Instance().gameSeed, 777);
    const GamePlayer& opponent = GameData::Instance().playerList[0];
    EXPECT_EQ(opponent.name, "Opp");
    EXPECT_EQ(opponent.country, "jp");
    EXPECT_EQ(opponent.avatorName, "Avator_7");
    EXPECT_EQ(opponent.imgUrl, "https://pictures.example/opp.png");
    EXPECT_FALSE(NetWorkManager::IsGameBot());
    EXPECT_EQ(Count(Response::MATCH, true), 1);
}

// An opponent's start message is held to what a player can have: the name cut to 32 plain characters, the
// experience within the top level's, picture address, country and avatar name dropped when over their bounds.
TEST_F(MatchGateTest, AnOpponentsStartMessageIsHeldToItsBounds) {
    // One row: edit spoils a start message that is otherwise valid, and check looks at the
    // opponent the bridge made from it.
    struct Case {
        const char* what;
        std::function<void(WordSearchEvent&)> edit;
        std::function<void(const GamePlayer&)> check;
    };
    const std::string longName(70 * 1024, 'N');
    // The experience of a level is counted up to, but not including, getExpByLevel of that level.
    // One less is thus the largest amount that still reads as the top level, and the bridge has to
    // cut 2147483647 down to exactly this.
    const float topExp = static_cast<float>(GamePlayer::getExpByLevel(PeerInput::kMaxPlayerLevel) - 1);
    // In the row with stray bytes, the length 8 takes in the literal's closing null: "Al", a line
    // feed, 0x01, "i", 0xFF, 0xC3 and 0x00, then "ce". Five letters are left, "Alice". The lambdas
    // that capture by reference use longName and topExp, which outlive the array.
    const Case cases[] = {
        {"a 70 KB name is cut", [&](WordSearchEvent& e) { e.set_name(longName); },
         [](const GamePlayer& o) { EXPECT_EQ(o.name, std::string(32, 'N')); }},
        {"cut after whole characters",
         [](WordSearchEvent& e) {
             // Forty characters of two bytes are 80 bytes, and the expected 32 characters are 64.
             // A limit counted in bytes would leave only 16 characters, so this row tells the two
             // ways of counting apart.
             std::string name;
             for (int i = 0; i < 40; ++i) name += "\xC3\xA9";  // e with an acute accent, two bytes each
             e.set_name(name);
         },
         [](const GamePlayer& o) {
             std::string want;
             for (int i = 0; i < 32; ++i) want += "\xC3\xA9";
             EXPECT_EQ(o.name, want);
         }},
        {"control characters and stray bytes are left out",
         [](WordSearchEvent& e) { e.set_name(std::string("Al\n\x01i\xFF\xC3", 8) + "ce"); },
         [](const GamePlayer& o) { EXPECT_EQ(o.name, "Alice"); }},
        {"experience past the top level", [](WordSearchEvent& e) { e.set_exp(2147483647); },
         [&](const GamePlayer& o) {
             EXPECT_EQ(o.exp, topExp);
             EXPECT_EQ(o.getLevel(), PeerInput::kMaxPlayerLevel);
         }},
        {"negative experience", [](WordSearchEvent& e) { e.set_exp(-5); },
         [](const GamePlayer& o) { EXPECT_EQ(o.exp, 0); }},
        {"a 70 KB picture address",
         [&](WordSearchEvent& e) { e.set_avatar("https://pictures.example/" + longName + ".png"); },
         [](const GamePlayer& o) { EXPECT_EQ(o.imgUrl, ""); }},
        {"a 70 KB country", [&](WordSearchEvent& e) { e.set_country(longName); },
         [](const GamePlayer& o) { EXPECT_EQ(o.country, ""); }},
        {"a 70 KB avatar name", [&](WordSearchEvent& e) { e.set_avatarname(longName); },
         [](const GamePlayer& o) { EXPECT_EQ(o.avatorName, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartQuickMatching();
        SeatRoom({kFriend, myId});
        MatchFinished();
        WordSearchEvent start = Start(4242);
        c.edit(start);
        Receive(start);
        // The match has to start in spite of the bad field: a value out of bounds is cut or
        // dropped, but the message itself still counts.
        ASSERT_EQ(net().matchState().phase(), Phase::Playing);
        c.check(GameData::Instance().playerList[0]);
        // Leaving adds a pending leave, and the reply raised by hand settles it, so the next row
        // starts from an idle bridge.
        net().LeaveGame();
        sdk().leaveRoomResponseHandler.Raise(0);
    }
}

// A kept message is checked again when the room is known. In the first half the stranger is not in
// the room's order, so the set-up goes through but waits in SetUp for the real opponent. In the
// second half, stopping the matching ends the phase, and the late report of a match finds the
// bridge idle and changes nothing.
TEST_F(MatchGateTest, AKeptStartMessageIsDroppedWhenItsSenderIsNotInTheRoomOrMatchingStopped) {
    StartQuickMatching();
    Receive(Start(777), kStranger);
    SeatRoom({kFriend, myId});
    MatchFinished();
    EXPECT_EQ(me->matchCompletes, 0);
    EXPECT_EQ(net().matchState().phase(), Phase::SetUp);

    net().LeaveGame();
    StartQuickMatching();
    Receive(Start(778));
    net().EventStopMatchingGame();
    MatchFinished();
    EXPECT_EQ(me->matchCompletes, 0);
    EXPECT_EQ(net().matchState().phase(), Phase::Idle);
}

TEST_F(MatchGateTest, MessagesOutsideTheirPhaseAreIgnored) {
    // Idle: no word, no rematch, no emoji, no start.
    Receive(Word("CAT"));
    Receive(Start(1));
    WordSearchEvent emoji;
    emoji.set_type(9);
    Receive(emoji);
    EXPECT_TRUE(me->quick().words.empty());
    EXPECT_TRUE(me->emojis.empty());
    EXPECT_EQ(me->matchCompletes, 0);

    // Set up, opponent not in yet: a word is ignored.
    StartQuickMatching();
    // With the own id first this client is the host, so the seed read below is its own and has to
    // survive the guest's Start(5).
    SeatRoom({myId, kFriend});
    MatchFinished();
    EXPECT_TRUE(NetWorkManager::IsPlayerHost());
    const int32_t hostSeed = GameData::Instance().gameSeed;
    Receive(Word("CAT"));
    EXPECT_TRUE(me->quick().words.empty());

    // Playing: the host's stream is not touched by the other side's start message; words pass once checked.
    Receive(Start(5));
    EXPECT_EQ(GameData::Instance().gameSeed, hostSeed);
    Receive(Word("CAT", "Grid0102", "Grid0104"));
    // Only the first of these three claims gets through: this one has a start name that is no grid
    // name, and the next has a digit in the word. The controller's list holds each word with its
    // two grid names.
    Receive(Word("CAT", "../etc", "Grid0104"));
    Receive(Word("C4T"));
    EXPECT_EQ(me->quick().words, std::vector<std::string>{"CAT Grid0102 Grid0104"});
    // 57 is refused and 56 is let through. The refused one is sent first, so the final list shows
    // both that it left no trace and that it did not block the next.
    emoji.set_type(57);
    Receive(emoji);
    emoji.set_type(56);
    Receive(emoji);
    EXPECT_EQ(me->emojis, std::vector<int32_t>{56});
    // A second start message in the same match changes nothing.
    Receive(Start(6));
    EXPECT_EQ(me->matchCompletes, 1);
}

// The host's start message in a running match may carry a rematch seed: the bridge hands the seed on and leaves
// the stream alone, so a seed nobody waits for cannot change the board or the rush of the battle being played.
TEST_F(MatchGateTest, AStartMessageInARunningMatchDoesNotReseedTheStream) {
    PlayQuickMatchAsGuest();
    ASSERT_EQ(GameData::Instance().gameSeed, 4242);
    std::vector<int32_t> seeds;
    auto subscription = net().onRematchStart.Subscribe([&](int32_t seed) { seeds.push_back(seed); });
    Receive(Start(77));
    // Seed 0 is not handed on as a rematch seed, so the subscriber sees 77 alone although two
    // start messages came in.
    Receive(Start(0));
    EXPECT_EQ(GameData::Instance().gameSeed, 4242);
    EXPECT_EQ(seeds, std::vector<int32_t>{77});
    EXPECT_EQ(me->matchCompletes, 1);
}

// The SDK can report one match both as the reply to the request and as a broadcast. Together the
// two repeats add a single MATCH response to the one from the first set-up, 1 + 1 = 2, while the
// phase, the opponent's data and the one match completion stay as they were. A second set-up would
// throw the running match back to waiting for a start message.
TEST_F(MatchGateTest, AMatchReportedTwiceIsSetUpOnce) {
    PlayQuickMatchAsGuest();
    sdk().roomMatchOpponentResponseHandler.Raise(0, true, nullptr);
    MatchFinished();
    EXPECT_EQ(net().matchState().phase(), Phase::Playing);
    EXPECT_EQ(GameData::Instance().playerList[0].name, "Opp");
    EXPECT_EQ(me->matchCompletes, 1);
    EXPECT_EQ(Count(Response::MATCH, true), 2);
}

TEST_F(MatchGateTest, AfterTheComputerTookTheSeatNoRoomClaimsTheMatch) {
    StartQuickMatching();
    net().EventClearGameData();  // the quick controller seats the computer opponent
    EXPECT_TRUE(NetWorkManager::IsGameBot());
    // Seating the computer ends the wait for a room, so this start message is neither applied nor
    // kept for the match reported below.
    Receive(Start(9));
    EXPECT_EQ(me->matchCompletes, 0);
    EXPECT_TRUE(NetWorkManager::IsGameBot());
    // A late match is left at once and builds no participant list.
    SeatRoom({kFriend, myId});
    MatchFinished();
    EXPECT_TRUE(GameData::Instance().playerList.empty());
    // The late room is given up with one leave request. Sending is refused as well, since a match
    // against the computer has no peer.
    EXPECT_EQ(net().matchState().pendingLeaves(), 1u);
    EXPECT_FALSE(net().SendNetMessage(Word("CAT")));
}

TEST_F(MatchGateTest, ASetUpWithoutAUsableRoomIsALoggedFailure) {
    struct Case {
        const char* what;
        std::vector<uint64_t> order;
    } cases[] = {{"empty order", {}}, {"without the own id", {kFriend, kStranger}}, {"one player", {0}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row written as {0} becomes {myId}: the own id without an opponent, the reverse of
        // the row before it, which has two players but not this one.
        if (c.order == std::vector<uint64_t>{0}) c.order = {myId};
        // Cleared for each row, so that the count of 1 below belongs to this row's failure alone.
        me->responses.clear();
        StartQuickMatching();
        SeatRoom(c.order);
        MatchFinished();
        EXPECT_EQ(Count(Response::MATCH, false), 1);
        EXPECT_FALSE(NetWorkManager::IsPlayerMatched());
        EXPECT_TRUE(GameData::Instance().playerList.empty());
        EXPECT_TRUE(me->rig().log().ContainsPart("the match cannot be set up"));
    }
    // No account at all.
    StartQuickMatching();
    SeatRoom({kFriend, myId});
    // The account is taken away after the matching has started, so the request still goes out
    // logged in. The room is a usable one, and only the missing account can stop the set-up.
    PVPGlobal::SetPlayer(std::nullopt);
    MatchFinished();
    EXPECT_FALSE(NetWorkManager::IsPlayerMatched());
    EXPECT_TRUE(me->rig().log().ContainsPart("no account is logged in"));
}

// Leave replies do not say which match they belong to, so the bridge counts the leaves it still
// expects. The new match starts while that count is 1, and the reply uses it up instead of ending
// the new match. If any leave reply reset the state, a player who leaves and matches again quickly
// would lose the second match.
TEST_F(MatchGateTest, ALeaveReplyOfAnEarlierMatchLeavesTheCurrentOneAlone) {
    PlayQuickMatchAsGuest();
    net().LeaveGame();
    EXPECT_EQ(net().matchState().pendingLeaves(), 1u);
    StartQuickMatching();
    sdk().leaveRoomResponseHandler.Raise(0);  // the reply to the first match's leave
    EXPECT_TRUE(NetWorkManager::IsPlayerMatched());
    EXPECT_EQ(net().matchState().phase(), Phase::Matching);
}

TEST_F(MatchGateTest, AReconnectionKeepsTheRoomOnlyWhileItsMatchIsOn) {
    PlayQuickMatchAsGuest();
    sdk().connectedToGameServerEventHandler.Raise(0);
    // In a running match the reconnection must not ask to leave, or a short loss of the connection
    // would cost the player the battle.
    EXPECT_EQ(net().matchState().pendingLeaves(), 0u);
    EXPECT_TRUE(NetWorkManager::IsConnectPVP());

    net().LeaveGame();
    sdk().leaveRoomResponseHandler.Raise(0);
    EXPECT_EQ(net().matchState().phase(), Phase::Idle);
    // The bridge is idle and the SDK still holds a room, so nobody would ever play in it. The
    // reconnection then sends a leave, which is the one pending leave counted below.
    SeatRoom({kFriend, myId});  // a room the SDK still holds after the reconnection
    sdk().connectedToGameServerEventHandler.Raise(0);
    EXPECT_EQ(net().matchState().pendingLeaves(), 1u);
}

// The rows fit one rule. With a challenge cached, only the same key is accepted, whoever it comes
// from. With none cached, any challenge passes while no friend has been challenged (target 0), and
// otherwise only one from that friend.
TEST_F(MatchGateTest, TheChallengeFilterFollowsTheChallengeBeingHandled) {
    struct Case {
        const char* what;
        const char* cachedKey;  // null: nothing cached
        uint64_t target;
        const char* key;
        uint64_t from;
        bool accepted;
    } cases[] = {
        {"first challenge of a player who challenged nobody", nullptr, 0, "k1", kFriend, true},
        {"the challenger's own challenge comes back", nullptr, kFriend, "k1", kFriend, true},
        {"the own challenge repeated", "k1", kFriend, "k1", kFriend, true},
        {"another key from the challenged friend", "k1", kFriend, "k2", kFriend, false},
        {"the cached key repeated", "k1", 0, "k1", kStranger, true},
        {"another challenge while one is handled", "k1", 0, "k2", kStranger, false},
        {"a stranger while waiting for the own challenge", nullptr, kFriend, "k2", kStranger, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts with no challenge at hand. A target or a cached challenge is put in only
        // where the row names one.
        net().ClearChallenge();
        if (c.target != 0) net().targetPlayerID = c.target;
        if (c.cachedKey) net().cacheChallenge = Challenge(c.cachedKey, c.from, "cached");
        me->responses.clear();
        Challenged(Challenge(c.key, c.from, "incoming"));
        EXPECT_EQ(Count(Response::FRIENDS_CHALLENGE, true), c.accepted ? 1 : 0);
        // A refused challenge must not fill an empty cache. In the other rows the name tells which
        // challenge is held: an accepted one replaces the cached one even under the same key, and
        // a refused one leaves "cached" in place.
        if (!c.accepted && !c.cachedKey) {
            EXPECT_FALSE(net().cacheChallenge);
            continue;
        }
        ASSERT_TRUE(net().cacheChallenge);
        EXPECT_EQ(net().cacheChallenge->challengeName, c.accepted ? "incoming" : "cached");
    }
}

TEST_F(MatchGateTest, TwoChallengesInOneRunEachReachTheirMatchOrTheirRefusal) {
    // The first: taken up, played with the challenger's difficulty, its result left.
    Challenged(Challenge("k1", kFriend));
    EXPECT_EQ(GameData::Instance().matchType, 2);
    EXPECT_EQ(Count(Response::FRIENDS_CHALLENGE, true), 1);
    // A take-up under another key is not this challenge's answer, so no match is set up.
    TakenUp(0, "other-key");
    EXPECT_EQ(Count(Response::FRIENDS_MATCH, true), 0);
    // The room has to be stored before the take-up is raised, because the set-up reads the players
    // from it.
    SeatRoom({kFriend, myId});
    TakenUp(0, "k1");
    EXPECT_EQ(Count(Response::FRIENDS_MATCH, true), 1);
    EXPECT_TRUE(NetWorkManager::IsGameFacebook());
    WordSearchEvent start = Start(31);
    // The challenger chooses the difficulty, and this side as the guest adopts it from the start
    // message: 4 here.
    start.set_difficulty(4);
    Receive(start);
    EXPECT_EQ(me->friends().adopted, std::vector<int32_t>{4});
    Receive(Word("OWL"));
    EXPECT_EQ(me->friends().words.size(), 1u);
    EXPECT_EQ(net().cacheChallenge->challengePlayerId, kFriend);  // the result still names the friend
    net().LeaveGame();
    EXPECT_FALSE(net().cacheChallenge);

    // The second, from another friend: accepted, then refused, once.
    Challenged(Challenge("k2", kStranger, "Other"));
    EXPECT_EQ(Count(Response::FRIENDS_CHALLENGE, true), 2);
    EXPECT_EQ(net().cacheChallenge->challengeName, "Other");
    // A refusal has to empty the cache as well as report the failure. While k2 stayed cached, the
    // filter would turn down k3, and no further challenge could be accepted in this run.
    TakenUp(13103, "k2");
    EXPECT_EQ(Count(Response::FRIENDS_MATCH, false), 1);
    EXPECT_FALSE(net().cacheChallenge);
    Challenged(Challenge("k3", kFriend));
    EXPECT_EQ(Count(Response::FRIENDS_CHALLENGE, true), 3);
}

// The quick match goes first: the challenge is neither cached nor reported, and matchType stays 1.
// The refusal that follows under the same key must not surface as a failed friend match either,
// since the player never saw the challenge.
TEST_F(MatchGateTest, AChallengeDuringAQuickMatchIsDeclinedAndSwitchesNothing) {
    StartQuickMatching();
    Challenged(Challenge("k9", kFriend));
    TakenUp(13103, "k9");
    EXPECT_EQ(GameData::Instance().matchType, 1);
    EXPECT_EQ(Count(Response::FRIENDS_CHALLENGE, true), 0);
    EXPECT_EQ(Count(Response::FRIENDS_MATCH, false), 0);
    EXPECT_FALSE(net().cacheChallenge);
}

// The key decides. Withdrawing k7 leaves k1 open with no response, and withdrawing k1 reports one
// failed friend match and empties the cache, which makes room for the next challenge.
TEST_F(MatchGateTest, AWithdrawnChallengeEndsOnlyTheOneBeingHandled) {
    Challenged(Challenge("k1", kFriend));
    sdk().socialOtherCancelChallengeBroadcastHandler.Raise(0, std::string("k7"), kStranger);
    EXPECT_EQ(Count(Response::FRIENDS_MATCH, false), 0);
    EXPECT_TRUE(net().cacheChallenge);
    sdk().socialOtherCancelChallengeBroadcastHandler.Raise(0, std::string("k1"), kFriend);
    EXPECT_EQ(Count(Response::FRIENDS_MATCH, false), 1);
    EXPECT_FALSE(net().cacheChallenge);
}

// The social side against the service's scripted friend: what the service answers reaches the game's events.
class SocialPassThroughTest : public MatchGateTest {
protected:
    // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
    uint64_t AddFriend(const std::string& name) {
        const uint64_t id = service->AddScriptedOpponent(name, 0, 0);
        EXPECT_TRUE(service->MakeFriends(myId, id));
        return id;
    }
};

TEST_F(SocialPassThroughTest, OwnChallengesReachTheFriendMatchTwiceInARunAndCanBeWithdrawn) {
    const uint64_t pal = AddFriend("Pal");
    // The scripted friend's answer is set before the challenge goes out, since it takes the
    // challenge up without another call from the test.
    ASSERT_TRUE(service->Control("opponent-answer", {{"takeUp", true}}));
    me->friends().sponsorDifficulty = 3;
    GameData::Instance().matchType = 2;

    // The challenge comes back naming the friend, the friend takes it up, the match is set up and this side's
    // start message carries the chosen difficulty.
    ASSERT_TRUE(net().SubmitChallengeToFriend(pal));
    ASSERT_TRUE(me->Pump([&] { return Count(Response::FRIENDS_MATCH, true) == 1; }));
    EXPECT_EQ(Count(Response::FRIENDS_CHALLENGE, true), 1);
    ASSERT_TRUE(net().cacheChallenge);
    EXPECT_EQ(net().cacheChallenge->challengePlayerId, pal);
    EXPECT_EQ(net().cacheChallenge->challengeName, "Pal");
    EXPECT_TRUE(NetWorkManager::IsGameFacebook());
    EXPECT_TRUE(NetWorkManager::IsPlayerHost());
    std::vector<std::string> inbox;
    // The inbox is kept in the service's process and the message needs time to get there, so it is
    // polled until something has arrived.
    ASSERT_TRUE(localservice::LocalServiceProcess::WaitUntil([&] {
        inbox = service->OpponentInbox(pal);
        return !inbox.empty();
    }));
    auto sent = NetMessageCodec::Decode(inbox.front());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->difficulty(), 3);
    EXPECT_EQ(sent->seed(), GameData::Instance().gameSeed);
    EXPECT_EQ(sent->id(), std::to_string(myId));

    // The friend's seed of 0 does no harm here: this client is the host and plays on its own seed,
    // the one found in the inbox above.
    ASSERT_TRUE(service->OpponentSays(pal, NetMessageCodec::Encode(Start(0, "Pal"))));
    ASSERT_TRUE(me->Pump([&] { return me->matchCompletes == 1; }));
    net().LeaveGame();
    EXPECT_FALSE(net().cacheChallenge);

    // A second challenge in the same run, this time left open by the friend and withdrawn.
    ASSERT_TRUE(service->Control("opponent-answer", {{"takeUp", nullptr}}));
    ASSERT_TRUE(net().SubmitChallengeToFriend(pal));
    ASSERT_TRUE(me->Pump([&] { return Count(Response::FRIENDS_CHALLENGE, true) == 2; }));
    EXPECT_TRUE(net().CancelChallengeToFriend());
    EXPECT_FALSE(net().cacheChallenge);
    EXPECT_EQ(net().targetPlayerID, 0u);
    // The first withdrawal emptied both the cache and the target, so a second finds nothing to
    // withdraw and says so with false.
    EXPECT_FALSE(net().CancelChallengeToFriend());
}

TEST_F(SocialPassThroughTest, FriendListProfilesCloudStoreAndLeaderboardPassThrough) {
    const uint64_t pal = AddFriend("Pal");
    std::vector<pvpsdk::SocialFriend> friends;
    // A flag of its own ends the wait even for an empty list, which then fails at the size check
    // instead of running out the wait.
    bool listed = false;
    net().onUpdateFriendList.Add([&](const std::vector<pvpsdk::SocialFriend>& list) {
        friends = list;
        listed = true;
    });
    ASSERT_TRUE(net().EventDownloadFriendsInfo());
    ASSERT_TRUE(me->Pump([&] { return listed; }));
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].playerId, pal);

    std::string profileName;
    net().onUpdatePlayerInfo.Add([&](const pvpsdk::AppPlayerInfo& p) { profileName = p.name; });
    // The token comes from the friend list entry, so the list has to be in before the profile can
    // be asked for.
    net().GetPlayerInfo(friends[0].playerInfoAccessToken);
    ASSERT_TRUE(me->Pump([&] { return !profileName.empty(); }));
    EXPECT_EQ(profileName, "Pal");

    // The cloud store: what goes up is what the own profile holds afterwards.
    NetWorkManager::UpdateInfo({{"infos", "{\"coin\":5}"}});
    ASSERT_TRUE(me->Pump([] {
        auto info = NetWorkManager::GetInfo();
        return info && info->count("infos") && info->at("infos") == "{\"coin\":5}";
    }));

    // Cups 0 go to the board as score 0; pages come back through the event.
    ASSERT_TRUE(net().SubmitLeaderboard(0));
    ASSERT_TRUE(localservice::LocalServiceProcess::WaitUntil([&] {
        auto r = service->Control("score-of", {{"playerId", myId}});
        // The default of -1 tells a player without a score from one whose score is 0; only a score
        // that really arrived ends the wait.
        return r && r->value("score", -1) == 0;
    }));
    std::vector<pvpsdk::LeaderboardData> pages;
    net().onUpdateLeaderboard.Add([&](const pvpsdk::LeaderboardData& page) { pages.push_back(page); });
    ASSERT_TRUE(net().GetGlobalLeaderboardList(0, 10));
    ASSERT_TRUE(net().GetFriendsLeaderboardList());
    // Both requests answer through the same event, so the test waits for two pages and does not
    // depend on which comes first.
    ASSERT_TRUE(me->Pump([&] { return pages.size() == 2; }));
    for (const auto& page : pages) {
        ASSERT_FALSE(page.list.empty());
        EXPECT_EQ(page.meta.id, "id1");
    }
}
