// Every grant of coins or goods against a crash after each of its writes: the game stops for good after the k-th
// write (the store's hook abandons the next one before its rename, as a killed process would), and a fresh store
// reads the disk back. A grant's once-only marker is on disk exactly when its reward is, for every k.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/data/GameConfig.h"
#include "app/ui/BaseItem.h"
#include "app/ui/UIManager.h"
#include "board/CategoriesInfo.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ChallengeBattleManager.h"
#include "board/modes/DailyBattleManager.h"
#include "board/modes/DailyItemInfo.h"
#include "board/modes/DailyUI.h"
#include "board/modes/ModeRules.h"
#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"
#include "results/SettlementCategoriesUI.h"
#include "shop/BuyType.h"
#include "shop/CoinUI.h"
#include "shop/DailyGiftUI.h"
#include "shop/GiftItemInfo.h"
#include "shop/ShopUI.h"
#include "tests/shop/ShopFixture.h"

namespace {

// One run of the game on its own data folder.
class Game : public ShopFixture {
public:
    // Lets the fixture be built as a plain local object, many times within one test. Nothing here
    // calls SetUp or TearDown, so the game has to be ready once the constructor returns.
    Game() = default;
    // The fixture is a gtest test and needs a body before it can be built; the work is done by the
    // code that owns the Game.
    void TestBody() override {}

    // From now on the first `allowed` writes land and every later one is abandoned (the process died).
    void DieAfter(int allowed) {
        // Every attempt is counted, also those abandoned. With allowed at 2, writes 1 and 2 return
        // true and land, while the third and later ones return false. The count ending above the
        // limit is how the test knows the grant was cut short.
        store->files().beforeRename = [this, allowed](const std::filesystem::path&) { return ++writes <= allowed; };
    }
    int writes = 0;

