#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "online/battle/BaseAutoNetWorkBattleManager.h"
#include "online/friends/FriendNeighbours.h"
#include "online_sdk/state/Social.h"

class BaseItem;
class FriendItem;
class PopupsUI;

// The controller of friend matches ("FriendAutoBattleManager"): it opens the friends screen, challenges a friend
// at a chosen difficulty, answers challenges, opens the battle once both start messages are exchanged, and runs
// the dialogs around a friend match (leaving, the friend leaving, rematch, emoji). A friend match has no stakes.
// Every handler of a shared event first checks GameData.matchType == 2.
class FriendAutoBattleManager : public BaseAutoNetWorkBattleManager, public FriendBattleController {
public:
    // The challenger gives up waiting for the friend after this long.
    static constexpr double kChallengeWaitSeconds = 30;
    // Once a challenge is taken up, each side waits this long for the other's start message.
    static constexpr double kStartMessageWaitSeconds = 10;
    // The friend list asked for is given up after this long without an answer.
    static constexpr double kFriendListWaitSeconds = 10;
    // A rematch asker waits this long for the answer; a request that cannot be answered at once is kept (and an
    // offered one stays up) this long after it arrived, as in the quick mode.
    static constexpr double kAnswerWait = 10.0;
    static constexpr double kKeptRequest = 8.0;

    static FriendAutoBattleManager* Instance();
    // This player has just sent a challenge and has yet to answer its own challenge broadcast.
    bool isInitiator = false;
    // The friend left the room or lost the connection; cleared by the result screen when it hides.
    static bool& friendLeave();
    // The player asked for the friends screen and has not left it: only then does an arriving list open it.
    bool wantsFriendList = false;

    ~FriendAutoBattleManager() override;

    void OnCreated() override;
    void OnStarted() override;
    void OnTick() override;
    // Friend battles are the quick-match boards without coins, cups or experience.
    AutoNetWorkBattleInfo GetBattleInfoByDifficulty(NetWorkBattleDifficulty difficulty) override;
    static AutoNetWorkBattleInfo FriendBattleInfo(int difficulty);

    void OnMatchComplete() override;
    void OnBackBtnOnclick() override;
    void OnNewOpponentBtnOnclick() override {}
    void OnSettingBtnOnclick() override {}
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
    void OnOKBtnOnlick(PopupsType messageType) override {}

    void OnRematchOpened() override;
    bool OpponentLeftRoom() const override { return friendLeave(); }
    bool WantsRematchSeed() const override;
    void OnRematchSeedMissing() override;

    std::optional<int32_t> TakeSponsorDifficulty() override;
    void AdoptDifficulty(int32_t difficulty) override;

    void OpenFriendListUI() override;
    void OnGetFriendList(const std::vector<pvpsdk::SocialFriend>& friendList);
    void OnFriendChallenge(NetWorkManager::ResponseType type, bool isSuccess);
    void OnPlayerBtnOnlick(BaseItem* item);
    void OnFriendPlayOnlick_DifficultyUI(BaseItem* item);
    void PopupUIBackOnlick(PopupsType type);
    void OnEmojiOnlick_BattleUI(int index);
    void OnEmojiOnlick_ResultUI(int index);
    void OnEmojiEvent(int32_t type);
    // The friends screen was left: a list that arrives later opens nothing.
    void FriendListLeft() { wantsFriendList = false; }
    // No list comes (not sent, refused, no answer in time): the loading overlay goes, the player is told.
    void NoFriendList(const std::string& why);
    // A list was asked for and neither it nor a refusal has come yet.
    bool FriendListPending() const { return m_listRequest != 0; }

    // This player waits for the friend to take up its challenge.
    bool WaitingForFriend() const { return m_waitingSerial != 0; }
    // This player asked for a rematch and waits for the friend's answer.
    bool WaitingForRematch() const { return m_rematchWaiting; }
    // The challenge was taken up and the friend's start message has yet to come.
    bool WaitingForStart() const { return m_startWaitSerial != 0; }

private:
    static bool FriendMode();
    PopupsUI* ShowDialog(PopupsType kind, const std::string& text);
    void BindAnswers(PopupsUI* dialog);
    void GoHome();
    void EndWaitingForFriend();
    void WithdrawChallenge();
    void AwaitStartMessage();
    // The friend match of a taken-up challenge does not come about: its room is left and the player told.
    void StartNeverCame(const std::string& why);
    void OpenRematch();
    void AgreeToRematch();
    void OfferKeptRequest();
    void ShowPlayerLeft();
    void EndRematchWaits();
    void ShowResultType(int type, const std::string& info);
    bool TopIsBattleOrPicker(const char* screen) const;
    void EnsureChallengerRecord();

    // Non-zero while the challenger's waiting dialog stands; each wait has its own number.
    int m_waitingSerial = 0;
    // Non-zero while a friend list is asked for and not yet answered; each request has its own number.
    int m_listRequest = 0;
    int m_listCounter = 0;
    int m_waitCounter = 0;
    // This side withdrew (or gave up) its challenge: a take-up that still arrives opens nothing.
    bool m_withdrawn = false;
    // Withdrawn before it came back from the service: withdrawn as soon as it does.
    bool m_withdrawOnReturn = false;
    // Non-zero while a taken-up challenge waits for the friend's start message; each wait has its own number.
    int m_startWaitSerial = 0;
    bool m_rematchWaiting = false;
    int m_rematchRequest = 0;
    // The friend's request: kept (not yet shown) or offered, and when it arrived (game time).
    bool m_requestKept = false;
    bool m_offerShown = false;
    double m_requestKeptAt = 0;
    // This side agreed to the friend's request; then the battle that agreement opened.
    bool m_agreed = false;
    int m_agreedBattle = 0;
    // The key of the challenge whose dialog is showing.
    std::string m_shownChallengeKey;
    std::vector<engine::Subscription> m_dialog;
};
