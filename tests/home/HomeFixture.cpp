/*
 * Drives two long journeys through the game by taps, buying a coin pack and playing the day's
 * three puzzles, and checks after each step that memory, the saved record and the texts on screen
 * agree. Both measure against the coin balance read on entry, so they work from whatever balance
 * the record holds. They must start with the home showing, and the daily one also needs a day with
 * no medal yet. A failed ASSERT leaves only the helper it stands in, so a test checks
 * HasFatalFailure() after the call before going on.
 */
#include "tests/home/HomeFixture.h"

#include <variant>

#include "board/modes/DailyBattleManager.h"
#include "board/modes/DailyItem.h"
#include "board/modes/DailyItemInfo.h"
#include "board/modes/DailyUI.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"

HomeFixture::HomeFixture(rig::RigOptions options) : AppFixture(ScreenSnapshots::Options(options)) {}

HomeFixture::~HomeFixture() = default;

void HomeFixture::Snapshot(const std::string& name) { m_snapshots.Take(rig, name); }

// Reads the stored record rather than the one in memory, so a coin change that was never saved
// does not show up here.
int HomeFixture::SavedCoins() const {
    auto saved = GamePlayer::FromJson(store->GetString("infos", ""));
    return saved ? saved->coin : -1;
}

void HomeFixture::BuyPackFromHome(int row, std::string_view product, int coins) {
    // The answer is installed on the first purchase and stays for the fixture's life, however many
    // packs a test buys.
    if (!m_storeAnswers) {
        m_storeAnswers = true;
        rig.android().OnCall("BuyItem", [](const engine::AndroidArgs& args) {
            if (args.empty()) return;
            // The store confirms the id the game sent, not the one the test expects, so asking for
            // the wrong product is not hidden by the answer.
            if (auto id = std::get_if<std::string>(&args[0]))
                engine::AndroidBridge::Deliver("GameManager", "PurchaseSuccessCallBack", *id);
        });
    }
    const int before = GameData::Instance().gamePlayer.coin;
    ASSERT_EQ(HomeBalance(), std::to_string(before));
    ASSERT_TRUE(rig.TapObject(std::string(kView) + "/MainUI_WillDisappear/MainUI_CoinPos/MainUI_CoinBG"));
    ASSERT_TRUE(rig.RunUntil([] { return Showing("CoinUI"); }, 100)) << UIManager::GetCurrentShowUI();
    rig.RunFor(0.6);  // the slide-in; the wait overlay goes with it
    EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/CoinUI/CoinPos/CoinText"), std::to_string(before));
    // Counted before the tap so that purchases made earlier in the same test do not matter:
    // exactly one new request must go out.
    const int asked = rig.android().CountOf("BuyItem");
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/CoinUI/ShopUI_CoinView/ScrollView/Viewport/Content/Coin_Item" +
                              std::to_string(row) + "/Coin_Buy"));
    ASSERT_EQ(rig.android().CountOf("BuyItem"), asked + 1);
    const auto* call = rig.android().Last("BuyItem");
    ASSERT_FALSE(call->args.empty());
    EXPECT_EQ(call->args[0], engine::AndroidArg{std::string(product)});

    ASSERT_TRUE(rig.RunUntil([&] { return GameData::Instance().gamePlayer.coin == before + coins; }, 10));
    EXPECT_EQ(SavedCoins(), before + coins);
    rig.Step();
    EXPECT_TRUE(rig.IsActive("Canvas/PopupRoot/BubbleUI/Type1"));
    EXPECT_EQ(rig.TextOf("Canvas/PopupRoot/BubbleUI/Type1/CoinImage/CoinText"), "+" + std::to_string(coins));
    EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/CoinUI/CoinPos/CoinText"), std::to_string(before + coins));
    rig.RunFor(0.3);
    // The home's text is read while the store is still the current screen, so the home has to
    // follow the balance without being shown again.
    EXPECT_EQ(HomeBalance(), std::to_string(before + coins));
}

