/*
 * Tests the preference store, which keeps typed values in prefs.json, and the choice of the data
 * folder. The fixture gives each test a temporary folder; a test sets values, saves, and then
 * builds a second store on the same folder to see what really reached the disk. Other tests damage
 * the file, break off a save or leave temporaries behind, and check which files remain and what
 * was logged. The last test needs no store and sets environment variables to check their order of
 * precedence.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/TempFolder.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "tests/rig/LogCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::TempFolder::Make("store-");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override { fs::remove_all(folder); }

    // A missing file reads as an empty string and raises no error of its own.
    std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    // Looks at the top level of the folder alone. The prefix "prefs.json" also matches the
    // temporary, previous and corrupt files, whose names begin the same way.
    std::vector<fs::path> FilesStartingWith(const std::string& prefix) {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }

    fs::path folder;
};

TEST_F(StoreTest, ValuesSurviveSaveAndReload) {
    {
        PreferenceStore store(folder);
        // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit an int
        // before the minus sign is applied.
        store.SetInt("coins", -2147483647 - 1);
        store.SetFloat("volume", 0.1f);
        store.SetString("infos", "{\"name\":\"Zoë\"}");
        store.SetString("Coins", "other key: keys are case-sensitive");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore again(folder);
    EXPECT_EQ(again.GetInt("coins"), -2147483647 - 1);
    // Compared for exact equality: the text in the file must carry enough digits to give back the
    // same float.
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetString("infos"), "{\"name\":\"Zoë\"}");
    EXPECT_EQ(again.GetString("Coins"), "other key: keys are case-sensitive");
    EXPECT_FALSE(again.HasKey("COINS"));
}

TEST_F(StoreTest, MissOrWrongTypeAnswersTheDefault) {
    PreferenceStore store(folder);
    store.SetString("level", "7");
    store.SetInt("coins", 5);
    // The text "7" is not converted to a number; a value of another type counts as a miss.
    EXPECT_EQ(store.GetInt("level", 42), 42);
    EXPECT_EQ(store.GetFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    EXPECT_EQ(store.GetInt("absent", -1), -1);
    // A key holds one value: setting another type replaces it.
    store.SetFloat("coins", 2.0f);
    EXPECT_EQ(store.GetInt("coins", -1), -1);
    EXPECT_EQ(store.GetFloat("coins"), 2.0f);
    ASSERT_TRUE(store.Save());
    PreferenceStore again(folder);
    EXPECT_EQ(again.GetFloat("coins"), 2.0f);
    EXPECT_EQ(again.GetInt("coins", -1), -1);
}

TEST_F(StoreTest, DeleteKeyAndDeleteAllReachTheFile) {
    PreferenceStore store(folder);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Save();
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    store.Save();
    // A fresh store reads the file, so this checks the saved state and not the memory of the store
    // above.
    EXPECT_FALSE(PreferenceStore(folder).HasKey("a"));
    EXPECT_TRUE(PreferenceStore(folder).HasKey("b"));
    store.DeleteAll();
    store.Save();
    EXPECT_FALSE(PreferenceStore(folder).HasKey("b"));
}

TEST_F(StoreTest, SavedFileHasTheDocumentedShape) {
    PreferenceStore store(folder);
    // Set in the order string, int, float, while the file has its sections in the order int,
    // float, string: the layout does not follow the calls.
    store.SetString("s", "x");
    store.SetInt("i", 3);
    store.SetFloat("f", 0.5f);
    store.Save();
    EXPECT_EQ(
        ReadFile(folder / "prefs.json"),
        "{\n \"int\": {\n  \"i\": 3\n },\n \"float\": {\n  \"f\": 0.5\n },\n \"string\": {\n  \"s\": \"x\"\n }\n}");
    // Read and write for the owner and nothing for others, whatever the umask would have allowed.
    EXPECT_EQ(fs::status(folder / "prefs.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StoreTest, WriteInterruptedBeforeRenameLeavesTheOldFileWhole) {
    PreferenceStore store(folder);
    store.SetInt("coins", 100);
    ASSERT_TRUE(store.Save());
    std::string before = ReadFile(folder / "prefs.json");

    store.SetInt("coins", 999);
    store.SetString("big", std::string(100000, 'x'));
    // Returning false breaks off the save at the point where the new bytes are in the temporary
    // file but have not yet replaced prefs.json.
    store.files().beforeRename = [](const fs::path&) { return false; };
    rig::LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.ContainsPart("could not be saved"));

    // The target is touched by the rename alone, so a save that stops earlier leaves the old bytes
    // as they were.
    EXPECT_EQ(ReadFile(folder / "prefs.json"), before);
    EXPECT_EQ(FilesStartingWith("prefs.json.tmp-").size(), 1u);  // the crash's leftover
    PreferenceStore reread(folder);
    EXPECT_EQ(reread.GetInt("coins"), 100);
    EXPECT_FALSE(reread.HasKey("big"));
}

TEST_F(StoreTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    // The last case needs its explicit length, because its first byte is zero and a plain literal
    // would end there.
    const std::string cases[] = {
        "{\"int\":{\"coins\":5",           // cut short
        "[1,2,3]",                         // not an object
        "{\"int\":[1]}",                   // wrong section type
        std::string("\x00\x01garbage", 9)  // binary junk
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        // Clears the set-aside and previous copies of the last round too. Without that, a store
        // could fall back to an older copy, and the count of one set-aside file would not hold.
        for (auto& p : FilesStartingWith("prefs.json")) fs::remove(p);
        WriteFile(folder / "prefs.json", bytes);
        rig::LogCapture log;
        PreferenceStore store(folder);
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_EQ(store.GetInt("coins", 7), 7);
        auto errors = log.Lines(LogKind::Error);
        ASSERT_EQ(errors.size(), 2u);  // set aside; no previous copy to take instead
        EXPECT_NE(errors[1].find("previous copy"), std::string::npos) << errors[1];
        EXPECT_NE(errors[0].find("is corrupt"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("set aside as "), std::string::npos) << errors[0];
        auto aside = FilesStartingWith("prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The message names the very file that holds the damaged bytes, so a user can find it.
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos);
        EXPECT_EQ(ReadFile(aside[0]), bytes);
        // Saving afterwards writes a fresh file and leaves the corrupt bytes where they were.
        store.SetInt("coins", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadFile(aside[0]), bytes);
        EXPECT_EQ(PreferenceStore(folder).GetInt("coins"), 1);
    }
}

// Every save keeps the file it replaces; a damaged file then falls back to it, and only when that one is
// unusable too does the store start empty.
TEST_F(StoreTest, CorruptFileFallsBackToThePreviousCopy) {
    {
        PreferenceStore store(folder);
        store.SetInt("coins", 1);
        store.SetString("infos", "{\"coin\":1}");
        ASSERT_TRUE(store.Save());
        // The second save moves the state with coins 1 to the previous copy and leaves coins 2 in
        // the main file.
        store.SetInt("coins", 2);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(PreferenceStore(folder).GetInt("coins"), 2);
    WriteFile(folder / "prefs.json", "{\"int\":{\"coins\":");
    {
        rig::LogCapture log;
        PreferenceStore store(folder);
        // The fallback is one save old, so coins is 1 here and the 2 is lost with the damaged
        // file.
        EXPECT_EQ(store.GetInt("coins"), 1);
        EXPECT_EQ(store.GetString("infos"), "{\"coin\":1}");
        EXPECT_TRUE(log.ContainsPart("taken from the previous copy"));
        EXPECT_EQ(FilesStartingWith("prefs.json.corrupt-").size(), 1u);
        // The next save writes the main file again and keeps what the store started from as the previous copy.
        store.SetInt("coins", 3);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(PreferenceStore(folder).GetInt("coins"), 3);
    WriteFile(folder / "prefs.json", "junk");
    // With both files unreadable there is nothing left to fall back to.
    WriteFile(folder / "prefs.json.previous", "junk too");
    rig::LogCapture log;
    PreferenceStore store(folder);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(log.ContainsPart("starting with no preferences"));
}

TEST_F(StoreTest, TemporariesOfInterruptedSavesAreRemovedAtStart) {
    // A process id no system hands out: the writer is gone. The parent of this test still runs.
    const std::string dead = "2147483000", alive = std::to_string(::getppid());
    fs::create_directories(folder / "ImageCache");
    // Temporary names end in a process id and a number. A file goes when that process no longer
    // runs, here even in a subfolder, and stays when it may still be in use by a living writer.
    WriteFile(folder / ("prefs.json.tmp-" + dead + "-3"), std::string(1000, 'x'));
    WriteFile(folder / "ImageCache" / ("123.tmp-" + dead + "-1"), "x");
    WriteFile(folder / ("prefs.json.tmp-" + alive + "-1"), "x");
    WriteFile(folder / "notes.tmp", "x");
    // The x is no process id, so the name does not fit the pattern and the file is left alone, as
    // is notes.tmp.
    WriteFile(folder / "prefs.json.tmp-x-1", "x");
    PreferenceStore store(folder);
    EXPECT_FALSE(fs::exists(folder / ("prefs.json.tmp-" + dead + "-3")));
    EXPECT_FALSE(fs::exists(folder / "ImageCache" / ("123.tmp-" + dead + "-1")));
    EXPECT_TRUE(fs::exists(folder / ("prefs.json.tmp-" + alive + "-1")));
    EXPECT_TRUE(fs::exists(folder / "notes.tmp"));
    EXPECT_TRUE(fs::exists(folder / "prefs.json.tmp-x-1"));
}

TEST_F(StoreTest, WrongTypedEntryInAReadableFileIsSkippedWithAWarning) {
    // Here b has the wrong type and c is 4294967296, which is 2 to the power of 32 and too large
    // for an int. Both are dropped while a and s still load.
    WriteFile(folder / "prefs.json", R"({"int":{"a":1,"b":"two","c":4294967296},"string":{"s":"ok"},"extra":1})");
    rig::LogCapture log;
    PreferenceStore store(folder);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetString("s"), "ok");
    // One warning each for b and c; the unknown section "extra" is passed over without one.
    EXPECT_EQ(log.Lines(LogKind::Warning).size(), 2u);
    // Bad entries do not make the file corrupt: it is not set aside as long as its structure is
    // sound.
    EXPECT_TRUE(FilesStartingWith("prefs.json.corrupt-").empty());
}

// Sets the sources together and then takes them away from the strongest down, so each result shows
// which one wins over those still set. The option is accepted as two arguments or joined by an
// equals sign.
TEST(DataFolderTest, OptionThenEnvironmentThenXdgThenHome) {
    const char* argvOption[] = {"game", "--data-dir", "/opt/a"};
    const char* argvEquals[] = {"game", "--data-dir=/opt/b"};
    setenv("WORDSEARCH_DATA_DIR", "/env/dir", 1);
    setenv("XDG_DATA_HOME", "/xdg", 1);
    setenv("HOME", "/home/me", 1);
    EXPECT_EQ(DataFolder::Resolve("WordSearch", 3, argvOption), fs::path("/opt/a"));
    EXPECT_EQ(DataFolder::Resolve("WordSearch", 2, argvEquals), fs::path("/opt/b"));
    // A folder from the option or from this variable is used as it stands, while the XDG and home
    // folders below get the application's name added.
    EXPECT_EQ(DataFolder::Resolve("WordSearch"), fs::path("/env/dir"));
    unsetenv("WORDSEARCH_DATA_DIR");
    EXPECT_EQ(DataFolder::Resolve("WordSearch"), fs::path("/xdg/WordSearch"));
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(DataFolder::Resolve("WordSearch"), fs::path("/home/me/.local/share/WordSearch"));
}

}  // namespace
