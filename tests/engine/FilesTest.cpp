/*
 * Checks file storage under one base folder: content survives byte for byte, folders and files are
 * created with owner-only permissions, names that lead outside are refused, and one lock serves
 * each path. Each test runs in a fresh temporary folder that the fixture removes afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <thread>

#include "engine/platform/TempFolder.h"
#include "engine/store/Files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = engine::TempFolder::Make("files-");
        // A fatal failure here makes gtest skip the test body; with an empty base the paths would
        // resolve against the working directory.
        ASSERT_FALSE(base.empty());
    }
    void TearDown() override { fs::remove_all(base); }
    static fs::perms Mode(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }
    fs::path base;
};

TEST_F(FilesTest, WriteReadAppendDeleteInNestedFolders) {
    Files files(base / "data" / "game");
    EXPECT_FALSE(files.Exists("sdk/journal.txt"));
    EXPECT_FALSE(files.Read("sdk/journal.txt"));
    // The explicit length keeps the zero byte and what follows; a plain literal would stop after
    // a.
    ASSERT_TRUE(files.Write("sdk/journal.txt", std::string("a\0b", 3)));
    EXPECT_EQ(*files.Read("sdk/journal.txt"), std::string("a\0b", 3));
    ASSERT_TRUE(files.Append("sdk/journal.txt", "+c"));
    ASSERT_TRUE(files.Append("sdk/other.txt", "new"));
    EXPECT_EQ(*files.Read("sdk/journal.txt"), std::string("a\0b+c", 5));
    EXPECT_EQ(*files.Read("sdk/other.txt"), "new");
    ASSERT_TRUE(files.Write("sdk/journal.txt", "short"));
    EXPECT_EQ(*files.Read("sdk/journal.txt"), "short");

    const auto owner = fs::perms::owner_all;
    EXPECT_EQ(Mode(base / "data"), owner);
    EXPECT_EQ(Mode(base / "data" / "game"), owner);
    EXPECT_EQ(Mode(base / "data" / "game" / "sdk"), owner);
    EXPECT_EQ(Mode(files.PathOf("sdk/journal.txt")), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Mode(files.PathOf("sdk/other.txt")), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_TRUE(files.Delete("sdk/journal.txt"));
    EXPECT_FALSE(files.Exists("sdk/journal.txt"));
    EXPECT_TRUE(files.Delete("sdk/journal.txt"));
    // No temporary files left behind by the writes.
    int count = 0;
    // Adds 1 for each regular file; journal.txt is deleted by now, so other.txt alone makes the
    // count 1.
    for (auto& e : fs::directory_iterator(base / "data" / "game" / "sdk")) count += e.is_regular_file();
    EXPECT_EQ(count, 1);
}

TEST_F(FilesTest, NamesOutsideTheFolderAreRefused) {
    Files files(base / "in");
    fs::create_directories(base / "in");
    // The first two both resolve to base/escape; the absolute one would replace the base folder
    // when joined to it.
    for (const char* name : {"../escape", "a/../../escape", "/tmp/abs"}) {
        EXPECT_FALSE(files.Write(name, "x")) << name;
        EXPECT_FALSE(files.Append(name, "x")) << name;
        EXPECT_FALSE(files.Read(name)) << name;
    }
    EXPECT_FALSE(fs::exists(base / "escape"));
}

TEST_F(FilesTest, PerFileLockIsReentrantAndSharedAcrossInstances) {
    Files a(base), b(base);
    auto& lock = Files::LockFor(a.PathOf("user"));
    EXPECT_EQ(&lock, &Files::LockFor(b.PathOf("./user")));
    EXPECT_NE(&lock, &Files::LockFor(a.PathOf("other")));
    // A read-modify-write under the lock; the calls inside take it again.
    const int kThreads = 4, kRounds = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                // Held across read and write, or two threads could read the same n and lose an
                // increment. Reading through a and writing through b also needs both to share the
                // lock; 4 threads of 50 rounds end at 200.
                std::lock_guard guard(Files::LockFor(a.PathOf("user")));
                int n = std::stoi(a.Read("user").value_or("0"));
                b.Write("user", std::to_string(n + 1));
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(*a.Read("user"), std::to_string(kThreads * kRounds));
}

}  // namespace
