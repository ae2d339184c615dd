// What the service keeps between runs: one private SQLite file, each change written as it is made,
// and a file that is not its database refused at start and left as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/platform/TempFolder.h"
#include "local_service/LocalService.h"
#include "local_service/LocalServiceProcess.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/proto/PVPProtobuf_Token.pb.h"
#include "tests/local_service/RawPeer.h"

using localservice::LocalService;
using localservice::LocalServiceOptions;
using lstest::RawPeer;

namespace {

// Runs a LocalService on a real file in a scratch folder and checks what comes back after a
// restart, which paths are refused, and what happens when the file is in use or cannot grow. SetUp
// names the file but leaves its parent folder missing, so a test either lets the service create it
// or prepares it by hand. Tests of a refusal compare the path before and after, since a refused
// start must change nothing. Some tests also start LocalServiceProcess, which runs the service as
// a separate program.
class LocalServiceStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart. What an earlier run with the
        // same id left behind is removed before the folder is made.
        root = engine::TempFolder::Root() / ("ls_store_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        file = (root / "data" / "state.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    LocalServiceOptions Options() const {
        LocalServiceOptions o = LocalServiceOptions::TestMode();
        o.saveFile = file;
        return o;
    }

    // The mask drops the file type, so a regular file's 0100600 gives 0600. A path that cannot be
    // read gives -1, which equals no expected mode. stat follows links, so a link reports its
    // target's mode.
    static int Mode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    }

    // Reads in binary so that bytes compare exactly. A file that cannot be opened reads as an
    // empty string.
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
        // The block ends this service before the next one opens the same file; two at once would
        // be refused. What the checks below need is kept in variables outside it.
        LocalService service(Options());
        ASSERT_TRUE(service.Start());
        session = service.CreateGuestSession();
        friendId = service.AddFacebookAccount("fb-token", "Bea");
        service.MakeFriends(session.playerId, friendId);
        service.SetScore(session.playerId, 4321);
        accessToken = service.AccessTokenOf(session.playerId);

        // The custom data is changed over the socket as a client would do it, so the connection
        // must first pass the token check.
        RawPeer peer;
        ASSERT_TRUE(peer.Connect(service.tcpPort()));
        PVPProtobuf::Socket_CheckToken_Request check;
        check.set_proto_version(2);
        check.set_token(session.token);
        std::string body;
        check.SerializePartialToString(&body);
        peer.SendFrame(0, 1, body, session.secret);
        ASSERT_TRUE(peer.ReadFrame());
        PVPProtobuf::AppPlayer_UpdateCustomData_Request q;
        q.set_command_id(1);
        auto* pair = q.add_being_updated_data();
        pair->set_key("coins");
        // The length is given because the value starts with a zero byte; without it the string
        // would end there and be empty. Together with 0xff this shows that values are kept as raw
        // bytes, not as text.
        pair->set_value(std::string("\x00\xff", 2));
        q.SerializePartialToString(&body);
        peer.SendFrame(2, 301, body, session.secret);
        const auto reply = peer.ReadFrame();
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->code, 0);
        // Each change was written before its reply: nothing is left for the stop to save.
    }
    // Neither the folder nor the file existed before, so both modes are the service's own doing.
    EXPECT_EQ(Mode(file), 0600);
    EXPECT_EQ(Mode((root / "data").string()), 0700);

    LocalService again(Options());
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(again.ScoreOf(session.playerId), 4321);
    EXPECT_EQ(again.AccessTokenOf(session.playerId), accessToken);
    // A result of 0 means the account was not added. The name differs this time, so it is the
    // token that identifies the account.
    EXPECT_EQ(again.AddFacebookAccount("fb-token", "Other"), 0u);  // the account is still there

    RawPeer peer;
    ASSERT_TRUE(peer.Connect(again.tcpPort()));
    PVPProtobuf::Socket_CheckToken_Request check;
    check.set_proto_version(2);
    check.set_token(session.token);
    std::string body;
    check.SerializePartialToString(&body);
    // Uses the token and secret from before the restart, without a new login.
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
    // The friend's name was only given to the first service, so the friend's account and the
    // friendship must both have come from the file.
    EXPECT_EQ(list.friends(0).player_id(), friendId);
    EXPECT_EQ(list.friends(0).name(), "Bea");
}