    using ShopFixture::clock;
    using ShopFixture::data;
    using ShopFixture::Report;
    using ShopFixture::rig;
};

// What a fresh start would read from the game's folder.
class Disk {
public:
    // Opens a second store on the same folder, so the checks see what reached the disk and not
    // what the running game holds in memory.
    explicit Disk(const std::filesystem::path& folder) : m_store(folder) {}
    // A record that is missing or cannot be read becomes a default GamePlayer, so a check must not
    // take an empty list for a granted one.
    GamePlayer Record() const { return GamePlayer::FromJson(m_store.GetString("infos")).value_or(GamePlayer{}); }
    int Int(const std::string& key) const { return m_store.GetInt(key); }
    template <typename T>
    std::vector<T> List(const std::string& key) const {
        // Text that does not parse, or is not a list of the wanted shape, gives an empty list, so
        // callers check the size before they index.
        auto value = engine::json::Parse(m_store.GetString(key));
        auto list = value ? engine::json::ReadListShape<T>(*value) : std::nullopt;
        return list ? std::move(*list) : std::vector<T>{};
    }

private:
    engine::PreferenceStore m_store;
};

bool Has(const std::vector<std::string>& list, const std::string& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
bool Has(const std::vector<int32_t>& list, int32_t v) { return std::find(list.begin(), list.end(), v) != list.end(); }
// An entry of 0 in the list is a locked category, 1 an open one.
int Locked(const GamePlayer& p) {
    return static_cast<int>(std::count(p.categoriesHaveList.begin(), p.categoriesHaveList.end(), 0));
}

// The first table day of a kind of sign-in gift.
int FirstDayOf(const GameData& data, GiftType type) {
    for (int day = 1; day <= 45; ++day)
        if (auto row = data.giftListDic.Find(std::to_string(day));
            row && row->size() > 2 && std::stoi((*row)[2]) == int(type))
            return day;
    // Zero means the table has no such gift; the set-up asserts against it before using the day.
    return 0;
}

// Claims through ClaimCallBack directly, without a tap. It returns nothing because ASSERT_NE needs
// a void function; a failure is noticed later through HasFatalFailure.
void ClaimGift(int multiple) {
    auto track = dynamic_cast<DailyGiftUI*>(UIManager::Show("DailyGiftUI", UIEffect::Nothing));
    ASSERT_NE(track, nullptr);
    track->ShowUI();
    track->ClaimCallBack(multiple);
    // A doubled gift pays only when the video's reward arrives, so the reward is delivered at once
    // and all its writes come after the crash hook was set.
    if (multiple == 2) GameManager::Instance()->RewardedCallBack("ok");
}

// One piece of saved state that must change together with the reward, named for the failure
// message.
struct Mark {
    std::string name;
    std::function<bool(const Disk&)> onDisk;
};

// One way of earning something. The writes of setUp are not counted, those of grant are, and
// rewarded and marks judge only from the disk.
struct GrantCase {
    std::string name;
    std::function<void(Game&)> setUp;  // before the crash hook
    std::function<void(Game&)> grant;
    std::function<bool(const Disk&)> rewarded;
    std::vector<Mark> marks;
};

// A case that does not set the balance itself starts from the fixture's 100 coins, which is why
// the expected sums begin with 100.
std::vector<GrantCase> Cases() {
    std::vector<GrantCase> out;
    const auto none = [](Game&) {};
    // The purchase leaves 460 coins and two markers: the payer flag and the key that keeps the
    // first-purchase event from being sent twice.
    out.push_back({"coin pack",
                   none,
                   [](Game& g) { g.Report(std::string(BuyType::Buy_360)); },
                   [](const Disk& d) { return d.Record().coin == 100 + 360; },
                   {{"PayUser", [](const Disk& d) { return d.Int("PayUser") == 1; }},
                    {"first purchase", [](const Disk& d) { return d.Int("1_360_coins_iap_pay_2.99") == 1; }}}});
    // With PayUser already set, this purchase is the player's second and must set 2pay instead.
    out.push_back({"second coin pack",
                   [](Game&) { GameData::SaveIntData("PayUser", 1); },
                   [](Game& g) { g.Report(std::string(BuyType::Buy_120)); },
                   [](const Disk& d) { return d.Record().coin == 100 + 120; },
                   {{"2pay", [](const Disk& d) { return d.Int("2pay") == 1; }},
                    {"first purchase", [](const Disk& d) { return d.Int("1_120_coins_iap_pay_0.99") == 1; }}}});
    out.push_back({"remove ads",
                   none,
                   [](Game& g) { g.Report(std::string(BuyType::Buy_RemoveAds)); },
                   [](const Disk& d) { return d.Record().removeads; },
                   {{"PayUser", [](const Disk& d) { return d.Int("PayUser") == 1; }},
                    {"first purchase", [](const Disk& d) { return d.Int("1_removeads_coins_iap_pay_1.99") == 1; }}}});
    out.push_back({"unlock all",
                   [](Game& g) {
                       g.data.gamePlayer.categoriesHaveList.assign(g.data.GameWordDic.Size(), 0);
                       // The locked list is saved before the hook is set, so the disk starts from
                       // a state in which the reward is clearly absent.
                       g.data.Save();
                   },
                   [](Game& g) { g.Report(std::string(BuyType::Buy_All_Categories)); },
                   [](const Disk& d) {
                       const GamePlayer p = d.Record();
                       // An empty list also has no locked entries, so without the first test a
                       // missing record would pass as fully unlocked.
                       return !p.categoriesHaveList.empty() && Locked(p) == 0;
                   },
                   {{"PayUser", [](const Disk& d) { return d.Int("PayUser") == 1; }}}});
    const struct {
        int row;
        const char* flag;
    } social[] = {{7, "fBFreeCoin"}, {8, "twitterFreeCoin"}, {9, "shareFreeCoin"}};
    for (const auto& s : social) {
        // Row and flag are copied, because the lambdas run after this function has returned and
        // its local table is gone.
        const int row = s.row;
        const std::string flag = s.flag;
        out.push_back({std::string("social ") + flag,
                       none,
                       [row](Game&) {
                           auto store = dynamic_cast<CoinUI*>(UIManager::Show("CoinUI", UIEffect::Nothing));
                           ASSERT_NE(store, nullptr);
                           // A single tap on the row pays the coins and sets its flag, so the two
                           // must reach the disk together.
                           store->GetCoinOnclick(row);
                       },
                       [](const Disk& d) { return d.Record().coin == 100 + 100; },
                       {{flag, [flag](const Disk& d) { return d.Int(flag) == 1; }}}});
    }
    const struct {
        const char* name;
        GiftType type;
        int multiple;
    } gifts[] = {{"coin gift", GiftType::coin, 1},
                 {"coin gift x2", GiftType::coin, 2},
                 {"emoji gift", GiftType::emoji, 1},
                 {"avatar gift", GiftType::avatar, 1},
                 {"gift box", GiftType::gift, 1}};
    for (const auto& gift : gifts) {
        // Copied for the same reason as the social rows: the case outlives the table it was made
        // from.
        const GiftType type = gift.type;
        const int multiple = gift.multiple;
        // The day is read from the loaded table when the case is set up; the checks read it back from there.
        auto day = std::make_shared<int>(0);
        // Shared by the set-up, which fills it again for each run, and the check, which compares
        // the disk with it.
        auto before = std::make_shared<GamePlayer>();
        out.push_back({gift.name,
                       [=](Game& g) {
                           *day = FirstDayOf(g.data, type);
                           ASSERT_GT(*day, 0);
                           g.data.gamePlayer.dailyGiftCount = *day;
                           // Everything is locked, so a gift box has categories to open and its
                           // reward can be seen as fewer locked ones.
                           g.data.gamePlayer.categoriesHaveList.assign(g.data.GameWordDic.Size(), 0);
                           g.rig.android().SetBoolAnswer("HasVideo", true);
                           g.data.Save();
                           *before = g.data.gamePlayer;
                       },
                       [=](Game&) { ClaimGift(multiple); },
                       [=](const Disk& d) {
                           const GamePlayer p = d.Record();
                           switch (type) {
                               case GiftType::coin:
                                   // Any growth will do: the test asks whether the gift arrived
                                   // along with its claim, while the amounts are checked
                                   // elsewhere.
                                   return p.coin > before->coin;
                               case GiftType::emoji:
                                   return p.emojiHaveList.size() > before->emojiHaveList.size();
                               case GiftType::avatar:
                                   return p.shopAvatorHaveList.size() > before->shopAvatorHaveList.size();
                               case GiftType::gift:
                                   return Locked(p) < Locked(*before);
                           }
                           // Reached only for a kind not listed above, which then counts as not
                           // rewarded.
                           return false;
                       },
                       {Mark{"claim count", [day](const Disk& d) { return d.Record().dailyGiftCount == *day + 1; }}}});
    }
    // Here the marker is the price. 300 coins less 200 leave 100, and a disk holding the set at
    // 300 coins, or 100 coins without the set, fails the case.
    out.push_back({"emoji set",
                   [](Game& g) {
                       g.data.gamePlayer.coin = 300;
                       g.data.Save();
                   },
                   [](Game&) {
                       auto shop = dynamic_cast<ShopUI*>(UIManager::Show("ShopUI", UIEffect::Nothing));
                       ASSERT_NE(shop, nullptr);
                       // The shop is switched to emoji sets before the purchase.
                       shop->SetData(ShopType::EMOJI);
                       shop->EmojiCoinFunding(200, 3);
                   },
                   [](const Disk& d) { return Has(d.Record().emojiHaveList, 3); },
                   {{"coins paid", [](const Disk& d) { return d.Record().coin == 100; }}}});
    // The same trade as the emoji set, but bought through the item in the shop's list, so the list
    // must be filled by SetData first.
    out.push_back({"avatar",
                   [](Game& g) {
                       g.data.gamePlayer.coin = 300;
                       g.data.Save();
                   },
                   [](Game&) {
                       auto shop = dynamic_cast<ShopUI*>(UIManager::Show("ShopUI", UIEffect::Nothing));
                       ASSERT_NE(shop, nullptr);
                       shop->SetData(ShopType::AVATOR);
                       auto it = shop->avatorItemDic.find("Avator_6");  // 200 coins
                       // Stops the case if the avatar is not on offer, before the iterator is
                       // dereferenced below.
                       ASSERT_NE(it, shop->avatorItemDic.end());
                       shop->OnBuyAvatorBtnOnlick(it->second.Get()->GetComponent<ItemHolder>()->item());
                   },
                   [](const Disk& d) { return Has(d.Record().shopAvatorHaveList, "Avator_6"); },
                   {{"coins paid", [](const Disk& d) { return d.Record().coin == 100; }}}});
    out.push_back({"challenge first win",
                   none,
                   [](Game&) {
                       auto manager =
                           dynamic_cast<ChallengeBattleManager*>(UIManager::CreateManager("ChallengeBattleManager"));
                       ASSERT_NE(manager, nullptr);
                       manager->OnChallengeBtnOnclick(3);
                       // The battle screen has to exist before the win is judged, so its absence
                       // ends the case here.
                       ASSERT_NE(UIManager::GetUIInstance("StandAloneBattleUI"), nullptr);
                       // Judges the level as won without playing it, so the writes counted are
                       // those of starting and ending the level.
                       manager->EndOfJudgment(StandAloneBattleType::LevelType);
                   },
                   [](const Disk& d) { return d.Record().coin == 100 + GameConfig::singleEveryCoin; },
                   {{"highest level", [](const Disk& d) { return d.Record().highestAloneLevel == 1; }},
                    {"level counter", [](const Disk& d) { return d.Int("standLastCount") == 1; }}}});
    // The calendar is shown first, because its play button starts the day's battle that the
    // manager then ends.
    out.push_back({"daily win",
                   none,
                   [](Game&) {
                       auto calendar = dynamic_cast<DailyUI*>(UIManager::Show("DailyUI", UIEffect::Nothing));
                       ASSERT_NE(calendar, nullptr);
                       auto manager = dynamic_cast<DailyBattleManager*>(UIManager::CreateManager("DailyBattleManager"));
                       ASSERT_NE(manager, nullptr);
                       calendar->OnClickPlay();
                       manager->EndOfJudgment(StandAloneBattleType::LevelType);
                   },
                   [](const Disk& d) { return d.Record().coin == 100 + 20; },
                   {{"medal", [](const Disk& d) {
                         // Days are stored from index 0, so the 5th is days[4]. The size is
                         // checked first, since the list is empty until something was written.
                         const auto days = d.List<DailyItemInfo>("DailyItemInfoList");
                         return days.size() >= 5 && days[4].medals == 0;  // the fixture's day is the 5th
                     }}}});
    // The stored counter starts at 8, equal to the easyTotal given below, so the result screen
    // finds the category completed.
    out.push_back({"category first completion",
                   [](Game&) { GameData::SaveIntData(ModeRules::CountKey("Animals", CategoriesDifficulty::Easy), 8); },
                   [](Game&) {
                       auto result = dynamic_cast<SettlementCategoriesUI*>(
                           UIManager::Show("SettlementCategoriesUI", UIEffect::Nothing));
                       ASSERT_NE(result, nullptr);
                       CategoriesInfo info;
                       info.name = "Animals";
                       info.easySchedule = 4;
                       info.easyTotal = 8;
                       info.battleInfo.difficulty = CategoriesDifficulty::Easy;
                       // Refresh both shows the result and pays the reward, so it is the call the
                       // crash is aimed at.
                       result->Refresh(info);
                   },
                   [](const Disk& d) {
                       // The expected sum reads the reward from GameConfig, so changing that
                       // amount does not break the case.
                       return d.Record().coin ==
                              100 + GameConfig::CategoriesReward(static_cast<int32_t>(CategoriesDifficulty::Easy)).coin;
                   },
                   {{"completion", [](const Disk& d) {
                         return d.Int(ModeRules::OverKey("Animals", CategoriesDifficulty::Easy)) == 1;
                     }}}});
    return out;
}

// Replays each grant with 0, 1, 2 and more writes allowed. A grant that writes twice is run three
// times: cut after none, cut after one, and complete.
TEST(GrantCrashTest, AGrantsMarkerIsOnDiskExactlyWhenItsRewardIs) {
    for (const GrantCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // There is no upper limit, because the number of writes differs per grant; the loop ends
        // at the first run in which none was abandoned.
        for (int allowed = 0;; ++allowed) {
            SCOPED_TRACE("writes that landed: " + std::to_string(allowed));
            bool cutShort = false;
            {
                // The inner block ends this game before the next is built, as screens and managers
                // are reached through shared static calls.
                Game g;
                c.setUp(g);
                // An ASSERT inside a case leaves only its lambda, so the failure is looked up here
                // before going on with a half-made state.
                if (::testing::Test::HasFatalFailure()) return;
                // Set after the set-up, so write number 1 is the first one made by the grant.
                g.DieAfter(allowed);
                c.grant(g);
                if (::testing::Test::HasFatalFailure()) return;
                // Lets delayed parts of a grant, such as the claim's short wait, make their writes
                // before the disk is read.
                g.rig.RunFor(0.5);
                // Read only after the game has run on, since a late write can still be the one
                // that is abandoned.
                cutShort = g.writes > allowed;
                // The folder is read while the game still exists, because its rig provides it.
                const Disk disk(g.rig.dataFolder());
                const bool rewarded = c.rewarded(disk);
                // Equality covers both losses: a marker without its reward would cost the player
                // the reward, and a reward without its marker could be collected again.
                for (const Mark& mark : c.marks) EXPECT_EQ(mark.onDisk(disk), rewarded) << mark.name;
                // Every write landed: the grant itself is on disk.
                if (!cutShort) {
                    EXPECT_TRUE(rewarded);
                }
                // With no write landed the reward must be absent, which proves that the set-up did
                // not already satisfy the check.
                if (allowed == 0) {
                    EXPECT_FALSE(rewarded);
                }
            }
            // This run was complete, so allowing more writes would only repeat it.
            if (!cutShort) break;
        }
    }
}

}  // namespace
