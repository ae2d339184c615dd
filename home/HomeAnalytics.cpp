/*
 * Builds lists of analytics events and hands each event to its channel. LoginMilestones depends on
 * its arguments alone, while StartStatistics also reads and advances counters in the preference
 * store, so a second call on the same day returns fewer events. Send passes a list on in order,
 * and LoginStatistics joins the two steps for today's date before logging two Facebook events of
 * its own.
 */
#include "home/HomeAnalytics.h"

#include <map>

#include "app/data/GameData.h"
#include "app/platform/FBHelper.h"
#include "app/platform/GameTools.h"
#include "engine/platform/Device.h"

namespace HomeAnalytics {

namespace {

void Both(std::vector<Sent>& out, const std::string& id) {
    out.push_back({Channel::Analytics, id});
    out.push_back({Channel::Attribution, id});
}

}  // namespace

std::vector<Sent> LoginMilestones(int level, int cups, int coins, int loginType) {
    std::vector<Sent> out;
    // The level events form a chain that stops at the first level not reached.
    for (int threshold : {1, 5, 10, 20, 50, 70, 100, 200, 300, 400, 500}) {
        // The thresholds rise, so the first one missed ends the loop: level 12 sends the events
        // for 1, 5 and 10.
        if (level < threshold) break;
        const std::string id = "1_" + std::to_string(threshold) + "_levels_act_0_0";
        out.push_back({Channel::Attribution, id});
        out.push_back({Channel::Analytics, id});
    }
    for (int threshold : {50, 100, 200, 300}) {
        // The cup count must exceed the threshold: 50 cups send nothing, 51 send the first event.
        if (cups <= threshold) continue;
        const std::string id = "1_" + std::to_string(threshold) + "_trophys_act_0_0";
        out.push_back({Channel::Attribution, id});
        out.push_back({Channel::Analytics, id});
    }
    // Unlike cups, coins count on reaching the threshold, and these events go to one channel only:
    // 160 coins send 50, 100 and 150.
    for (int threshold : {50, 100, 150, 200, 300, 400, 500, 1000, 1500, 2000, 3000, 5000})
        if (coins >= threshold)
            out.push_back({Channel::Analytics, "1_" + std::to_string(threshold) + "_coinsremain_act_0_0"});
    out.push_back({Channel::AnalyticsValue, "0_level_act_0_0", static_cast<float>(level)});
    out.push_back({Channel::AnalyticsValue, "0_trophy_act_0_0", static_cast<float>(cups)});
    out.push_back({Channel::AnalyticsValue, "0_coins_act_0_0", static_cast<float>(coins)});
    const std::string kind = loginType == 1 ? "1_login_fb_op_0_0" : "1_guest_fb_op_0_0";
    out.push_back({Channel::Analytics, kind});
    out.push_back({Channel::Attribution, kind});
    return out;
}

std::vector<Sent> StartStatistics(int year, int dayOfYear) {
    std::vector<Sent> out;
    // A stored 0 means the first launch has not been counted; writing 1 keeps this block from
    // running again.
    if (GameData::GetIntData("FirstMain") == 0) {
        out.push_back({Channel::Umeng, "firstMain"});
        GameData::SaveIntData("FirstMain", 1);
        out.push_back({Channel::Analytics, "1_loadsuc_enter_act_0_0"});
    }
    out.push_back({Channel::Analytics, "2_loadsuc_enter_act_0_0"});
    // The first date is written only while it is 0, so later runs measure from the same day.
    if (GameData::GetIntData("FirstLoginYear") == 0) GameData::SaveIntData("FirstLoginYear", year);
    if (GameData::GetIntData("FirstDayOfYear") == 0) GameData::SaveIntData("FirstDayOfYear", dayOfYear);
    if (GameData::GetIntData("LoginDay") != dayOfYear) {
        // With a first login on day 360 of one year, day 5 of the next gives 365 + 5 - 360 = 10
        // days.
        const int days =
            (year - GameData::GetIntData("FirstLoginYear")) * 365 + dayOfYear - GameData::GetIntData("FirstDayOfYear");
        const struct {
            int days;
            const char* id;
            const char* flag;
        } chain[] = {{1, "1_1d+_login_ret_0_0", "0Retention"},
                     {2, "1_3d+_login_ret_0_0", "3Retention"},
                     {7, "1_7d+_login_ret_0_0", "7Retention"},
                     {15, "1_15d+_login_ret_0_0", "15Retention"},
                     {30, "1_30d+_login_ret_0_0", "30Retention"}};
        for (const auto& step : chain) {
            // The steps are in rising order, so the first one not reached ends the chain. After 10
            // days away, a player gets the steps for 1, 2 and 7 days together.
            if (days < step.days) break;
            // A step already sent is skipped without ending the chain, so the later ones are still
            // checked.
            if (GameData::GetIntData(step.flag) != 0) continue;
            Both(out, step.id);
            GameData::SaveIntData(step.flag, 1);
        }
        GameData::SaveIntData("LoginDay", dayOfYear);
    }
    // The day played has its own key, apart from LoginDay, so LoginCount grows by one on the first
    // call of a day and stays put on the next.
    if (GameData::GetIntData("LoginForRetDay") != dayOfYear) {
        GameData::SaveIntData("LoginForRetDay", dayOfYear);
        GameData::SaveIntData("LoginCount", GameData::GetIntData("LoginCount") + 1);
    }
    const int count = GameData::GetIntData("LoginCount");
    // No flag is kept for these, so each call returns every threshold reached: a count of 8 gives
    // 1, 3 and 7.
    for (int threshold : {1, 3, 7, 15, 30})
        if (count >= threshold) Both(out, "1_" + std::to_string(threshold) + "d_loginfor_ret_0_0");
    return out;
}

// The value is read for AnalyticsValue alone; the other channels take just the id.
void Send(const std::vector<Sent>& events) {
    for (const Sent& e : events) {
        switch (e.channel) {
            case Channel::Analytics:
                GameTools::AddDesignEvent_GA(e.id);
                break;
            case Channel::AnalyticsValue:
                GameTools::AddDesignVelueEvent_GA(e.id, e.value);
                break;
            case Channel::Attribution:
                GameTools::AddDesignEvent_Adjust(e.id);
                break;
            case Channel::Umeng:
                GameTools::UmenStatistics(e.id);
                break;
        }
    }
}

void LoginStatistics() {
    const auto today = engine::Device::clock().Local();
    // The counters are already advanced when the events go out, so a step handed to Send here is
    // not built again by the next run.
    std::vector<Sent> events = StartStatistics(today.year, today.dayOfYear);
    Send(events);
    const GamePlayer& player = GameData::Instance().gamePlayer;
    FBHelper::FBLogEvent("FB_FirstMain", true, 0, {});
    FBHelper::FBLogEvent("Level-Coin", false, 0,
                         {{"coin", std::to_string(player.coin)}, {"level", std::to_string(player.getLevel())}});
}

}  // namespace HomeAnalytics
