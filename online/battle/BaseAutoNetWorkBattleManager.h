#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/PopupsType.h"
#include "board/BaseBattleManager.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "online/battle/AutoNetWorkBattleInfo.h"
#include "online/bridge/NetWorkBattlePeer.h"
#include "online/bridge/NetWorkManager.h"
#include "shop/EmojiTypes.h"

class AutoNetWorkBattleUI;
class EmojiListUI;
class WordItem;

// The common controller of every two-player battle, quick or friend: it opens a battle on "AutoNetWorkBattleUI"
// with a board built from the shared stream, judges and sends the local player's claims, applies the
// opponent's, runs the rush and ends the battle on this client. The quick and friend controllers derive from it
// and override the empty operations; both live side by side and both hear every event, so each override first
// checks GameData.matchType (1 quick, 2 friend).
class BaseAutoNetWorkBattleManager : public BaseBattleManager, public NetWorkBattlePeer {
public:
    int amountOfWords = 9;
    int myBattleScore = 0;
    int enemyBattleScore = 0;
    // Names of the first and last cell of the local selection, in the order dragged.
    std::string startGridName, endGridName;
    engine::ObjectRef wordBgImageNet;
    // Every word of the battle, and those nobody has found, in the screen's drawn order (the rush reads it).
    engine::OrderedMap<std::string, engine::ObjectRef> battleWordDic;
    engine::OrderedMap<std::string, engine::ObjectRef> leftoverWordDic;
    // The cells each word filled, in letter order (cells shared with a word placed earlier are not listed).
    engine::OrderedMap<std::string, std::vector<engine::ObjectRef>> battleWordGridsDic;
    AutoNetWorkBattleInfo battleInfo;
    static NetWorkBattleDifficulty& nDifficulty();
    bool isSponsor = false;
    // While set (the rush banner), the local player's and the computer's claims are ignored.
    bool hungDetermine = false;

    BaseAutoNetWorkBattleManager() { currentBattleUIName = "AutoNetWorkBattleUI"; }

    void OnCreated() override;
    void InitGridDic(const std::string& name) override;
    void AddEffectForWord(const std::vector<engine::SceneObject*>& wordGrids) override;
    void DetermineWord(const std::string& word) override;
    void OnBattleUIHide() override;
    void ClearData() override;
    void DetermineWordByNet(const std::string& word, const std::string& startName, const std::string& endName) override;
    // An opponent's claim; `seenClaims` is how many of this side's claims it had received when it sent it.
    void DetermineClaimByNet(const std::string& word, const std::string& startName, const std::string& endName,
                             int32_t seenClaims) override;
    virtual void DetermineWordByAnyway();
    virtual AutoNetWorkBattleInfo GetBattleInfoByDifficulty(NetWorkBattleDifficulty difficulty) { return {}; }
    // Shows one bubble per side: a new emoji of a side replaces the bubble that side still shows.
    virtual void ShowEmojiByIndexAndPosition(EmojiItemPosition position, int index);
    // The bubble a side shows now (null when none): side 0 is this player's (left), 1 the opponent's (right).
    engine::SceneObject* BubbleOfSide(int side) const { return m_bubbles[side == 0 ? 0 : 1].Get(); }
    virtual EmojiListUI* ShowEmojiListByTypeAndPositon(EmojiType type, EmojiListPosition position);
    virtual void OnMatchComplete() {}
    virtual void OnBackBtnOnclick() {}
    virtual void OnNewOpponentBtnOnclick() {}
    virtual void OnSettingBtnOnclick() {}
    virtual void OnRematchBtnOnclick() {}
    virtual void OnRematchEvent(const NetWorkData::WordSearchEvent& message) {}
    virtual void OnRematchAgreeEvent(const NetWorkData::WordSearchEvent& message) {}
    virtual void OnRematchAgarnstEvent(const NetWorkData::WordSearchEvent& message) {}
    virtual void OnResponse(NetWorkManager::ResponseType type, bool isSuccessful) {}
    virtual void OnBackBtnOnclick_BattleUI() {}
    virtual void OnEmojiBtnOnlick_BattleUI() {}
    virtual void OnEmojiBtnOnlick_ResultUI() {}
    virtual void OnAgainstBtnOnclick(PopupsType messageType) {}
    virtual void OnAgreeBtnOnlick(PopupsType messageType) {}
    virtual void OnOKBtnOnlick(PopupsType messageType) {}
    // The quick controller stops its computer opponent here when the clock reaches 0.
    virtual void StopAIDetermineWord() {}

