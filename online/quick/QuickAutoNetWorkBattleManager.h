#pragma once

#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "online/battle/BaseAutoNetWorkBattleManager.h"
#include "online/battle/OnlineResultScreen.h"
#include "online/quick/QuickNeighbours.h"

// The controller of quick matches: a race against a stranger, or against the computer when nobody is matched
// in time, at one of six difficulties, for coins, cups and experience. It checks and takes the entry fee,
// matches through the bridge, shows the matching screen, opens the battle 4 s after the opponent is known and
// answers everything around a quick battle: leaving, the opponent leaving, rematches, a new opponent, emoji.
class QuickAutoNetWorkBattleManager : public BaseAutoNetWorkBattleManager, public QuickMatchController {
public:
    // How long a side waits for the other: the start message after the match, and a rematch answer.
    static constexpr double kAnswerWait = 10.0;
    // A rematch request that came while it could not be answered is kept this long.
    static constexpr double kKeptRequest = 8.0;

    static QuickAutoNetWorkBattleManager*& Instance();
    static bool& opponentLeave();
    static bool& stopAIMatching();
    engine::RoutineHandle startAICoroutine;
    engine::RoutineHandle selectAICoroutine;
    bool stopMatching = false;
    float startOneTime = 0;

    QuickAutoNetWorkBattleManager();
    ~QuickAutoNetWorkBattleManager() override;

    void OnCreated() override;
    void OnStarted() override;
    void OnTick() override;
    void DetermineWord(const std::string& word) override;
    AutoNetWorkBattleInfo GetBattleInfoByDifficulty(NetWorkBattleDifficulty difficulty) override;
    void OnMatchComplete() override;
    void OnBackBtnOnclick() override;
    void OnNewOpponentBtnOnclick() override;
    void OnRematchBtnOnclick() override;
    void OnRematchEvent(const NetWorkData::WordSearchEvent& message) override;
    void OnRematchAgreeEvent(const NetWorkData::WordSearchEvent& message) override;
    void OnRematchAgarnstEvent(const NetWorkData::WordSearchEvent& message) override;
    void OnResponse(NetWorkManager::ResponseType type, bool isSuccessful) override;
    void OnBackBtnOnclick_BattleUI() override;
    void OnEmojiBtnOnlick_BattleUI() override;
    void OnEmojiBtnOnlick_ResultUI() override;
    void OnAgainstBtnOnclick(PopupsType messageType) override;
    void OnAgreeBtnOnlick(PopupsType messageType) override;
    void StopAIDetermineWord() override;
    void StopAIMatching() override { stopAIMatching() = true; }
    bool WantsRematchSeed() const override;
    void OnRematchSeedMissing() override;

    void StartMatch(int dif) override;
    bool GotoCoinShop(int difficulty) override {
        return GotoCoinShop(static_cast<NetWorkBattleDifficulty>(difficulty));
    }
    bool GotoCoinShop(NetWorkBattleDifficulty difficulty);
    void OpenNetWorkBattleModelByQuick();
    // Every battle opened: the pace clock starts and the entry fee is taken and saved.
    void OnRematchOpened() override;
    // The computer stops with its battle.
    void OnBattleClosed() override;
    bool OpponentLeftRoom() const override { return m_roomLeftByOpponent; }
    void SubtractTheCup();
    void OnGetMoreBtnOnlick(PopupsType messageType);
    void OnCoinChange();
    // The coin action of a store opened for the entry fee: the home's and the result screen's balances.
    static void RedrawCoins();
    void PopupUIBackOnlick(PopupsType type);
    void OnBackBtnOnclick_QuickMatchUI();
    void OnEmojiOnlick_BattleUI(int index);
    void OnEmojiOnlick_ResultUI(int index);
    void OnEmojiEvent(int index);

    // The computer opponent.
    engine::Routine TurnOnAI();
    engine::Routine AutoDetermineWordByAI();
    void DetermineWordByAI(const std::string& word);
    engine::Routine SendEmojiByAI();
    void CalculateTheAverage();

    // Whether this side asked for a rematch and waits for the answer.
    bool WaitingForRematch() const { return m_waitingRematch; }

private:
    engine::Routine ShowNetWorkBattleUI(int match);
    engine::Routine DoStartMatch();
    engine::Routine AwaitStartMessage(int match);
    engine::Routine AwaitRematchAnswer(int request);
    void ShowDialog(PopupsType kind, const std::string& name = "");
    // Binds this controller's answers to the dialog showing now; a battle's dialog answers only for that battle
    // and only while it runs.
    void AddAnswerHandlers();
    void AnswerKeptRequest();
    void AgreeToRematch();
    bool OfferUp() const;
    void ShowPlayerLeft();
    // Every rematch wait of this side ends: its request, the opponent's kept or offered one, its agreement.
    void EndRematchWaits();
    bool BattleScreenUp() const;
    void ShowResultAfterLeave();
    void SetResultButtons(GameResultShowType type, const std::string& info);
    void OpenAgreedRematch();
    void StopSelectAI();
    // Every routine of the computer opponent: its word step and its pending emoji.
    void StopComputer();
    engine::Component* Host() const;

    // Counts StartMatch calls, so a step of an earlier match does nothing to a later one.
    int m_match = 0;
    bool m_matchKnown = false;
    bool m_waitingRematch = false;
    int m_rematchRequest = 0;
    // A rematch request that arrived while the battle screen or a dialog was up, and when (game time).
    bool m_requestKept = false;
    double m_requestKeptAt = 0;
    // The opponent's request is on screen (CHALLENGE_BATTLE); it closes kKeptRequest after it arrived.
    bool m_offerShown = false;
    // This side agreed to the opponent's request; then the battle that agreement opened, and its fee.
    bool m_agreed = false;
    int m_agreedBattle = 0;
    int32_t m_feeTaken = 0;
    // The opponent has left this room: no rematch any more.
    bool m_roomLeftByOpponent = false;
    std::vector<engine::RoutineHandle> m_aiEmoji;
};