void HomeFixture::PlayTodaysDailiesFromHome() {
    const int before = GameData::Instance().gamePlayer.coin;
    const int today = engine::Device::clock().Local().day;
    ASSERT_TRUE(TapMode("MainUI_DailytasksBtn"));
    ASSERT_TRUE(rig.RunUntil([] { return Showing("DailyUI"); }, 100));
    rig.RunFor(0.6);
    auto calendar = Screen<DailyUI>("DailyUI");
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(calendar->targetItem(), nullptr);
    ASSERT_EQ(calendar->targetItem()->info.daily, today);
    // -1 means no medal yet. The loop below relies on it, as it expects the first Play to open the
    // easy puzzle.
    ASSERT_EQ(calendar->TargetMedals(), -1);

    const std::string ladder = "Canvas/NormalRoot/DailyUI/BattleBtnListView/";
    const struct {
        const char* name;
        const char* plate;
        int coin;
    } puzzles[] = {
        {"Daily - Easy", "EasyBtn", 20}, {"Daily - Medium", "MediumBtn", 40}, {"Daily - Hard", "HardBtn", 60}};
    int paid = 0;
    // The same Play button is tapped each round; the calendar itself has to move on to the next
    // difficulty after a win.
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        SCOPED_TRACE(puzzles[difficulty].name);
        ASSERT_TRUE(rig.TapObject(ladder + "PlayButton"));
        ASSERT_TRUE(rig.RunUntil([] { return Showing("StandAloneBattleUI"); }, 100));
        rig.RunFor(1.0);
        ASSERT_NE(DailyBattleManager::Instance(), nullptr);
        EXPECT_EQ(DailyBattleManager::Instance()->info.difficulty, difficulty);
        EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/StandAloneBattleUI/LevelNameText"), puzzles[difficulty].name);
        PlayBoardToEnd();

        // The result screen pays the puzzle and saves it with the day's medal before any animation.
        ASSERT_TRUE(rig.RunUntil([] { return Showing("SettlementUI"); }, 200));
        // Running total of the day's pay: 20 after easy, 60 after medium, 120 after hard.
        paid += puzzles[difficulty].coin;
        EXPECT_EQ(SavedCoins(), before + paid);
        auto stored = GameData::GetListData<DailyItemInfo>("DailyItemInfoList");
        ASSERT_GE(stored.size(), static_cast<size_t>(today));
        // Days count from 1 and the list from 0, so day 5 is entry 4. The medal is the index of
        // the latest win: 0, 1, then 2.
        EXPECT_EQ(stored[static_cast<size_t>(today - 1)].medals, difficulty);
        EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/SettlementUI/SettlementUI_Card/SettlementUI_LevelName"),
                  puzzles[difficulty].name);
        EXPECT_EQ(
            rig.TextOf("Canvas/NormalRoot/SettlementUI/SettlementUI_Card/SettlementUI_CoinImage/SettlementUI_CoinText"),
            "+" + std::to_string(puzzles[difficulty].coin));
        // Checked first so that the inactive button below means hidden, not missing or renamed.
        ASSERT_NE(rig.Find("Canvas/NormalRoot/SettlementUI/SettlementUI_RestartButton"), nullptr);
        EXPECT_FALSE(rig.IsActive("Canvas/NormalRoot/SettlementUI/SettlementUI_RestartButton"));
        rig.RunFor(4.0);  // the advert step, which may bring up the rate dialog
        if (Showing("RateUI")) {
            rig.RunFor(0.5);
            ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/RateUI/RateUI_BottomBG/RateUI_LaterBtn"));
            rig.RunFor(0.5);
        }

        // Back to the calendar, where the new medal pops in on today's cell.
        ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/SettlementUI/SettlementUI_BackBtn"));
        ASSERT_TRUE(rig.RunUntil([] { return Showing("DailyUI"); }, 200));
        // The calendar must be the same instance as before the puzzle, since the pointer taken
        // ahead of the loop is used in every round.
        ASSERT_EQ(Screen<DailyUI>("DailyUI"), calendar);
        ASSERT_NE(calendar->targetItem(), nullptr);
        EXPECT_EQ(calendar->targetItem()->info.daily, today);
        engine::SceneObject* cell = calendar->targetItem()->sceneObject.Get();
        ASSERT_NE(cell, nullptr);
        rig.RunFor(1.0);
        // Medals replace each other instead of adding up: after medium only MedalsImage1 is
        // active.
        for (int medal = 0; medal < 3; ++medal)
            EXPECT_EQ(cell->Find("MedalsImage" + std::to_string(medal))->activeSelf(), medal == difficulty) << medal;
        EXPECT_TRUE(rig.IsActive(ladder + puzzles[difficulty].plate + "/CoinBg/GouImage"));
        rig.RunFor(1.5);
        // The next puzzle's Play button glows; the day's last win leaves neither button nor glow.
        EXPECT_EQ(rig.IsActive(ladder + "PlayButton"), difficulty < 2);
        EXPECT_EQ(rig.IsActive(ladder + "BtnEffect"), difficulty < 2);
    }
    EXPECT_FALSE(rig.IsActive(ladder + "PlayButton"));
    EXPECT_EQ(GameData::Instance().gamePlayer.coin, before + 120);
}