    void OpenNetWorkBattleModel(const AutoNetWorkBattleInfo& info);
    void AddEffectForWordByNet(const std::string& startName, const std::string& endName);
    void ShowDoubleScoreEffect(int player, engine::SceneObject* targetImage, int score);
    void JudgmentIsOver();
    // Ends the battle on this client, once per battle; claims still count until the result opens.
    void EndGame();
    void UmEmojiStatistics(int index);
    // Once a rematch is agreed, by either side or both at once: the host draws a fresh seed, sends it and opens
    // the battle at once; the guest opens it when the host's seed arrives. Both boards come from that seed, so
    // they are equal whatever rushes came before.
    void StartRematchBattle(const AutoNetWorkBattleInfo& info);
    // This guest agreed to a rematch and waits for the host's seed (at most kRematchSeedWait).
    bool RematchPending() const { return m_pendingRematch.has_value(); }
    static constexpr double kRematchSeedWait = 10.0;
    // The host's start message of a rematch: its seed is taken only while this side asked or agreed (and no
    // battle runs); it opens the agreed battle, or is kept until the agreement comes.
    void TakeRematchSeed(int32_t seed);
    // The rematch wait ended (given up, declined, the opponent left): nothing waits for a seed any more.
    void CancelPendingRematch();
    // Runs right after a rematch battle opened (at once on the host, when the seed arrived on the guest).
    virtual void OnRematchOpened() {}
    // Runs when a battle stops on this client: its end, or leaving it.
    virtual void OnBattleClosed() {}
    // The opponent has left the room: the result offers no rematch.
    virtual bool OpponentLeftRoom() const { return false; }
    // Whether this side asked for a rematch or agreed to one and so takes the host's seed.
    virtual bool WantsRematchSeed() const { return m_pendingRematch.has_value(); }
    // This guest agreed and the host's seed did not come in time.
    virtual void OnRematchSeedMissing() {}
    // Leaving a running battle: its result routine and its time-up banner are cancelled.
    void AbandonBattle();

    // Whether a battle was opened and has not yet handed over to its result (or been left).
    bool BattleOpen() const { return m_battleOpen; }
    bool BattleEnded() const { return m_ended; }
    // A battle is open and has not ended on this client: its own dialogs may still act.
    bool BattleRunning() const { return m_battleOpen && !m_ended; }
    // Counts the battles this controller opened.
    int battleSerial() const { return m_battleSerial; }
    // Names the battle opened last, unique across both controllers of the run; leaving it does not change it, so
    // its result is settled once whatever way it is reached.
    int battleId() const { return m_battleId; }
    // Whether `battle` is the one running now.
    bool RunningBattleIs(int battle) const { return BattleRunning() && battle == m_battleId; }
    // The kinds of dialog that belong to a running battle: leaving, and the opponent having left.
    static bool IsBattleDialog(PopupsType kind);

    // A word both players claimed before either claim arrived goes to the host. The guest gives its own up for
    // a host claim that says the host had not yet received it, when it comes within this many seconds of the
    // guest's claim; the guest's result waits as long after its last claim.
    static constexpr double kTieWindow = 2.0;
    // The opponent's claims that may have arrived by t seconds after the battle opened: 1 + t / this. More is
    // faster than anyone plays, and ends the battle as if the opponent had left.
    static constexpr double kClaimInterval = 0.3;
    bool OpponentOverRate() const { return m_opponentOverRate; }

    static WordItem* WordItemOf(const engine::ObjectRef& ref);
    AutoNetWorkBattleUI* Screen() const;

private:
    engine::ObjectRef m_bubbles[2];
    engine::Routine ShowGameResultUI(int battle);
    engine::Routine AwaitRematchSeed(int wait);
    void CreditClaim(const std::string& word, bool own);
    // The battle's own dialogs go with it; the ones that came after it (a rematch request, a notice) stay.
    static void CloseBattleDialogs();
    // A correct selection dropped without a sound or effect: the top word bar and the letter bubble go.
    void DropSelectionSilently();
    void DrawOpponentCapsule(const std::string& startName, const std::string& endName);
    // Whether the opponent's claim of `word`, which this side already credited to its own player, was a tie
    // that the host wins on this guest.
    bool LosesTie(const std::string& word) const;

    // This battle's claims: each word this side claimed with its number among this side's claims and when it
    // went out; how many this side made and how many of those went to a room; how many of the opponent's
    // arrived; and the most of this side's the opponent has said it had received.
    struct SentClaim {
        int number = 0;
        double at = 0;
    };
    std::map<std::string, SentClaim> m_sentClaims;
    int m_claimsSent = 0;
    int m_claimsToRoom = 0;
    int m_claimsReceived = 0;
    int m_claimsSeenByOpponent = 0;
    double m_openedAt = 0;
    double m_lastClaimSentAt = 0;
    bool m_opponentOverRate = false;

    std::optional<AutoNetWorkBattleInfo> m_pendingRematch;
    // The host's seed that came while this side's request was still unanswered.
    std::optional<int32_t> m_rematchSeed;
    int m_seedWait = 0;
    bool m_battleOpen = false;
    bool m_ended = false;
    int m_battleSerial = 0;
    int m_battleId = 0;
};
