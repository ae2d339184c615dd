// The home's rules on plain values: names, stars, the connection indicator's cycle, the shop's red dot, the
// login retry's timing and the announcement choice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "home/AnnouncementUI.h"
#include "home/HomeRules.h"
#include "home/LoginRetry.h"

namespace {

TEST(HomeRulesTest, GuestNamesShowFromTheirSixthCharacter) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"guest12345", "Guest_12345"},
        {"Guest12345", "Guest12345"},  // only the lower-case word marks a guest
        {"guest", "Guest_"},
        {"myguest77", "Guest_st77"},  // the rule cuts five characters wherever "guest" stands
        {"Anna", "Anna"},
        {"", ""},
        // Five code points are cut, never five bytes: the multi-byte letter after them stays whole.
        {"guestЖenya", "Guest_Жenya"},
        {"ñguest😀x", "Guest_t😀x"},
    };
    for (const auto& c : cases) EXPECT_EQ(HomeRules::DisplayName(c.name), c.shown) << c.name;
}

TEST(HomeRulesTest, StarsAreFoundOverAFifthOfTheTotalInSinglePrecision) {
    const struct {
        int found, total, stars;
    } cases[] = {
        {3, 16, 0},                // 3 / 3.2
        {4, 16, 1},                // 4 / 3.2 = 1.25
        {16, 16, 5},               // all found
        {0, 0, 0},                 // nothing of that length: never complete, nothing was played
        {2, 0, 0},                 // a count over a total of 0 gives nothing, never an infinite value converted
        {20, 16, 6},               // no cap above the total
        {9, 15, 3},                // 9 / 3.0
        {-1, 10, 0},               // a broken count gives nothing
        {2000000000, 5, 1000000},  // a hand-edited count stops where no sum of them can overflow
    };
    for (const auto& c : cases) EXPECT_EQ(HomeRules::StarsOf(c.found, c.total), c.stars) << c.found << "/" << c.total;
}

TEST(HomeRulesTest, IndicatorShowsTheRingForFourSecondsThenTheIconForSixAndRepeats) {
    float wait = 0;
    using P = HomeRules::WifiPhase;
    // One second a frame while disconnected: ring, ring, ring, ring (0..3.99), icon to 9.99, then a frame that
    // restarts the count and changes nothing.
    std::vector<P> seen;
    for (int i = 0; i < 11; ++i) seen.push_back(HomeRules::StepWifi(false, 1.0f, wait));
    EXPECT_EQ(seen, (std::vector<P>{P::Ring, P::Ring, P::Ring, P::Icon, P::Icon, P::Icon, P::Icon, P::Icon, P::Icon,
                                    P::Keep, P::Ring}));
    EXPECT_FLOAT_EQ(wait, 1.0f);
    // The first connected frame hides both and starts from 0.
    EXPECT_EQ(HomeRules::StepWifi(true, 1.0f, wait), P::Hidden);
    EXPECT_EQ(wait, 0.0f);
    EXPECT_EQ(HomeRules::StepWifi(false, 0.01f, wait), P::Ring);
}

