/*
 * Runs the tool functions against a fake clock and a recording Android bridge, so time limits and
 * outgoing calls can be checked exactly. The fixture sets the clock before the game starts and
 * then clears the calls made at startup, which leaves a test with its own calls only. Text and
 * time helpers are tested without the game. Settings tests write a file or environment variables
 * and reload, and the animation tests advance the rig frame by frame until the final state is
 * reached.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/data/GameSettings.h"
#include "app/platform/GameTools.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeClock.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/Text.h"
#include "tests/app/AppFixture.h"
#include "tests/rig/ScopedEnv.h"

namespace {

using namespace std::chrono_literals;

TEST(GameToolsFormatTest, NumbersAndTimes) {
    // One zero is put before a number below 10, and that includes negatives, so -3 becomes "0-3".
    const std::pair<int32_t, const char*> two[] = {{5, "05"},  {0, "00"},    {9, "09"},
                                                   {10, "10"}, {123, "123"}, {-3, "0-3"}};
    for (auto [n, text] : two) EXPECT_EQ(GameTools::NumToString(n), text) << n;
    const std::pair<int32_t, const char*> three[] = {{5, "005"},  {9, "009"},   {10, "010"},   {42, "042"},
                                                     {99, "099"}, {100, "100"}, {1234, "1234"}};
    for (auto [n, text] : three) EXPECT_EQ(GameTools::NumToString_00(n), text) << n;
    // Whole hours are dropped: 3675 seconds are 1 hour, 1 minute and 15 seconds and show as
    // "01:15".
    const std::pair<int32_t, const char*> times[] = {{0, "00:00"},    {59, "00:59"},   {75, "01:15"},  {600, "10:00"},
                                                     {3599, "59:59"}, {3600, "00:00"}, {3675, "01:15"}};
    for (auto [t, text] : times) EXPECT_EQ(GameTools::TimeToTimeString(t), text) << t;
    // Text that is not entirely a number gives -1, so a caller cannot tell it from the text "-1".
    const std::pair<const char*, int32_t> ints[] = {{"12", 12}, {"12a", -1}, {"", -1}, {"-7", -7}, {"x", -1}};
    for (auto [text, n] : ints) EXPECT_EQ(GameTools::StringToInt(text), n) << text;
    EXPECT_EQ(GameTools::NaiveReverse("WORD"), "DROW");
    // The reversal works on characters, not bytes. Swapping the two UTF-8 bytes of "ñ" would leave
    // invalid text.
    EXPECT_EQ(GameTools::NaiveReverse("añb"), "bña");
    EXPECT_EQ(GameTools::NaiveReverse(""), "");
}

TEST(GameToolsFormatTest, DayCounterGrowsAcrossTheEndOfALeapYear) {
    auto clock = std::make_shared<engine::FakeClock>(0, 3600);  // one hour east of UTC
    engine::Device::SetClock(clock);
    // Noon UTC of each day, in order.
    const int64_t days[] = {1704024000 /*2023-12-31*/, 1704110400 /*2024-01-01*/, 1735560000 /*2024-12-30*/,
                            1735646400 /*2024-12-31, day 366*/, 1735732800 /*2025-01-01*/};
    int32_t previous = 0;
    for (int64_t utc : days) {
        clock->SetUtcSeconds(utc);
        int32_t counter = GameTools::GetCurrentTime_YearMonthDay();
        // The counter is year * 366 + day of the year. With 365 the last day of 2024 and the first
        // of 2025 would both give 739126; with 366 they are 741150 and 741151.
        EXPECT_GT(counter, previous) << utc;
        previous = counter;
    }
    clock->SetUtcSeconds(1735646400);
    EXPECT_EQ(GameTools::GetCurrentTime_YearMonthDay(), 2024 * 366 + 366);
    // Noon UTC is 13:00 on this clock, so the time of day and the total seconds both include the
    // offset of one hour.
    EXPECT_FLOAT_EQ(GameTools::GetCurrentTime_HourMinuteSecond(), 13 * 3600.0f);
    EXPECT_DOUBLE_EQ(GameTools::TimeDifferenceForTotalSeconds(), 1735646400.0 + 3600);
    // The clock is set for the whole process, so it has to be put back before other tests run.
    engine::Device::Reset();
}

class GameToolsTest : public AppFixture {
protected:
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(1712664000);  // 2024-04-09 12:00
    GameData& data = GameData::Instance();

