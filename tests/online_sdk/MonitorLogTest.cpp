/*
 * Runs the journal against the in-process HTTP service and checks the file helpers it is stored
 * with. AddLog appends entries to a file, Submit uploads that file, and entries added meanwhile
 * are merged back once the upload ends. The journal object and the settings belong to the process,
 * so the fixture waits for an idle journal before it switches to a fresh folder and restores the
 * settings afterwards. Tests that upload must wait for the state None, because WaitFor also runs
 * the HTTP completions.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <thread>

#include "local_service/LocalService.h"
#include "online_sdk/journal/MonitorLog.h"
#include "online_sdk/proto/PVPProtobuf.pb.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/toolkit/Config.h"
#include "online_sdk/toolkit/Toolkit.h"
#include "tests/online_sdk/SdkTestSupport.h"

using pvpsdk::MonitorLog;
using pvpsdk::Toolkit;

namespace {

// Counts the places where the text occurs, anywhere and not just at the start. The search resumes
// one character after each hit.
int CountEntries(const std::string& text, const std::string& prefix) {
    int n = 0;
    for (auto at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        ++n;
    }
    return n;
}

class SdkMonitorLog : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is the process's: an upload an earlier test started (a client's start submits one) settles
        // first, so that this test's entries go to the journal, not to the file kept during an upload.
        ASSERT_TRUE(sdktest::WaitFor([] { return MonitorLog::GetInstance().state() == MonitorLog::State::None; }));
        sdktest::UseTempWritableFolder();
        ASSERT_TRUE(service.Start());
        pvpsdk::SdkSettings settings = pvpsdk::SdkSettings::Current();
        settings.awsHttpUri = service.BaseUri();
        pvpsdk::SdkSettings::SetCurrent(settings);
        pvpsdk::PVPGlobal::Init("abcdefghij0123456789abcdefghijkl");
    }
    // Takes its copy when the fixture is built, before SetUp changes the settings. Members are
    // destroyed in reverse order, so the service goes first and the settings are put back after
    // it.
    sdktest::SettingsRestorer restoreSettings;
    localservice::LocalService service{localservice::LocalServiceOptions::TestMode()};
};

}  // namespace

TEST_F(SdkMonitorLog, EntryFormatAndUploadBody) {
    auto& log = MonitorLog::GetInstance();
    log.AddLog("c11");
    log.AddLog("cs 127.0.0.1 7");
    // regex_match has to cover the whole file, so a stray third entry would fail here too.
    EXPECT_TRUE(
        std::regex_match(Toolkit::LoadFile("monitorLog"), std::regex(R"(\d+, c11 \|\d+, cs 127\.0\.0\.1 7 \|)")));
    // The body is the first six characters of the key, the number and the entries, split by bars.
    // The é takes two bytes in UTF-8 but becomes a single question mark.
    EXPECT_EQ(MonitorLog::UploadBody("abcdefghij", 0, "1, é |"), "abcdef|0|1, ? |");

    log.Submit();
    ASSERT_TRUE(sdktest::WaitFor([&] { return log.state() == MonitorLog::State::None; }));
    const auto uploads = service.HttpRequests();
    // Stops the test here if there is no upload, as the lines below index the first one.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].path, "receiveTimeLog.php");
    EXPECT_EQ(uploads[0].body.rfind("abcdef|0|", 0), 0u);
    EXPECT_NE(uploads[0].body.find(", c11 |"), std::string::npos);
    EXPECT_EQ(Toolkit::LoadFile("monitorLog"), "");  // emptied by the successful upload
}

TEST_F(SdkMonitorLog, NothingIsSentWhenEmptyOrWithoutAddress) {
    auto& log = MonitorLog::GetInstance();
    log.Submit();
    EXPECT_EQ(log.state(), MonitorLog::State::None);
    log.AddLog("c11");
    // The journal now has an entry, so the empty address alone is what holds this second Submit
    // back.
    pvpsdk::Config::SetAppKeyAndUri("abcdefghij", "");
    log.Submit();
    EXPECT_EQ(log.state(), MonitorLog::State::None);
    EXPECT_TRUE(service.HttpRequests().empty());
}

// Both passes write 10 old entries, start an upload and add 400 new ones while it runs. Status 200
// should leave 400 entries, status 500 all 410.
TEST_F(SdkMonitorLog, EntriesWrittenDuringAnUploadAreMergedUnderConcurrentWriters) {
    struct Case {
        int status;
        bool keepsOld;
    };
    for (const Case c : {Case{200, false}, Case{500, true}}) {
        SCOPED_TRACE(c.status);
        auto& log = MonitorLog::GetInstance();
        // The second pass would otherwise start with the 400 entries the first one left.
        Toolkit::DeleteFile("monitorLog");
        for (int i = 0; i < 10; ++i) {
            log.AddLog("old");
        }
        service.ScriptNextHttp("receiveTimeLog.php", {c.status, "", 200});
        log.Submit();
        // Checked before the writers start, so that their entries really fall into the upload.
        ASSERT_EQ(log.state(), MonitorLog::State::Submiting);
        std::vector<std::thread> writers;
        for (int t = 0; t < 4; ++t) {
            writers.emplace_back([&log] {
                for (int i = 0; i < 100; ++i) {
                    log.AddLog("new");
                }
            });
        }
        for (auto& w : writers) {
            w.join();
        }
        ASSERT_TRUE(sdktest::WaitFor([&] { return log.state() == MonitorLog::State::None; }));
        const std::string journal = Toolkit::LoadFile("monitorLog");
        // Four threads with 100 entries each: a lost entry gives less than 400, one merged twice
        // gives more.
        EXPECT_EQ(CountEntries(journal, ", new |"), 400);
        EXPECT_EQ(CountEntries(journal, ", old |"), c.keepsOld ? 10 : 0);
        EXPECT_FALSE(Toolkit::FileExists("monitorLogTmp"));
    }
}

TEST_F(SdkMonitorLog, KeepsOnlyTheNewestWholeEntries) {
    pvpsdk::SdkSettings settings = pvpsdk::SdkSettings::Current();
    // Far less than the writers produce: even the shortest possible entry, such as "0, w0-0 |",
    // has 9 characters, and 200 of those make 1800. Old entries therefore have to be cut.
    settings.journal.maxBytes = 1000;
    pvpsdk::SdkSettings::SetCurrent(settings);
    auto& log = MonitorLog::GetInstance();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&log, t] {
            for (int i = 0; i < 50; ++i) {
                log.AddLog("w" + std::to_string(t) + "-" + std::to_string(i));
            }
        });
    }
    for (auto& w : writers) {
        w.join();
    }
    // Added after the join, so it is certainly the newest entry and must survive the cut.
    log.AddLog("last");
    const std::string journal = Toolkit::LoadFile("monitorLog");
    EXPECT_LE(journal.size(), 1000u);
    // The file must consist of complete entries; a cut in the middle of a text, leaving "0-7 |" in
    // front, would not match.
    EXPECT_TRUE(std::regex_match(journal, std::regex(R"((\d+, [^|]+ \|)+)")));
    EXPECT_NE(journal.find(", last |"), std::string::npos);
}

TEST(SdkToolkit, SavedFilesAreReplacedWholeAndDamagedRecordsReadAsNone) {
    sdktest::UseTempWritableFolder();
    // A temporary file left by an interrupted save must neither block the next save nor remain
    // after it.
    Toolkit::SaveFile("user.tmp", "leftover");
    Toolkit::SaveFile("user", "first");
    Toolkit::SaveFile("user", "second");
    EXPECT_EQ(Toolkit::LoadFile("user"), "second");
    EXPECT_FALSE(Toolkit::FileExists("user.tmp"));
    EXPECT_EQ(Toolkit::LoadFile("missing"), "");
    // A cut-off message: field 1 announces five bytes and none follow. The explicit length makes
    // the string exactly these two bytes.
    Toolkit::SaveFile("user", std::string("\x0a\x05", 2));
    EXPECT_FALSE(Toolkit::LoadFile<PVPProtobuf::Pair>("user").has_value());
    // An empty file also reads as no record, not as a message with default values.
    Toolkit::SaveFile("user", "");
    EXPECT_FALSE(Toolkit::LoadFile<PVPProtobuf::Pair>("user").has_value());
}

// The SDK's folder holds the device id, the login record and the journal: the user's alone.
TEST(SdkToolkit, TheDataFolderAndItsFilesAreTheUsersAlone) {
    const std::string base = sdktest::UseTempWritableFolder();
    // Gives -1 for a path that cannot be examined, so a missing file fails the comparison instead
    // of passing by chance.
    const auto mode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    };
    ::chmod(base.c_str(), 0755);  // as an older run left it
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // mode changes and the append follows.
    std::ofstream(base + "monitorLog") << "1, old |";
    ::chmod((base + "monitorLog").c_str(), 0644);
    Toolkit::SaveFile("device_id", "abc");
    Toolkit::AppendFile("monitorLog", "2, new |");
    EXPECT_EQ(mode(base), 0700);
    EXPECT_EQ(mode(base + "device_id"), 0600);
    EXPECT_EQ(mode(base + "monitorLog"), 0600);
    EXPECT_EQ(Toolkit::LoadFile("monitorLog"), "1, old |2, new |");
    // Neither of these two levels exists yet; the append has to create both, each closed to other
    // users.
    const std::string deeper = base + "made/Documents/";
    Toolkit::AppendFile("monitorLog", "x", deeper);
    EXPECT_EQ(mode(base + "made"), 0700);
    EXPECT_EQ(mode(deeper), 0700);
    EXPECT_EQ(mode(deeper + "monitorLog"), 0600);
}