TEST(HomeRulesTest, ShopDotWhenAnUnownedSetIsAffordable) {
    const auto& prices = HomeRules::EmojiPrices();
    EXPECT_EQ(prices.Size(), 12u);
    EXPECT_EQ(prices.Find(12), nullptr);  // Emoji_8 is not sold for coins
    std::vector<int32_t> allButOne{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_FALSE(HomeRules::ShopRedPoint(prices, allButOne, 49));
    EXPECT_TRUE(HomeRules::ShopRedPoint(prices, allButOne, 50));
    EXPECT_TRUE(HomeRules::ShopRedPoint(prices, {1, 2, 3}, 0));  // set 0 is free
    std::vector<int32_t> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_FALSE(HomeRules::ShopRedPoint(prices, all, 100000));
}

TEST(HomeRulesTest, TheDailyDotComparesTheWholeDate) {
    EXPECT_NE(HomeRules::DateStamp(2026, 1, 5), HomeRules::DateStamp(2026, 2, 5));
    EXPECT_NE(HomeRules::DateStamp(2026, 1, 5), HomeRules::DateStamp(2027, 1, 5));
    EXPECT_EQ(HomeRules::DateStamp(2026, 12, 31), 20261231);
}

// Attempts as the home would make them: every frame of 0.25 s, an attempt when due, failing at once.
TEST(LoginRetryTest, FailuresWaitOneSecondDoublingToAMinute) {
    LoginRetry retry;
    std::vector<double> attempts;
    retry.Started();
    retry.Failed(0);
    for (double t = 0; t < 400; t += 0.25) {
        if (!retry.Due(t, true)) continue;
        attempts.push_back(t);
        retry.Started();
        retry.Failed(t);
    }
    const std::vector<double> expected{1, 3, 7, 15, 31, 63, 123, 183, 243, 303, 363};
    EXPECT_EQ(attempts, expected);
}

TEST(LoginRetryTest, NothingWhileInFlightOrOfflineAndAtOnceWhenTheNetworkReturns) {
    LoginRetry retry;
    retry.Started();
    EXPECT_FALSE(retry.Due(100, true));  // an attempt waits for its answer however long it takes
    retry.Failed(100);
    retry.Failed(100);  // a second failure report moves the attempt on and doubles again
    EXPECT_DOUBLE_EQ(retry.dueAt(), 102);
    EXPECT_FALSE(retry.Due(101, false));
    EXPECT_FALSE(retry.Due(150, false));  // long overdue, but there is no network
    EXPECT_TRUE(retry.Due(150.1, true));  // the network came back: at once
    retry.Started();
    retry.Succeeded();
    EXPECT_FALSE(retry.Due(200, true));
    EXPECT_DOUBLE_EQ(retry.nextDelay(), 1);  // a success starts from 1 s again
    // A login wanted while offline starts with the network, not before.
    retry.WaitForNetwork();
    EXPECT_FALSE(retry.Due(300, false));
    EXPECT_TRUE(retry.Due(301, true));
}

struct AnnouncementCase {
    const char* name;
    std::map<std::string, std::string> online;
    const char* installed;
    std::map<std::string, std::string> prefs;
    bool shows;
    AnnouncementType type;
    const char* onceKey;
};

TEST(AnnouncementRulesTest, VersionsNoticesAndTheOnceOnlyOptionalUpgrade) {
    const std::map<std::string, std::string> optional13{
        {"upgrade_version", "13"}, {"upgrade_type", "0"}, {"upgrade_title", "New"}, {"upgrade_text", "a,b"}};
    auto with = [](std::map<std::string, std::string> m, const std::string& k, const std::string& v) {
        m[k] = v;
        return m;
    };
    auto without = [](std::map<std::string, std::string> m, const std::string& k) {
        m.erase(k);
        return m;
    };
    const auto mandatory13 = with(optional13, "upgrade_type", "1");
    const auto notice = std::map<std::string, std::string>{{"notification_exe", "1"}, {"notification_text", "x"}};
    auto both = optional13;
    both.insert(notice.begin(), notice.end());
    const AnnouncementCase cases[] = {
        {"OptionalFirstTime", optional13, "12", {}, true, AnnouncementType::versionNotMandatory, "13"},
        {"OptionalAlreadyShown", optional13, "12", {{"13", "true"}}, false, {}, ""},
        {"OptionalShownSoTheNotice", both, "12", {{"13", "true"}}, true, AnnouncementType::prompt, ""},
        {"UpgradeBeatsTheNotice", both, "12", {}, true, AnnouncementType::versionNotMandatory, "13"},
        {"MandatoryEveryTime", mandatory13, "12", {{"13", "true"}}, true, AnnouncementType::versionMandatory, ""},
        {"SameVersion", mandatory13, "13", {}, false, {}, ""},
        {"OlderAnnounced", mandatory13, "14", {}, false, {}, ""},
        {"AnnouncedNotANumber", with(mandatory13, "upgrade_version", "x"), "12", {}, false, {}, ""},
        {"InstalledUnknown", mandatory13, "-1", {}, false, {}, ""},
        {"InstalledNotANumber", mandatory13, "1.2.0", {}, false, {}, ""},
        {"UnknownInstalledStillGetsTheNotice", both, "-1", {}, true, AnnouncementType::prompt, ""},
        {"TitleMissing", without(mandatory13, "upgrade_title"), "12", {}, false, {}, ""},
        {"OtherUpgradeType", with(mandatory13, "upgrade_type", "2"), "12", {}, false, {}, ""},
        {"NoticeOff", with(notice, "notification_exe", "0"), "12", {}, false, {}, ""},
        {"NoticeOnly", notice, "12", {}, true, AnnouncementType::prompt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::OrderedMap<std::string, std::string> online;
        for (const auto& [k, v] : c.online) online.Set(k, v);
        auto stored = [&c](const std::string& key) {
            auto it = c.prefs.find(key);
            return it == c.prefs.end() ? std::string() : it->second;
        };
        auto choice = AnnouncementUI::Choose(online, c.installed, stored);
        ASSERT_EQ(choice.has_value(), c.shows);
        if (!choice) continue;
        EXPECT_EQ(choice->type, c.type);
        EXPECT_EQ(choice->onceKey, c.onceKey);
        EXPECT_EQ(choice->effect, c.type == AnnouncementType::prompt ? UIEffect::Nothing : UIEffect::RightIn);
    }
}

TEST(AnnouncementRulesTest, TextsSplitAtEveryCommaKeepingEmptyPieces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(AnnouncementUI::BreakDownString("one,two,three"), (V{"one", "two", "three"}));
    EXPECT_EQ(AnnouncementUI::BreakDownString("one,,three"), (V{"one", "", "three"}));
    EXPECT_EQ(AnnouncementUI::BreakDownString(""), V{""});
    EXPECT_EQ(AnnouncementUI::BreakDownString(",x,"), (V{"", "x", ""}));
}

}  // namespace