TEST_F(LocalServiceStore, AFileThatIsNotItsDatabaseStopsTheStartAndIsKept) {
    std::filesystem::create_directories(root / "data");
    const std::string old = R"({"nextPlayerId": 100010, "guests": {"100001": "abc"}})";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // service looks at it.
    std::ofstream(file) << old;
    LocalService service(Options());
    EXPECT_FALSE(service.Start());
    EXPECT_EQ(Read(file), old);

    // The program says so and ends with a failure status instead of serving an empty state.
    localservice::LocalServiceProcess::Options options;
    options.testMode = false;
    options.extraArgs = {"--save", file};
    localservice::LocalServiceProcess process(options);
    EXPECT_FALSE(process.Start());
    // Read again because the separate program was given the same path and must also leave it
    // alone.
    EXPECT_EQ(Read(file), old);
}

// What --save is given: only its own database, or nothing, is opened; anything else is left exactly as it was.
TEST_F(LocalServiceStore, OnlyItsOwnDatabaseOrNoFileIsTaken) {
    const auto data = root / "data";
    std::filesystem::create_directories(data);
    // The folder is made private first. Otherwise it could be refused for being open to others,
    // and the test would say nothing about the file.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    struct Kind {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // Makes a valid SQLite file with a table of its own, so being readable as SQLite is not enough
    // to be accepted.
    const auto sqlite = [](const std::string& path) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE other (x INTEGER); INSERT INTO other VALUES (1);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    const Kind kinds[] = {
        {"a text file", [](const std::string& p) { std::ofstream(p) << "not a database"; }},
        {"another program's SQLite file", sqlite},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        {"a link to a file",
         [&](const std::string& p) {
             std::ofstream((data / "target").string()) << "kept";
             std::filesystem::create_symlink(data / "target", p);
         }},
    };
    for (const Kind& k : kinds) {
        const std::string path = (data / "state.db").string();
        // The kind before may have left a folder, so this removes whole trees. For a link it
        // removes the link and not the target, which is why the target is removed separately.
        std::filesystem::remove_all(path);
        std::filesystem::remove(data / "target");
        k.make(path);
        // Sets a mode wider than the service's own 0600, so narrowing the file would show in the
        // comparison. For a link, chmod changes the target.
        if (!std::filesystem::is_directory(path) && !std::filesystem::is_fifo(path)) ::chmod(path.c_str(), 0644);
        struct stat before {};
        // lstat looks at the path itself, so a link replaced by a regular file would be noticed.
        ASSERT_EQ(::lstat(path.c_str(), &before), 0) << k.what;
        // A pipe is not read, as opening it would wait for a writer. A link to a regular file
        // counts as one here, so the target's bytes are compared too.
        const std::string bytes = std::filesystem::is_regular_file(path) ? Read(path) : "";
        LocalServiceOptions o = LocalServiceOptions::TestMode();
        o.saveFile = path;
        LocalService service(o);
        EXPECT_FALSE(service.Start()) << k.what;
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0) << k.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << k.what;
        EXPECT_EQ(after.st_size, before.st_size) << k.what;
        EXPECT_EQ(after.st_mtime, before.st_mtime) << k.what;
        if (!bytes.empty()) {
            EXPECT_EQ(Read(path), bytes) << k.what;
        }
        // SQLite puts these side files next to a database it works on; a refused path must have
        // neither.
        EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << k.what;
        EXPECT_FALSE(std::filesystem::exists(path + "-journal")) << k.what;
    }
    // Relies on the link being the last kind in the table, since each turn of the loop removes the
    // target of the one before.
    EXPECT_EQ(Read((data / "target").string()), "kept");
}

TEST_F(LocalServiceStore, FoldersAreMadePrivateAndAFolderOpenToOthersIsRefused) {
    // A path through a folder that is not there yet: normalised first, so nothing above is narrowed.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
    // Normalised, this is root/made/state.db. Creating the path step by step as written would
    // leave a folder named new behind.
    const auto missing = root / "new" / ".." / "made" / "state.db";
    {
        LocalServiceOptions o = LocalServiceOptions::TestMode();
        o.saveFile = missing.string();
        LocalService service(o);
        EXPECT_TRUE(service.Start());
    }
    EXPECT_EQ(Mode((root / "made").string()), 0700);
    // An existing folder further up keeps its mode, and its being open to others does not stop the
    // start; the folder that holds the file is the one that must be private.
    EXPECT_EQ(Mode(root.string()), 0755);
    EXPECT_FALSE(std::filesystem::exists(root / "new"));

    const auto open = root / "open";
    std::filesystem::create_directories(open);
    ::chmod(open.c_str(), 0755);
    LocalServiceOptions o = LocalServiceOptions::TestMode();
    o.saveFile = (open / "state.db").string();
    LocalService service(o);
    EXPECT_FALSE(service.Start());
    // The refusal has to come before a database is created, and the folder must not be narrowed to
    // make it fit.
    EXPECT_FALSE(std::filesystem::exists(open / "state.db"));
    EXPECT_EQ(Mode(open.string()), 0755);
}

