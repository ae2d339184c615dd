#pragma once

#include <string>
#include <vector>

// The home's analytics: the login milestones sent after every successful login answer, and the start
// statistics (first launch, retention since the first launch, days played) sent once a run, 5 s after the home
// screen is created. The event ids are what the dashboards count and are sent exactly as they stand.
namespace HomeAnalytics {

enum class Channel { Analytics, AnalyticsValue, Attribution, Umeng };

struct Sent {
    Channel channel;
    std::string id;
    float value = 0;
    bool operator==(const Sent&) const = default;
};

// The milestones of a record at a login answer: the level chain, the cup and coin thresholds, the three values
// and the login kind (loginType 1: not a Facebook login).
std::vector<Sent> LoginMilestones(int level, int cups, int coins, int loginType);

// The start statistics of a run on `year` and `dayOfYear` (1 to 366): reads and advances the counters of the
// preference store and returns what is to be sent, in order.
std::vector<Sent> StartStatistics(int year, int dayOfYear);

// Hands the events to the Android side's analytics, attribution and Umeng channels.
void Send(const std::vector<Sent>& events);

// The start statistics of today, sent.
void LoginStatistics();

}  // namespace HomeAnalytics