    GameToolsTest() {
        engine::Device::SetClock(clock);
        StartMain();
        rig.android().Clear();
    }
    ~GameToolsTest() override { engine::Device::Reset(); }

    // Collects the first argument of the analytics calls in the order they were made.
    std::vector<std::string> GaEvents() {
        std::vector<std::string> out;
        for (const auto& c : rig.android().calls())
            if (c.method == "SendGAEventByZubra") out.push_back(std::get<std::string>(c.args.at(0)));
        return out;
    }
};

TEST_F(GameToolsTest, VideoAllowanceAcrossTheDayAndTheGap) {
    EXPECT_TRUE(GameTools::CanWatchVideo());
    EXPECT_EQ(data.canWathcVideoCount(), 6);
    EXPECT_TRUE(GameTools::ShowVideo(""));
    EXPECT_EQ(data.canWathcVideoCount(), 5);
    // 9 April is day 31 + 29 + 31 + 9 = 100 of a leap year. The day and the second within it are
    // stored with the video, and the next request is judged by them.
    EXPECT_EQ(GameData::GetIntData("LoginDay_Watch"), 100);
    EXPECT_EQ(GameData::GetIntData("WatchVideoTime"), 12 * 3600);
    ASSERT_NE(rig.android().Last("showVideo"), nullptr);
    EXPECT_EQ(std::get<std::string>(rig.android().Last("showVideo")->args.at(0)), "");
    EXPECT_EQ(GaEvents(), std::vector<std::string>{"2_install_video_ad_imp_0"});

    const struct {
        std::chrono::seconds after;  // since the last video started
        bool offered;
    } gaps[] = {{60s, false}, {60s, false}, {1s, true}};  // 60 s, 120 s: refused; 121 s: offered
    for (const auto& g : gaps) {
        // The steps add up, so the three checks happen 60, 120 and 121 seconds after the first
        // video. The wait must be longer than 120 seconds, not equal to it.
        clock->Advance(g.after);
        EXPECT_EQ(GameTools::CanWatchVideo(), g.offered) << g.after.count();
    }
    // Videos 2 to 6, each 121 s after the one before; then the day's allowance is spent.
    rig.android().Clear();
    for (int video = 2; video <= 6; ++video) {
        EXPECT_TRUE(GameTools::ShowVideo("")) << video;
        clock->Advance(121s);
    }
    // The calls were cleared before the loop, so only videos 2 to 6 count here.
    EXPECT_EQ(rig.android().CountOf("showVideo"), 5);
    EXPECT_EQ(data.canWathcVideoCount(), 0);
    EXPECT_FALSE(GameTools::CanWatchVideo());
    EXPECT_FALSE(GameTools::ShowVideo(""));
    // The refused sixth request of this stretch did not reach Android, so the count is still 5.
    EXPECT_EQ(rig.android().CountOf("showVideo"), 5);

    // 23:59:30 is still the same day; 40 s later a new day brings six videos again.
    clock->SetUtcSeconds(1712620800 + 86400 - 30);
    EXPECT_FALSE(GameTools::CanWatchVideo());
    clock->Advance(40s);
    // It is now 00:00:10. The last video was stored at second 43805 of the day before, so
    // comparing seconds of the day alone would give a negative gap and refuse. The change of day
    // has to be looked at first.
    EXPECT_TRUE(GameTools::CanWatchVideo());
    EXPECT_EQ(data.canWathcVideoCount(), 6);
    EXPECT_TRUE(GameTools::ShowVideo(""));
    EXPECT_EQ(GameData::GetIntData("LoginDay_Watch"), 101);
    EXPECT_EQ(GameData::GetIntData("WatchVideoTime"), 10);
}

TEST_F(GameToolsTest, VideoWithoutTheActivityCountsButDoesNotAsk) {
    GameManager::Instance()->jo = nullptr;
    // The answer is false, yet the allowance falls from 6 to 5: the video is counted before the
    // call to Android is attempted.
    EXPECT_FALSE(GameTools::ShowVideo(""));
    EXPECT_EQ(data.canWathcVideoCount(), 5);
    EXPECT_FALSE(GameTools::HasVideo());
    EXPECT_EQ(GameTools::GetOnlineData("rate"), "");
    EXPECT_TRUE(rig.android().calls().empty());
}

