// The dialogs of a battle across the battle's end, in both online modes: whatever moment a player answers a
// leave or opponent-left dialog while the result slides in, the battle is settled once, a settled battle pays
// no leave penalty, no dialog of the battle stays up, and a rematch request that comes meanwhile is offered.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/data/GameData.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/friends/FriendAutoBattleManager.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "online/quick/QuickMatchRules.h"
#include "online/result/GameResultUI.h"
#include "tests/online/OnlineControllers.h"

namespace {

using Response = NetWorkManager::ResponseType;

bool Running(const BaseAutoNetWorkBattleManager& c) { return c.BattleOpen() && !c.BattleEnded(); }

bool OfTheBattle(PopupsType kind) {
    switch (kind) {
        case PopupsType::LEAVE_BATTLE:
        case PopupsType::OPPONENT_LEFT:
        case PopupsType::OPPONENT_LOST:
        case PopupsType::FRIEND_LEFT:
        case PopupsType::FRIEND_LOST:
            return true;
        default:
            return false;
    }
}

GamePlayer Player(const std::string& name) {
    GamePlayer p;
    p.name = name;
    return p;
}

// Both online controllers on the booted game; a battle against a person (the bridge's notices are raised as the
// bridge raises them).
class OnlineDialogsFixture : public OnlineControllersFixture {
protected:
    NetWorkManager& net() { return *NetWorkManager::Instance(); }
    BaseAutoNetWorkBattleManager& Controller(bool friendMode) {
        return friendMode ? static_cast<BaseAutoNetWorkBattleManager&>(*friendly) : *quick;
    }
    PopupsUI* Dialog() { return dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI")); }
    bool DialogUp(PopupsType kind) {
        PopupsUI* d = Dialog();
        return d && d->isActive() && !d->closing() && d->popupsType == kind;
    }
    GameResultUI* Result() { return dynamic_cast<GameResultUI*>(UIManager::GetUIInstance("GameResultUI")); }
    bool Sliding(BaseUI* ui) { return ui && static_cast<bool>(ui->showEffect); }
    // Emoji bubbles on screen.
    static int Bubbles() {
        int n = 0;
        if (engine::SceneObject* popUp = UIManager::LayerRoot(UIType::PopUp))
            for (const auto& child : popUp->children())
                if (child->name().find("BubbleEmojiItem") != std::string::npos && !child->IsDestroyed()) ++n;
        return n;
    }

    void OpenBattle(bool friendMode) {
        ASSERT_NE(quick, nullptr);
        ASSERT_NE(friendly, nullptr);
        data.matchType = friendMode ? 2 : 1;
        data.playerList = {Player("Ann"), Player("Bob")};
        data.gamePlayer.coin = 500;
        data.gamePlayer.cupCount = 100;
        BaseAutoNetWorkBattleManager::nDifficulty() = NetWorkBattleDifficulty::Student;
        if (friendMode)
            friendly->OpenNetWorkBattleModel(friendly->GetBattleInfoByDifficulty(NetWorkBattleDifficulty::Student));
        else
            quick->OpenNetWorkBattleModelByQuick();
        rig.RunFor(1.0);
        ASSERT_TRUE(Running(Controller(friendMode)));
    }
    static NetWorkData::WordSearchEvent Message(int32_t type) {
        NetWorkData::WordSearchEvent e;
        e.set_type(type);
        return e;
    }
};

// The battle's dialogs and the button that answers them.
enum class Answer { LeaveAgree, LeaveAgainst, LeftQuit, LeftContinue, LostQuit, LostContinue };

const char* NameOf(Answer a) {
    switch (a) {
        case Answer::LeaveAgree:
            return "LeaveAgree";
        case Answer::LeaveAgainst:
            return "LeaveAgainst";
        case Answer::LeftQuit:
            return "LeftQuit";
        case Answer::LeftContinue:
            return "LeftContinue";
        case Answer::LostQuit:
            return "LostQuit";
        case Answer::LostContinue:
            return "LostContinue";
    }
    return "";
}

bool OpponentGone(Answer a) { return a != Answer::LeaveAgree && a != Answer::LeaveAgainst; }

// (friend mode, dialog and answer, frames into the result's slide; -1: after the slide).
class BattleDialogAcrossTheEnd : public OnlineDialogsFixture,
                                 public ::testing::WithParamInterface<std::tuple<bool, Answer, int>> {};

TEST_P(BattleDialogAcrossTheEnd, SettlesOnceAndLeavesNoStaleDialog) {
    const auto [friendMode, answer, frames] = GetParam();
    OpenBattle(friendMode);
    if (HasFatalFailure()) return;
    BaseAutoNetWorkBattleManager& controller = Controller(friendMode);
    const int games = data.gamePlayer.totalNumber;
    const int wins = data.gamePlayer.winCount;
    const int coins = data.gamePlayer.coin;

    // The dialog comes up during the battle.
    PopupsType kind = PopupsType::LEAVE_BATTLE;
    if (answer == Answer::LeaveAgree || answer == Answer::LeaveAgainst) {
        AutoNetWorkBattleUI::onBackBtnOnclick_BattleUI().Raise();
    } else {
        const bool lost = answer == Answer::LostQuit || answer == Answer::LostContinue;
        net().onResponse(lost ? Response::OTHER_LEAVE_LOSED_CONNECTION : Response::OTHER_LEAVE, true);
        kind = friendMode ? (lost ? PopupsType::FRIEND_LOST : PopupsType::FRIEND_LEFT)
                          : (lost ? PopupsType::OPPONENT_LOST : PopupsType::OPPONENT_LEFT);
    }
    rig.RunFor(0.5);
    ASSERT_TRUE(DialogUp(kind));

    // The clock runs out under it; the result slides in a second later.
    controller.EndGame();
    ASSERT_TRUE(rig.RunUntil([&] { return Showing("GameResultUI"); }, 200));
    ASSERT_TRUE(Sliding(Result()));
    if (frames >= 0)
        rig.Steps(frames);
    else
        ASSERT_TRUE(rig.RunUntil([&] { return !Sliding(Result()); }, 200));
    EXPECT_FALSE(DialogUp(kind)) << "the battle's dialog outlived the battle";

    // The opponent, still in the room, asks for a rematch now; and the player answers the dialog now, as a press on
    // a dialog still up would.
    if (!OpponentGone(answer)) net().onRematchEvent(Message(2));
    if (PopupsUI* dialog = Dialog(); dialog && dialog->isActive() && dialog->popupsType == kind) {
        if (PopupsUI::InfoOf(kind).layout == PopupsUI::Layout::One)
            dialog->OKBtnOnlick();
        else if (answer == Answer::LeaveAgree || answer == Answer::LeftContinue || answer == Answer::LostContinue)
            dialog->AgreeBtnOnlick();
        else
            dialog->AgainstBtnOnclick();
    }
    rig.RunFor(6.0);

    // One settlement: one game, and in the quick mode the stakes of one result (a forfeit win once the opponent
    // left during the battle, else a 0 - 0 draw); no leave penalty.
    EXPECT_TRUE(Showing("GameResultUI"));
    EXPECT_EQ(data.gamePlayer.totalNumber, games + 1);
    const bool forfeit = !friendMode && OpponentGone(answer);
    EXPECT_EQ(data.gamePlayer.winCount, wins + (forfeit ? 1 : 0));
    if (!friendMode) {
        const AutoNetWorkBattleInfo info = QuickMatchRules::BattleInfo(1);
        EXPECT_EQ(data.gamePlayer.cupCount, 100 + (forfeit ? info.winCup : 0));
        EXPECT_EQ(data.gamePlayer.coin, coins + (forfeit ? info.winCoin : info.drawCoin));
    } else {
        EXPECT_EQ(data.gamePlayer.cupCount, 100);
    }
    PopupsUI* dialog = Dialog();
    const bool battleDialogUp = dialog && dialog->isActive() && OfTheBattle(dialog->popupsType);
    EXPECT_FALSE(battleDialogUp) << "a battle's dialog is up over the result";
    GameResultUI* result = Result();
    ASSERT_NE(result, nullptr);
    if (OpponentGone(answer)) {
        // Nobody to play again: the result says so and offers no rematch.
        EXPECT_FALSE(result->rematchBtn.Get()->activeSelf());
        EXPECT_FALSE(result->rematchBtnFriend.Get()->activeSelf());
        EXPECT_TRUE(result->playerLeft.Get()->activeSelf());
    } else {
        // The request that came during the slide is offered.
        EXPECT_TRUE(DialogUp(friendMode ? PopupsType::REMATCH_BATTLE : PopupsType::CHALLENGE_BATTLE));
    }
}

std::string RowName(const ::testing::TestParamInfo<std::tuple<bool, Answer, int>>& info) {
    const auto [friendMode, answer, frames] = info.param;
    return std::string(friendMode ? "Friend" : "Quick") + NameOf(answer) +
           (frames < 0 ? std::string("AfterTheSlide") : "Frame" + std::to_string(frames));
}

INSTANTIATE_TEST_SUITE_P(Rows, BattleDialogAcrossTheEnd,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Answer::LeaveAgree, Answer::LeaveAgainst,
                                                              Answer::LeftQuit, Answer::LeftContinue, Answer::LostQuit,
                                                              Answer::LostContinue),
                                            ::testing::Values(0, 3, 6, -1)),
                         RowName);