TEST_F(LocalServiceStore, ASecondServiceOnTheSameFileRefusesToStart) {
    LocalService first(Options());
    ASSERT_TRUE(first.Start());
    const auto guest = first.CreateGuestSession();
    localservice::LocalServiceProcess::Options options;
    options.testMode = false;
    options.extraArgs = {"--save", file};
    ::testing::internal::CaptureStderr();
    // Run as a separate process, so the file has to be guarded between processes. Its messages are
    // caught because the capture redirects the descriptor that the child inherits.
    localservice::LocalServiceProcess second(options);
    EXPECT_FALSE(second.Start());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("in use by another local service"), std::string::npos) << log;
    // The first service still works and hands out the very next id, so the refused start used none
    // up.
    EXPECT_EQ(first.CreateGuestSession().playerId, guest.playerId + 1);
}

// A full disk: players the service knows still log in (from memory), a new one is refused, and the failure is
// logged once.
TEST_F(LocalServiceStore, OnAFullDiskKnownPlayersStillLogIn) {
    LocalService service(Options());
    ASSERT_TRUE(service.Start());
    int devices = 0;
    // Each call has its own connection and device name, which keeps the registration rates per
    // device and per connection from refusing it first.
    const auto login = [&](const std::string& guestToken, PVPProtobuf_Token::User_LoginOrRegister_Response* out) {
        PVPProtobuf_Token::User_LoginOrRegister_Request q;
        q.set_login_type(2);
        q.set_app_guest_access_token(guestToken);
        q.set_unique_identifier("phone-" + std::to_string(++devices));
        q.set_app_key("0123456789localservicekey0000000");
        RawPeer http;
        EXPECT_TRUE(http.Connect(service.httpPort()));
        http.Send(lstest::HttpPost("User/LoginOrRegister", lstest::SignedForm(q.SerializePartialAsString(), "", "")));
        const auto [status, body] = lstest::HttpReply(http.ReadAll(3000));
        if (out != nullptr && body.size() > 4) out->ParsePartialFromString(body.substr(4));
        return lstest::ReplyCode(body);
    };
    PVPProtobuf_Token::User_LoginOrRegister_Response known;
    ASSERT_EQ(login("", &known), 0);
    // The file may not grow from here on, but pages it already has may still take some rows. How
    // many new guests fit is therefore not fixed.
    service.LimitDatabase(0);
    ::testing::internal::CaptureStderr();
    int made = 0;
    while (made < 400 && login("", nullptr) == 0) ++made;  // until the pages there are are full
    // Staying below 400 shows that a refusal ended the loop, not its own limit.
    EXPECT_LT(made, 400);
    // Every round must give a session that passes the token check, although the database is full.
    // Fifty rounds also give a repeated log line plenty of chances to appear.
    for (int i = 0; i < 50; ++i) {
        PVPProtobuf_Token::User_LoginOrRegister_Response again;
        ASSERT_EQ(login(known.app_guest_access_token(), &again), 0) << i;
        RawPeer peer;
        ASSERT_TRUE(peer.Connect(service.tcpPort()));
        PVPProtobuf::Socket_CheckToken_Request check;
        check.set_proto_version(2);
        check.set_token(again.token());
        peer.SendFrame(0, 1, check.SerializePartialAsString(), again.secret_key());
        const auto reply = peer.ReadFrame();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->code, 0) << i;
    }
    // The code is 6 and not the 4 of a rate limit, so the refusal is about storing the player.
    EXPECT_EQ(login("", nullptr), 6);  // a new guest still cannot be kept
    const std::string log = ::testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    // Moving one past each match keeps the search from finding it again. With matches at 0 and 80,
    // it goes on from 1, finds 80, goes on from 81 and ends with a count of 2.
    for (std::size_t at = 0; (at = log.find("local service: database", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, 1u) << log;
}