TEST_F(GameToolsTest, AdvertsFollowTheRemoveAdsFlag) {
    // An Adjust event is sent only if its name has a token in this table. The entry makes the call
    // appear in the expected list.
    data.AdjustEventDic.Set("2_0_inter_ad_imp_0", "tok42");
    for (bool removeads : {false, true}) {
        SCOPED_TRACE(removeads);
        data.gamePlayer.removeads = removeads;
        rig.android().Clear();
        GameTools::ShowBanner();
        GameTools::HideBanner();
        GameTools::ShowInterstitial("backmenu");
        GameTools::CloseHomeShowInterstitial();
        std::vector<std::string> expected;
        // Removing adverts stops new ones from being shown, but hiding and closing still go
        // through, so an advert already on screen can disappear.
        if (removeads)
            expected = {"hideBanner", "CloseHomeShowInterstitial"};
        else
            expected = {"showBanner", "hideBanner", "SendGAEventByZubra", "SendAdjustEventByZubra", "showInterstitial"};
        // The whole list is compared, so the order matters too: both events are reported before
        // the interstitial is requested.
        EXPECT_EQ(rig.android().Methods(), expected);
    }
    data.gamePlayer.removeads = false;
    rig.android().Clear();
    GameTools::ShowInterstitial("setting");
    // The token from the table is sent, not the event's name.
    EXPECT_EQ(std::get<std::string>(rig.android().Last("SendAdjustEventByZubra")->args.at(0)), "tok42");
    EXPECT_EQ(std::get<std::string>(rig.android().Last("showInterstitial")->args.at(0)), "setting");
}

TEST_F(GameToolsTest, CallsCarryTheirNamesAndArguments) {
    rig.android().SetBoolAnswer("HasVideo", true);
    rig.android().SetStringAnswer("GetOnlineData", "{win=3}");
    EXPECT_TRUE(GameTools::HasVideo());
    EXPECT_EQ(GameTools::GetOnlineData("rate"), "{win=3}");
    GameTools::GamePay("k2_tvuc5531964.unlockall.499");
    GameTools::ShareGame();
    GameTools::ShareImage("card.png");
    GameTools::SendEmail(GameSettings::FeedbackEmail());
    GameTools::OpenIntent(GameSettings::PrivacyUrl());
    GameTools::UmenLevelStart("12");
    // This name has no token, so it must end in the log and not in a call to Android.
    GameTools::AddDesignEvent_Adjust("no_such_event");
    const std::pair<const char*, std::string> expected[] = {
        {"GetOnlineData", "rate"},
        {"BuyItem", "k2_tvuc5531964.unlockall.499"},
        {"ShareShot", engine::Device::persistentDataPath().string() + "/card.png"},
        {"SendEmail", "feedback@wordsearch-puzzle.example.com"},
        {"openIntent", "https://wordsearch-puzzle.example.com/privacy"},
        {"UmenLevelStart", "L12"},
    };
    for (auto& [method, arg] : expected) {
        auto call = rig.android().Last(method);
        ASSERT_NE(call, nullptr) << method;
        // The arguments are compared after the tools have changed them: the image name gets the
        // data folder in front, and level "12" is sent as "L12".
        EXPECT_EQ(std::get<std::string>(call->args.at(0)), arg) << method;
    }
    EXPECT_EQ(rig.android().CountOf("ShareGame"), 1);
    EXPECT_EQ(rig.android().CountOf("SendAdjustEventByZubra"), 0);
    EXPECT_TRUE(rig.log().Contains("not have this adjust id -> no_such_event"));
}

TEST_F(GameToolsTest, SettingsComeFromTheEnvironmentThenTheFileThenTheBuild) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the reload. The last line lacks a "=" and must not spoil the one before it.
    std::ofstream(rig.dataFolder() / "settings.conf")
        << "# links\nstore_page = https://store.example/app\nbroken line\n";
    setenv("WORDSEARCH_FEEDBACK_EMAIL", "help@example.org", 1);
    GameSettings::Reload();
    EXPECT_EQ(GameSettings::StorePageUrl(), "https://store.example/app");
    EXPECT_EQ(GameSettings::FeedbackEmail(), "help@example.org");
    // Neither the environment nor the file names this page, so the built-in address is used.
    EXPECT_EQ(GameSettings::TwitterUrl(), "https://wordsearch-puzzle.example.com/twitter");
    EXPECT_EQ(GameSettings::Get("unknown_key"), "");
    EXPECT_TRUE(rig.log().ContainsPart("has no \"=\"; skipped"));
    // Environment variables belong to the process, so a leftover value would reach later tests.
    unsetenv("WORDSEARCH_FEEDBACK_EMAIL");
}