// The opponent leaves after this side's end and before its result: the result shows it and offers no rematch.
class LeaveBeforeTheResult : public OnlineDialogsFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(LeaveBeforeTheResult, ShowsOnTheResult) {
    const bool friendMode = GetParam();
    OpenBattle(friendMode);
    if (HasFatalFailure()) return;
    Controller(friendMode).EndGame();
    rig.RunFor(0.5);
    net().onResponse(Response::OTHER_LEAVE, true);
    ASSERT_TRUE(rig.RunUntil([&] { return Showing("GameResultUI"); }, 200));
    rig.Steps(1);
    GameResultUI* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->rematchBtn.Get()->activeSelf());
    EXPECT_FALSE(result->rematchBtnFriend.Get()->activeSelf());
    EXPECT_TRUE(result->playerLeft.Get()->activeSelf());
    // Not a forfeit: the battle had ended here before the opponent left (0 - 0, a draw).
    EXPECT_EQ(result->result, GameResultUI::kDraw);
}

INSTANTIATE_TEST_SUITE_P(Modes, LeaveBeforeTheResult, ::testing::Bool(),
                         [](const auto& testCase) { return std::string(testCase.param ? "Friend" : "Quick"); });

TEST_F(OnlineDialogsFixture, TheLeavePenaltyIsOnTheListWhenItShows) {
    OpenBattle(false);
    if (HasFatalFailure()) return;
    AutoNetWorkBattleUI::onBackBtnOnclick_BattleUI().Raise();
    rig.RunFor(0.5);
    ASSERT_TRUE(DialogUp(PopupsType::LEAVE_BATTLE));
    Dialog()->AgreeBtnOnlick();
    rig.Steps(2);
    ASSERT_TRUE(Showing("MatchListUI"));
    EXPECT_EQ(data.gamePlayer.cupCount, 100 - QuickMatchRules::BattleInfo(1).winCup);
    EXPECT_EQ(rig.TextOf("Canvas/NormalRoot/MatchListUI/MatchListUI_CupPos/CoinText"),
              std::to_string(data.gamePlayer.cupCount));
}

