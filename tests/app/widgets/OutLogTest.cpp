/*
 * Checks that the log component starts a new file for each run, writes messages in order and shows
 * the latest failures as overlay labels.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/widgets/OutLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/rig/Rig.h"

using namespace engine;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OutLogTest, FileHoldsThisRunsMessagesAndThePanelTheLast21Failures) {
    rig::Rig rig;
    {
        // The inner block closes the stream, so the leftover file is on disk before the component
        // starts.
        std::ofstream old(OutLog::outpath());
        old << "from the last run\n";
    }
    SceneObject::Create("OutLog")->AddComponent<OutLog>();
    rig.Step();
    // Starting removes the old file, and none exists again until something is logged.
    EXPECT_FALSE(std::filesystem::exists(OutLog::outpath()));

    Log::Info("hello");
    for (int i = 1; i <= 25; ++i) Log::Error("failure " + std::to_string(i));
    rig.Step();
    std::string text = ReadAll(OutLog::outpath());
    EXPECT_EQ(text.find("from the last run"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("hello\nfailure 1\nfailure 2\n", 0), 0u);
    EXPECT_NE(text.find("failure 25\n"), std::string::npos);

    auto lines = OutLog::Lines();
    // Of 25 failures the oldest four are dropped, which leaves 5 to 25.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front(), "failure 5, ");  // the message and its (empty) stack
    EXPECT_EQ(lines.back(), "failure 25, ");
    auto& labels = rig.engine().overlay().labels();
    ASSERT_EQ(labels.size(), 21u);
    EXPECT_EQ(labels[0].text, "failure 5, ");
    EXPECT_EQ(labels[0].fontSize, 30);
    EXPECT_EQ(labels[0].color, (Color{1, 0, 0, 1}));
    EXPECT_LT(labels[0].rect.y, labels[1].rect.y);
}

TEST(OutLogTest, LogJoinsItsValuesWithCommas) {
    OutLog::Log("share", 3, "picture missing");
    // Only the last line is compared, so lines kept from earlier do not matter.
    EXPECT_EQ(OutLog::Lines().back(), "share, 3, picture missing");
}

}  // namespace
