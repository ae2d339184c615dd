// The online result screen: its button states for every kind of call, quick and friend, and the timed steps after
// a battle (save, low-coin check, the computer's leave, the slide's sound, coin panel, badges, count and the rate
// prompt).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "app/data/GameSettings.h"
#include "app/ui/UIElement.h"
#include "app/ui/UIManager.h"
#include "home/dialogs/RateUI.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/friends/FriendAutoBattleManager.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "online/quick/QuickMatchRules.h"
#include "online/result/GameResultUI.h"
#include "tests/online/OnlineControllers.h"

namespace {

GamePlayer Player(const std::string& name, float exp) {
    GamePlayer p;
    p.name = name;
    p.exp = exp;
    return p;
}

class OnlineResultTest : public OnlineControllersFixture {
protected:
    GameResultUI* Result() { return dynamic_cast<GameResultUI*>(UIManager::GetUIInstance("GameResultUI")); }
    static bool On(const engine::ObjectRef& ref) { return ref.Get() && ref.Get()->activeSelf(); }

    // A quick battle at Student against a person (or a friend battle), open on screen.
    void OpenBattle(bool friendMode) {
        ASSERT_NE(quick, nullptr);
        ASSERT_NE(friendly, nullptr);
        data.matchType = friendMode ? 2 : 1;
        data.playerList = {Player("Ann", 0), Player("Bob", 0)};
        data.gamePlayer.coin = 500;
        data.gamePlayer.cupCount = 100;
        BaseAutoNetWorkBattleManager::nDifficulty() = NetWorkBattleDifficulty::Student;
        if (friendMode)
            friendly->OpenNetWorkBattleModel(friendly->GetBattleInfoByDifficulty(NetWorkBattleDifficulty::Student));
        else
            quick->OpenNetWorkBattleModelByQuick();
        rig.RunFor(1.0);
    }
    BaseAutoNetWorkBattleManager& Controller(bool friendMode) {
        return friendMode ? static_cast<BaseAutoNetWorkBattleManager&>(*friendly) : *quick;
    }
    // Ends the battle with the given scores and runs to the frame the result starts to slide in.
    void EndWith(bool friendMode, int mine, int theirs) {
        BaseAutoNetWorkBattleManager& c = Controller(friendMode);
        c.EndGame();
        c.myBattleScore = mine;
        c.enemyBattleScore = theirs;
        ASSERT_TRUE(rig.RunUntil([&] { return Showing("GameResultUI"); }, 200));
    }
    // Runs from the result's refresh to the end of its slide (t0).
    void RunToSlideEnd() {
        ASSERT_TRUE(rig.RunUntil([&] { return !Result()->showEffect; }, 200));
    }
};

// ---- the button table ----

enum class Change { Off, On, Same };
enum class Mark { Off, On, Same, OnWhenNoInfo };

struct ButtonRow {
    int type;
    Change rematch;
    Change newOpponent;
    Mark mark;
    bool backSoon;  // the screen goes back home 0.5 s later
};

// Every call of each kind, from two states the screen can be in: all buttons up and no mark, and no button and
// the mark up.
TEST_F(OnlineResultTest, ButtonsForEveryShowTypeQuickAndFriend) {
    const ButtonRow rows[] = {
        {0, Change::On, Change::On, Mark::Off, false},     {1, Change::Off, Change::On, Mark::OnWhenNoInfo, false},
        {2, Change::Off, Change::Off, Mark::Off, false},   {3, Change::On, Change::On, Mark::Off, false},
        {4, Change::Off, Change::Same, Mark::Same, true},  {5, Change::On, Change::Same, Mark::OnWhenNoInfo, false},
        {9, Change::Off, Change::Same, Mark::Same, false},
    };
    for (bool friendMode : {false, true}) {
        OpenBattle(friendMode);
        if (HasFatalFailure()) return;
        UIManager::Show("GameResultUI", UIEffect::Nothing);
        GameResultUI* result = Result();
        ASSERT_NE(result, nullptr);
        result->Refresh(0, 0, friendMode);
        for (bool opponentLeft : {false, true}) {
            for (const ButtonRow& row : rows) {
                for (const char* info : {"", " "}) {
                    for (bool fromMarked : {false, true}) {
                        SCOPED_TRACE(std::string(friendMode ? "friend" : "quick") + (opponentLeft ? " left" : "") +
                                     " type " + std::to_string(row.type) + " info '" + info + "'" +
                                     (fromMarked ? " from marked" : " from clear"));
                        QuickAutoNetWorkBattleManager::opponentLeave() = false;
                        if (!result->isActive()) {
                            UIManager::Show("GameResultUI", UIEffect::Nothing);
                            result->Refresh(0, 0, friendMode);
                        }
                        // The starting state: all up, or (accept/decline then new opponent) only the mark and the
                        // new-opponent button.
                        result->ShowUIByType(GameResultShowType::Rematch_NewOpponent, "");
                        if (fromMarked) {
                            result->ShowUIByType(GameResultShowType::Accept_Decline, "");
                            result->ShowUIByType(GameResultShowType::NewOpponent, "");
                        }
                        const bool oldNew = On(result->newOpponentBtn);
                        const bool oldMark = On(result->playerLeft);
                        QuickAutoNetWorkBattleManager::opponentLeave() = opponentLeft;
                        result->ShowUIByType(static_cast<GameResultShowType>(row.type), info);
                        // In a quick match an opponent who left turns every call into the new-opponent one.
                        const ButtonRow& as = opponentLeft && !friendMode ? rows[1] : row;
                        const bool rematch = as.rematch == Change::On;
                        EXPECT_EQ(On(result->rematchBtn), rematch && !friendMode);
                        EXPECT_EQ(On(result->rematchBtnFriend), rematch && friendMode);
                        const bool newOpponent = as.newOpponent == Change::Same ? oldNew : as.newOpponent == Change::On;
                        EXPECT_EQ(On(result->newOpponentBtn), newOpponent && !friendMode);
                        bool mark = oldMark;
                        if (as.mark == Mark::On || (as.mark == Mark::OnWhenNoInfo && std::string(info).empty()))
                            mark = true;
                        if (as.mark == Mark::Off) mark = false;
                        EXPECT_EQ(On(result->playerLeft), mark);
                        EXPECT_EQ(result->shareInfo.left, mark);
                        rig.RunFor(0.45);
                        EXPECT_TRUE(result->isActive());
                        rig.RunFor(0.1);
                        EXPECT_EQ(result->isActive(), !(as.backSoon && !(opponentLeft && !friendMode)));
                        QuickAutoNetWorkBattleManager::opponentLeave() = false;
                        if (!result->isActive()) {
                            // Back went home: the match is left; the next row starts over on a new battle.
                            EXPECT_TRUE(Showing("MainUI_Second"));
                            OpenBattle(friendMode);
                            if (HasFatalFailure()) return;
                        }
                    }
                }
            }
        }
        UIManager::Hide("GameResultUI", UIEffect::Nothing);
    }
}

// ---- the timed steps ----

struct SequenceRow {
    bool friendMode;
    int mine, theirs;
    int code;
};

class OnlineResultSequence : public OnlineResultTest, public ::testing::WithParamInterface<SequenceRow> {};

TEST_P(OnlineResultSequence, StepsAtTheirTimes) {
    const SequenceRow row = GetParam();
    OpenBattle(row.friendMode);
    if (HasFatalFailure()) return;
    data.GetRateOnline();
    // This win is the one that earns the rate prompt.
    data.successCount(data.onlineSuccessForRate - 1);
    data.neverShowRateUI(0);
    const int coinsBefore = data.gamePlayer.coin;
    const int wins = data.successCount();
    rig.android().Clear();
    EndWith(row.friendMode, row.mine, row.theirs);
    if (HasFatalFailure()) return;
    GameResultUI* result = Result();
    EXPECT_EQ(result->result, row.code);
    const AutoNetWorkBattleInfo info = QuickMatchRules::BattleInfo(1);
    const std::vector<int> stakes = row.friendMode ? std::vector<int>{} : GameResultUI::Stakes(row.code, info);
    const int credited = row.friendMode ? 0 : stakes[1];
    EXPECT_EQ(data.gamePlayer.coin, coinsBefore + credited);
    // The balance shows the coins before the settlement until the count.
    const std::string balance = "Canvas/NormalRoot/GameResultUI/GameResultUI_CoinPos/GameResultUI_CoinText";
    EXPECT_EQ(rig.TextOf(balance), std::to_string(coinsBefore));
    if (!row.friendMode) {
        const std::string root = "Canvas/NormalRoot/GameResultUI/";
        EXPECT_EQ(rig.TextOf(root + "GameResultUI_CupImage/GameResultUI_CupText"),
                  (stakes[0] >= 0 ? "+" : "") + std::to_string(stakes[0]));
        EXPECT_EQ(rig.TextOf(root + "GameResultUI_CoinImage/GameResultUI_CoinText"), "+" + std::to_string(stakes[1]));
        EXPECT_EQ(rig.TextOf(root + "GameResultUI_ExpText/GameResultUI_InExpText"), "+" + std::to_string(stakes[2]));
    }
    EXPECT_EQ(On(result->cupImage), !row.friendMode);

    RunToSlideEnd();
    if (HasFatalFailure()) return;
    const double t0 = rig.engine().time().unscaledTime;
    // Runs to `t` seconds after the end of the slide.
    auto at = [&](double t) {
        while (rig.engine().time().unscaledTime < t0 + t) rig.Step();
    };
    // t0: the battle goes, the loading overlay covers the buttons.
    EXPECT_FALSE(Showing("AutoNetWorkBattleUI"));
    EXPECT_TRUE(Showing("LoadingUI"));
    at(0.05);
    EXPECT_EQ(data.successCount(), wins);
    at(0.15);
    EXPECT_EQ(data.successCount(), wins + (row.code == GameResultUI::kWin ? 1 : 0));
    // t0 + 1.1: the flourish of a win, and in a quick match the coin panel with the stake, Student's coin.
    at(1.05);
    EXPECT_FALSE(On(result->star));
    EXPECT_FALSE(On(result->effectPos));
    at(1.15);
    EXPECT_EQ(On(result->star), row.code == GameResultUI::kWin);
    EXPECT_EQ(On(result->effectPos), !row.friendMode);
    if (!row.friendMode) {
        EXPECT_EQ(UIElement::GetText(result->effectCoinText), std::to_string(info.winCoin));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(On(result->coinList[static_cast<size_t>(i)]), i == 0) << i;
    }
    // t0 + 1.3 and 1.5: the badges' gains, the same in both kinds.
    const std::string own =
        "Canvas/NormalRoot/GameResultUI/GameResultUI_AvatarPos0/AvatarItem/AvatarItem_ExpImage/"
        "AvatarItem_ExpText";
    const std::string other =
        "Canvas/NormalRoot/GameResultUI/GameResultUI_AvatarPos1/AvatarItem/AvatarItem_ExpImage/"
        "AvatarItem_ExpText";
    const char* ownGain = row.code == GameResultUI::kWin ? "+22" : row.code == GameResultUI::kDraw ? "+16" : "+10";
    const char* otherGain = row.code == GameResultUI::kLoss ? "+22" : row.code == GameResultUI::kDraw ? "+16" : "+10";
    at(1.25);
    EXPECT_NE(rig.TextOf(own), ownGain);
    at(1.35);
    EXPECT_EQ(rig.TextOf(own), ownGain);
    EXPECT_NE(rig.TextOf(other), otherGain);
    at(1.55);
    EXPECT_EQ(rig.TextOf(other), otherGain);
    // t0 + 3.1: the coins fly to the winner (both ways on a draw).
    at(3.05);
    EXPECT_FALSE(On(result->goldLeft));
    EXPECT_FALSE(On(result->goldRight));
    at(3.15);
    EXPECT_EQ(On(result->goldLeft), !row.friendMode && row.code != GameResultUI::kLoss);
    EXPECT_EQ(On(result->goldRight), !row.friendMode && row.code != GameResultUI::kWin);
    // t0 + 4.0: the count; the balance ends on the settled coins.
    at(3.95);
    EXPECT_EQ(rig.TextOf(balance), std::to_string(coinsBefore));
    // t0 + 4.8: the overlay lifts, and this win's rate prompt opens.
    at(4.75);
    EXPECT_TRUE(Showing("LoadingUI"));
    at(4.85);
    EXPECT_FALSE(Showing("LoadingUI"));
    EXPECT_EQ(rig.TextOf(balance), std::to_string(data.gamePlayer.coin));
    const bool prompt = row.code == GameResultUI::kWin;
    EXPECT_EQ(Showing("RateUI"), prompt);
    // t0 + 5.1: the panel shrinks away.
    at(5.05);
    EXPECT_EQ(On(result->effectPos), !row.friendMode);
    at(5.3);
    EXPECT_FALSE(On(result->effectPos));
    EXPECT_FALSE(On(result->goldLeft));
    EXPECT_FALSE(On(result->goldRight));
    if (prompt) {
        // The rate button opens the store page every rate prompt opens, and asks no more.
        auto rate = dynamic_cast<RateUI*>(UIManager::GetUIInstance("RateUI"));
        ASSERT_NE(rate, nullptr);
        rate->RateBtnOnlick();
        const auto* call = rig.android().Last("openIntent");
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(std::get<std::string>(call->args.at(0)), GameSettings::StorePageUrl());
        EXPECT_EQ(data.neverShowRateUI(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Results, OnlineResultSequence,
    ::testing::Values(SequenceRow{false, 3, 1, GameResultUI::kWin}, SequenceRow{false, 2, 2, GameResultUI::kDraw},
                      SequenceRow{false, 1, 4, GameResultUI::kLoss}, SequenceRow{true, 3, 1, GameResultUI::kWin},
                      SequenceRow{true, 2, 2, GameResultUI::kDraw}, SequenceRow{true, 1, 4, GameResultUI::kLoss}),
    [](const auto& testCase) {
        const SequenceRow& r = testCase.param;
        const char* code = r.code == GameResultUI::kWin ? "Win" : r.code == GameResultUI::kDraw ? "Draw" : "Loss";
        return std::string(r.friendMode ? "Friend" : "Quick") + code;
    });

// The save 0.2 s after the result; a second after it, a balance below the fee stops matching and leaves; the
// computer leaves 6 to 9 s after it.
TEST_F(OnlineResultTest, SaveLowCoinCheckAndTheComputersLeaveAtTheirTimes) {
    OpenBattle(false);
    if (HasFatalFailure()) return;
    NetWorkManager::Instance()->EventClearGameData();
    data.playerList = {Player("Cpu", 0), Player("Ann", 0)};
    data.playerList[0].isAI = true;
    quick->stopMatching = false;
    data.gamePlayer.coin = 0;
    int writes = 0;
    store->files().beforeRename = [&writes](const std::filesystem::path&) {
        ++writes;
        return true;
    };
    EndWith(false, 1, 4);
    if (HasFatalFailure()) return;
    GameResultUI* result = Result();
    // The record is saved 0.2 s after the result's refresh.
    const double r0 = rig.engine().time().unscaledTime;
    while (rig.engine().time().unscaledTime < r0 + 0.15) rig.Step();
    EXPECT_EQ(writes, 0);
    while (rig.engine().time().unscaledTime < r0 + 0.25) rig.Step();
    EXPECT_GE(writes, 1);
    store->files().beforeRename = nullptr;
    rig.RunFor(0.65);
    EXPECT_FALSE(quick->stopMatching);
    rig.RunFor(0.2);
    EXPECT_TRUE(quick->stopMatching);
    EXPECT_TRUE(On(result->rematchBtn));
    rig.RunFor(4.8);
    EXPECT_TRUE(On(result->rematchBtn)) << "the computer left before 6 s";
    rig.RunFor(3.2);
    EXPECT_FALSE(On(result->rematchBtn));
    EXPECT_TRUE(On(result->playerLeft));
}

// An opponent who walked out of the battle earned nothing from it: its badge gains nothing, and the rematch asked
// by a guest named as guests are ("Guest1234") shows that name.
TEST_F(OnlineResultTest, AnOpponentWhoLeftGainsNothing) {
    OpenBattle(false);
    if (HasFatalFailure()) return;
    // A few points short of the next level: a loser's gain would lift it.
    float exp = 0;
    while (Player("", exp).getLevel() == Player("", exp + 10).getLevel() && exp < 1000) exp += 1;
    data.playerList[0].exp = exp;
    NetWorkManager::Instance()->onResponse(NetWorkManager::ResponseType::OTHER_LEAVE, true);
    rig.RunFor(0.5);
    quick->OnAgainstBtnOnclick(PopupsType::OPPONENT_LEFT);
    ASSERT_TRUE(rig.RunUntil([&] { return Showing("GameResultUI"); }, 200));
    const std::string level =
        "Canvas/NormalRoot/GameResultUI/GameResultUI_AvatarPos1/AvatarItem/AvatarItem_LevelBg/"
        "AvatarItem_Level";
    const std::string before = rig.TextOf(level);
    rig.RunFor(6.0);
    EXPECT_EQ(data.playerList[0].exp, exp);
    EXPECT_EQ(rig.TextOf(level), before);
}

TEST_F(OnlineResultTest, TheRematchDialogNamesTheAsker) {
    struct Row {
        const char* name;
        const char* shown;
    };
    for (const Row& r : {Row{"Guest1234", "Guest1234"}, Row{"myguest", "Guest"}, Row{"Ann", "Ann"}}) {
        SCOPED_TRACE(r.name);
        OpenBattle(false);
        if (HasFatalFailure()) return;
        // Not the host: the opponent is entry 0.
        data.playerList[0].name = r.name;
        EndWith(false, 0, 0);
        if (HasFatalFailure()) return;
        RunToSlideEnd();
        NetWorkData::WordSearchEvent request;
        request.set_type(2);
        NetWorkManager::Instance()->onRematchEvent(request);
        rig.Steps(2);
        ASSERT_TRUE(Showing("PopupsUI"));
        EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/PopupsUI/PopupsUI_TwoView/PopupsUI_NameText"), r.shown);
        UIManager::Hide("PopupsUI", UIEffect::Nothing);
        UIManager::Hide("GameResultUI", UIEffect::Nothing);
        rig.Steps(2);
    }
}

}  // namespace