// The computer opponent's routines end with their battle, whichever way it ends: none of them runs on into the
// next battle (a friend's, whose emoji it would draw).
enum class Ending { AllFoundThenBack, LeaveDialog, ClockOut };

class ComputerEndsWithItsBattle : public OnlineDialogsFixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(ComputerEndsWithItsBattle, NoStepOutlivesIt) {
    data.gamePlayer.coin = 500;
    quick->StartMatch(1);
    ASSERT_TRUE(rig.RunUntil([&] { return Running(*quick); }, 1200, 0.1f));
    ASSERT_TRUE(quick->selectAICoroutine);
    engine::RoutineScheduler& routines = rig.engine().routines();
    switch (GetParam()) {
        case Ending::AllFoundThenBack:
            // The player finds every word (the rush banner holds claims for 3 s on the way).
            for (int i = 0; i < 40 && Running(*quick) && !quick->firstLetterDic.Empty(); ++i) {
                quick->DetermineWord(quick->firstLetterDic.begin()->first);
                rig.RunFor(0.5);
            }
            ASSERT_FALSE(Running(*quick));
            ASSERT_TRUE(rig.RunUntil([&] { return Showing("GameResultUI") && !Sliding(Result()); }, 400));
            Result()->BackBtnOnclick();
            break;
        case Ending::LeaveDialog:
            AutoNetWorkBattleUI::onBackBtnOnclick_BattleUI().Raise();
            rig.RunFor(0.5);
            ASSERT_TRUE(DialogUp(PopupsType::LEAVE_BATTLE));
            Dialog()->AgreeBtnOnlick();
            break;
        case Ending::ClockOut:
            quick->EndGame();
            break;
    }
    rig.Steps(2);
    EXPECT_FALSE(routines.IsRunning(quick->selectAICoroutine));
    // A friend battle afterwards: nothing of the computer shows up in it.
    data.matchType = 2;
    friendly->OpenNetWorkBattleModel(friendly->GetBattleInfoByDifficulty(NetWorkBattleDifficulty::Student));
    const int bubblesBefore = Bubbles();
    rig.RunFor(40.0, 0.1f);
    EXPECT_FALSE(routines.IsRunning(quick->selectAICoroutine));
    EXPECT_EQ(Bubbles(), bubblesBefore);
}

INSTANTIATE_TEST_SUITE_P(Endings, ComputerEndsWithItsBattle,
                         ::testing::Values(Ending::AllFoundThenBack, Ending::LeaveDialog, Ending::ClockOut),
                         [](const auto& testCase) {
                             switch (testCase.param) {
                                 case Ending::AllFoundThenBack:
                                     return std::string("AllFoundThenBack");
                                 case Ending::LeaveDialog:
                                     return std::string("LeaveDialog");
                                 case Ending::ClockOut:
                                     return std::string("ClockOut");
                             }
                             return std::string();
                         });

}  // namespace
