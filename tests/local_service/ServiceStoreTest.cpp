// What the service keeps between runs: one private SQLite file, each change written as it is made,
// and a file that is not its database refused at start and left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/TempFolder.h"
#include "local_service/LocalService.h"
#include "local_service/LocalServiceProcess.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "tests/local_service/RawPeer.h"

using localservice::LocalService;
using localservice::LocalServiceOptions;
using lstest::RawPeer;

namespace {

// Gives each test a folder of its own under the temp root and the path of a save file inside it.
// The tests start a LocalService on that file through Options, change its state by direct calls
// and by frames from a RawPeer, then inspect the file or start a service on it again. A service
// has to be gone before the next one opens the same file, so the first run lives in a block of its
// own. The folder is removed before and after each test.
class LocalServiceStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side apart, the test name keeps the
        // tests of one program apart.
        root = engine::TempFolder::Root() / ("ls_store_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, and a state file left under the same name would be loaded
        // as saved state.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // The "data" folder is only named here, not created: the service makes it, which lets the
        // restart test check the mode the service gives it.
        file = (root / "data" / "state.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    LocalServiceOptions Options() const {
        LocalServiceOptions o = LocalServiceOptions::TestMode();
        o.saveFile = file;
        return o;
    }

    // Returns the permission bits without the file type, or -1 if stat fails, so a missing file
    // never equals an expected mode.
    static int Mode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    }

    // Reads in binary mode so that a comparison sees the exact bytes. A file that cannot be opened
    // gives an empty string.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path root;
    std::string file;
};

}  // namespace

TEST_F(LocalServiceStore, EverythingSurvivesARestartInAPrivateFile) {
    localservice::Session session;
    std::uint64_t friendId = 0;
    std::string accessToken;
    {
        // Destroyed at the end of this block, before the second service opens the file. Only the
        // values declared above the block outlive it.
        LocalService service(Options());
        ASSERT_TRUE(service.Start());
        session = service.CreateGuestSession();
        friendId = service.AddFacebookAccount("fb-token", "Bea");
        service.MakeFriends(session.playerId, friendId);
        service.SetScore(session.playerId, 4321);
        accessToken = service.AccessTokenOf(session.playerId);

        RawPeer peer;
        ASSERT_TRUE(peer.Connect(service.tcpPort()));
        PVPProtobuf::Socket_CheckToken_Request check;
        check.set_proto_version(2);
        check.set_token(session.token);
        std::string body;
        check.SerializePartialToString(&body);
        peer.SendFrame(0, 1, body, session.secret);
        // This reply has to be taken off the connection first, or the ReadFrame after the update
        // would return it instead of the update's reply.
        ASSERT_TRUE(peer.ReadFrame());
        PVPProtobuf::AppPlayer_UpdateCustomData_Request q;
        q.set_command_id(1);
        auto* pair = q.add_being_updated_data();
        pair->set_key("coins");
        // The length is given because a plain C string would end at the leading zero byte. The
        // value is not valid text either, so it comes back equal only if it is kept as raw bytes.
        pair->set_value(std::string("\x00\xff", 2));
        q.SerializePartialToString(&body);
        peer.SendFrame(2, 301, body, session.secret);
        const auto reply = peer.ReadFrame();
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->code, 0);
        // Each change was written before its reply: nothing is left for the stop to save.
    }
    EXPECT_EQ(Mode(file), 0600);
    EXPECT_EQ(Mode((root / "data").string()), 0700);

    LocalService again(Options());
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(again.ScoreOf(session.playerId), 4321);
    EXPECT_EQ(again.AccessTokenOf(session.playerId), accessToken);
    // A token that already has an account gives 0 instead of a new player id, even with another
    // name.
    EXPECT_EQ(again.AddFacebookAccount("fb-token", "Other"), 0u);  // the account is still there

    RawPeer peer;
    ASSERT_TRUE(peer.Connect(again.tcpPort()));
    PVPProtobuf::Socket_CheckToken_Request check;
    check.set_proto_version(2);
    // The token was issued by the first service, so the second accepts it only if the session was
    // read from the file.
    check.set_token(session.token);
    std::string body;
    check.SerializePartialToString(&body);
    peer.SendFrame(0, 1, body, session.secret);
    const auto reply = peer.ReadFrame();
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->code, 0);  // the session too
    PVPProtobuf::Socket_CheckToken_Response r;
    ASSERT_TRUE(r.ParsePartialFromString(reply->body));
    ASSERT_EQ(r.player_info().custom_data_size(), 1);
    EXPECT_EQ(r.player_info().custom_data(0).value(), std::string("\x00\xff", 2));
    EXPECT_EQ(r.player_info().custom_data_number(), 1u);

    peer.SendFrame(1, 501, "", session.secret);  // the friend list
    const auto friends = peer.ReadFrame();
    ASSERT_TRUE(friends);
    PVPProtobuf::Social_GetFriendList_Response list;
    ASSERT_TRUE(list.ParsePartialFromString(friends->body));
    ASSERT_EQ(list.friends_size(), 1);
    EXPECT_EQ(list.friends(0).player_id(), friendId);
    // Still the name from the first run: the refused call with "Other" did not rename the account.
    EXPECT_EQ(list.friends(0).name(), "Bea");
}

TEST_F(LocalServiceStore, AFileThatIsNotItsDatabaseStopsTheStartAndIsKept) {
    // Needed here because SetUp leaves this folder out and an ofstream does not create folders.
    std::filesystem::create_directories(root / "data");
    const std::string old = R"({"nextPlayerId": 100010, "guests": {"100001": "abc"}})";
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the service looks at it.
    std::ofstream(file) << old;
    LocalService service(Options());
    EXPECT_FALSE(service.Start());
    EXPECT_EQ(Read(file), old);

    // The program says so and ends with a failure status instead of serving an empty state.
    localservice::LocalServiceProcess::Options options;
    options.testMode = false;
    // Hands the program the same file that the service object above refused, so both ways of
    // starting are checked.
    options.extraArgs = {"--save", file};
    localservice::LocalServiceProcess process(options);
    EXPECT_FALSE(process.Start());
    // Read a second time, since the program had its own chance to change the file.
    EXPECT_EQ(Read(file), old);
}