// The shell that runs the tests may carry the developer's own settings; a test's game sees only its own.
TEST(GameSettingsTest, TheSettingsOfTheShellThatRunsTheTestsNeverReachATest) {
    const std::string outside = (engine::TempFolder::Root() / "outside-settings.conf").string();
    std::ofstream(outside) << "twitter_page = https://outside.example/twitter\n";
    rig::ScopedEnv shell{{"WORDSEARCH_STORE_PAGE", "https://shell.example/store"},
                         {"WORDSEARCH_SETTINGS_FILE", outside},
                         {"WORDSEARCH_DATA_DIR", "/nonexistent/shell-data"}};
    {
        // The rig has to be created after the shell's variables are set, since the test is about
        // it hiding them. The built-in addresses below show that neither the variable nor the
        // outside file was used.
        rig::Rig rig;
        GameSettings::Reload();
        EXPECT_EQ(GameSettings::StorePageUrl(), "https://wordsearch-puzzle.example.com/store");
        EXPECT_EQ(GameSettings::TwitterUrl(), "https://wordsearch-puzzle.example.com/twitter");
    }
    // Once the rig is gone, the shell's own values must be back.
    EXPECT_STREQ(std::getenv("WORDSEARCH_STORE_PAGE"), "https://shell.example/store");
    EXPECT_STREQ(std::getenv("WORDSEARCH_DATA_DIR"), "/nonexistent/shell-data");
    std::filesystem::remove(outside);
}

engine::ui::Text* CounterText(const char* name) {
    auto obj = engine::SceneObject::Create(name);
    obj->AddComponent<engine::RectTransform>();
    return obj->AddComponent<engine::ui::Text>();
}

TEST_F(GameToolsTest, CountingShowsEveryStepToTheEnd) {
    const struct {
        int32_t from, to;
        int32_t step;  // between the numbers shown
    } cases[] = {{30, 30, 0}, {100, 40, -1}, {0, 100, 2}, {0, 50, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        auto text = CounterText("Count");
        // The first number is on the text as soon as the call returns, which is why it can be read
        // before any frame has run.
        GameTools::AccumulationNumber(c.from, c.to, text->sceneObject(), 0.7f, 55);
        std::vector<int32_t> shown{GameTools::StringToInt(text->text)};
        // The limit of 2000 frames, two seconds in all, ends the test with a failure if the target
        // is never reached. Frames of a millisecond are short enough to see the numbers one by
        // one.
        for (int frame = 0; frame < 2000 && shown.back() != c.to; ++frame) {
            rig.Step(0.001f);
            int32_t now = GameTools::StringToInt(text->text);
            if (now != shown.back()) shown.push_back(now);
        }
        EXPECT_EQ(shown.front(), c.from);
        EXPECT_EQ(shown.back(), c.to);
        // The last step is left out, because it may be cut short to land on the target. For 30 to
        // 30 one number is shown and the loop does not run.
        for (size_t i = 1; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i] - shown[i - 1], c.step) << i;
        EXPECT_FLOAT_EQ(text->sceneObject()->localPosition().y, 0);  // the offset is not used
    }
}

TEST_F(GameToolsTest, PathMoveArrivesPunchesAndCallsBack) {
    auto obj = engine::SceneObject::Create("Coin");
    engine::SceneObject* arrived = nullptr;
    GameTools::PathMove(obj, {300, 500, 0}, [&](engine::SceneObject* o) { arrived = o; });
    rig.RunFor(1.3);
    // The move takes between 1.3 and 1.5 seconds, and the callback must not come early.
    EXPECT_EQ(arrived, nullptr);
    rig.RunFor(0.2);
    EXPECT_EQ(arrived, obj);
    EXPECT_NEAR(obj->position().x, 300, 0.01);
    EXPECT_NEAR(obj->position().y, 500, 0.01);
    // The punch changes the scale for a moment, so it has to be back at 1 when the callback has
    // run.
    EXPECT_NEAR(obj->localScale().x, 1, 1e-4);

    auto gone = engine::SceneObject::Create("Gone");
    bool called = false;
    GameTools::PathMove(gone, {10, 10, 0}, [&](engine::SceneObject*) { called = true; });
    rig.RunFor(0.5);
    // The object is destroyed halfway. The remaining time is more than the move would need, so a
    // callback that was still pending would have come by then.
    engine::SceneObject::Destroy(gone);
    rig.RunFor(1.5);
    EXPECT_FALSE(called);
}

}  // namespace
