// The home's analytics ids: the start statistics of a first run, a second run the same day, a run a day later
// across the new year and a return after 40 days; the login milestones of a record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "home/HomeAnalytics.h"
#include "tests/app/AppFixture.h"

namespace {

using HomeAnalytics::Channel;
using HomeAnalytics::Sent;

std::vector<std::string> Ids(const std::vector<Sent>& sent, Channel channel) {
    std::vector<std::string> ids;
    for (const Sent& s : sent)
        if (s.channel == channel) ids.push_back(s.id);
    return ids;
}

class HomeAnalyticsTest : public AppFixture {};

TEST_F(HomeAnalyticsTest, StartStatisticsOfAFirstRunASecondRunAndLaterDays) {
    using V = std::vector<std::string>;
    // First run, on day 100 of 2026.
    auto first = HomeAnalytics::StartStatistics(2026, 100);
    EXPECT_EQ(Ids(first, Channel::Umeng), V{"firstMain"});
    EXPECT_EQ(Ids(first, Channel::Analytics),
              (V{"1_loadsuc_enter_act_0_0", "2_loadsuc_enter_act_0_0", "1_1d_loginfor_ret_0_0"}));
    EXPECT_EQ(Ids(first, Channel::Attribution), V{"1_1d_loginfor_ret_0_0"});
    EXPECT_EQ(GameData::GetIntData("LoginCount"), 1);
    EXPECT_EQ(GameData::GetIntData("FirstLoginYear"), 2026);
    EXPECT_EQ(GameData::GetIntData("FirstDayOfYear"), 100);

    // Again the same day: no first-launch event, no retention, the same day not counted twice.
    auto again = HomeAnalytics::StartStatistics(2026, 100);
    EXPECT_EQ(Ids(again, Channel::Umeng), V{});
    EXPECT_EQ(Ids(again, Channel::Analytics), (V{"2_loadsuc_enter_act_0_0", "1_1d_loginfor_ret_0_0"}));
    EXPECT_EQ(GameData::GetIntData("LoginCount"), 1);

    // Two days later: the first two retention steps, once each.
    auto later = HomeAnalytics::StartStatistics(2026, 102);
    EXPECT_EQ(Ids(later, Channel::Attribution),
              (V{"1_1d+_login_ret_0_0", "1_3d+_login_ret_0_0", "1_1d_loginfor_ret_0_0"}));
    // A third day: no retention step is due again, and the count of days reaches 3.
    auto sameAgain = HomeAnalytics::StartStatistics(2026, 103);
    EXPECT_EQ(Ids(sameAgain, Channel::Attribution), (V{"1_1d_loginfor_ret_0_0", "1_3d_loginfor_ret_0_0"}));
    EXPECT_EQ(GameData::GetIntData("LoginCount"), 3);
    EXPECT_EQ(Ids(sameAgain, Channel::Analytics),
              (V{"2_loadsuc_enter_act_0_0", "1_1d_loginfor_ret_0_0", "1_3d_loginfor_ret_0_0"}));
}

TEST_F(HomeAnalyticsTest, AReturnAfterFortyDaysSendsEveryRetentionStepOnce) {
    HomeAnalytics::StartStatistics(2026, 10);
    auto back = HomeAnalytics::StartStatistics(2026, 50);
    EXPECT_EQ(Ids(back, Channel::Attribution),
              (std::vector<std::string>{"1_1d+_login_ret_0_0", "1_3d+_login_ret_0_0", "1_7d+_login_ret_0_0",
                                        "1_15d+_login_ret_0_0", "1_30d+_login_ret_0_0", "1_1d_loginfor_ret_0_0"}));
    // Each one went to analytics first, then to attribution.
    std::vector<Sent> expectedHead{{Channel::Analytics, "2_loadsuc_enter_act_0_0"},
                                   {Channel::Analytics, "1_1d+_login_ret_0_0"},
                                   {Channel::Attribution, "1_1d+_login_ret_0_0"}};
    EXPECT_EQ(std::vector<Sent>(back.begin(), back.begin() + 3), expectedHead);
    for (const char* flag : {"0Retention", "3Retention", "7Retention", "15Retention", "30Retention"})
        EXPECT_EQ(GameData::GetIntData(flag), 1) << flag;
    EXPECT_EQ(Ids(HomeAnalytics::StartStatistics(2026, 90), Channel::Attribution),
              (std::vector<std::string>{"1_1d_loginfor_ret_0_0", "1_3d_loginfor_ret_0_0"}));
}

TEST_F(HomeAnalyticsTest, NewYearsEveThenNewYearsDayIsOneDay) {
    HomeAnalytics::StartStatistics(2025, 365);
    auto next = HomeAnalytics::StartStatistics(2026, 1);
    EXPECT_EQ(Ids(next, Channel::Attribution),
              (std::vector<std::string>{"1_1d+_login_ret_0_0", "1_1d_loginfor_ret_0_0"}));
}

TEST_F(HomeAnalyticsTest, LoginMilestonesOfARecord) {
    using V = std::vector<std::string>;
    // Level 7, 120 cups, 160 coins, a login that is not a Facebook one.
    auto sent = HomeAnalytics::LoginMilestones(7, 120, 160, 1);
    EXPECT_EQ(Ids(sent, Channel::Attribution), (V{"1_1_levels_act_0_0", "1_5_levels_act_0_0", "1_50_trophys_act_0_0",
                                                  "1_100_trophys_act_0_0", "1_login_fb_op_0_0"}));
    EXPECT_EQ(
        Ids(sent, Channel::Analytics),
        (V{"1_1_levels_act_0_0", "1_5_levels_act_0_0", "1_50_trophys_act_0_0", "1_100_trophys_act_0_0",
           "1_50_coinsremain_act_0_0", "1_100_coinsremain_act_0_0", "1_150_coinsremain_act_0_0", "1_login_fb_op_0_0"}));
    EXPECT_EQ(sent[0], (Sent{Channel::Attribution, "1_1_levels_act_0_0"}));  // attribution first for levels
    const std::vector<Sent> values{{Channel::AnalyticsValue, "0_level_act_0_0", 7},
                                   {Channel::AnalyticsValue, "0_trophy_act_0_0", 120},
                                   {Channel::AnalyticsValue, "0_coins_act_0_0", 160}};
    std::vector<Sent> gotValues;
    for (const Sent& s : sent)
        if (s.channel == Channel::AnalyticsValue) gotValues.push_back(s);
    EXPECT_EQ(gotValues, values);
    EXPECT_EQ(sent.back(), (Sent{Channel::Attribution, "1_login_fb_op_0_0"}));  // analytics first for the kind

    // The edges: 50 cups are not above 50, 50 coins are enough; the level chain stops at the first gap.
    auto edges = HomeAnalytics::LoginMilestones(500, 50, 50, 2);
    EXPECT_EQ(Ids(edges, Channel::Attribution).size(), 12u);  // eleven levels and the kind
    EXPECT_EQ(Ids(edges, Channel::Attribution).back(), "1_guest_fb_op_0_0");
    EXPECT_EQ(Ids(HomeAnalytics::LoginMilestones(4, 301, 5000, 1), Channel::Attribution),
              (V{"1_1_levels_act_0_0", "1_50_trophys_act_0_0", "1_100_trophys_act_0_0", "1_200_trophys_act_0_0",
                 "1_300_trophys_act_0_0", "1_login_fb_op_0_0"}));
    EXPECT_EQ(Ids(HomeAnalytics::LoginMilestones(1, 0, 5000, 1), Channel::Analytics).size(), 1u + 12u + 1u);
}

}  // namespace
