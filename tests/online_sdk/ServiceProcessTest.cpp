// The SDK against the local service running as its own process in test mode: accounts of the
// Facebook login type with a friend list between them, and a link the service cuts.
#include "local_service/LocalServiceProcess.h"
#include "online_sdk/state/Social.h"
#include "tests/online_sdk/ClientFixture.h"

using pvpsdk::PVPGlobal;

namespace {

class SdkServiceProcess : public sdktest::ProcessClientFixture {};

TEST_F(SdkServiceProcess, FacebookAccountsAreFriendsAndACutLinkReconnects) {
    const std::uint64_t me = process.AddFacebookAccount("fb-token-me", "Ann");
    const std::uint64_t other = process.AddFacebookAccount("fb-token-other", "Bob");
    ASSERT_NE(me, 0u);
    ASSERT_NE(other, 0u);
    EXPECT_EQ(process.AddFacebookAccount("fb-token-me", "Again"), 0u);  // a token names one account
    ASSERT_TRUE(process.MakeFriends(me, other));

    ASSERT_NO_FATAL_FAILURE(LoginAndConnect(pvpsdk::LoginType::Facebook, "fb-token-me"));
    EXPECT_EQ(PVPGlobal::player()->playerId, me);
    EXPECT_EQ(PVPGlobal::player()->loginType, pvpsdk::LoginType::Facebook);
    EXPECT_EQ(PVPGlobal::player()->name, "Ann");

    std::vector<pvpsdk::SocialFriend> friends;
    bool answered = false;
    pvpsdk::ICM::handlerRegister().socialGetFriendListHandler.Add(
        [&](int, const std::vector<pvpsdk::SocialFriend>* list) {
            answered = true;
            if (list != nullptr) friends = *list;
        });
    ASSERT_TRUE(pvpsdk::Social::OpGetFriendList());
    ASSERT_TRUE(Pump([&] { return answered; }));
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].playerId, other);
    EXPECT_EQ(friends[0].name, "Bob");
    EXPECT_EQ(friends[0].sourceFrom, pvpsdk::SocialSourceFromType::facebook);
    EXPECT_FALSE(friends[0].facebookUid.empty());

    // The service cuts our link: the client connects again by itself and passes the token check.
    const int acceptedBefore = process.Control("status")->value("accepted", 0);
    ASSERT_TRUE(process.DropConnectionsOf(me));
    ASSERT_TRUE(Pump([&] {
        const auto status = process.Control("status");
        return status && status->value("accepted", 0) > acceptedBefore && status->value("checked", 0) == 1 &&
               PVPGlobal::connectServerState() == pvpsdk::ConnectServerState::Checked;
    }));
}

TEST_F(SdkServiceProcess, AFacebookLoginWithAnUnknownTokenIsRefused) {
    int code = -100;
    pvpsdk::ICM::handlerRegister().loginOrRegisterResponseHandler.Add([&](int c) { code = c; });
    pvpsdk::Player::OpLoginOrRegister(pvpsdk::LoginType::Facebook, "", "", "nobody's token", 0, 5, 5);
    ASSERT_TRUE(Pump([&] { return code != -100; }));
    EXPECT_EQ(code, 10007);
    EXPECT_FALSE(PVPGlobal::isLogined());
}

}  // namespace
