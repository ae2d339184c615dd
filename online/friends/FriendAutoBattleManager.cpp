/*
 * Runs matches against a friend, from the friends screen through challenge, battle, rematch and
 * emoji. A challenge sent here comes back through OnFriendChallenge, is taken up by this side too,
 * and then waits for the friend's outcome and start message until OnMatchComplete opens the
 * battle. Timers are not cancelled: their callbacks compare a captured serial with the current
 * one, so changing or zeroing a serial ends a wait. GameData's matchType must be 2 for the button
 * and rematch handlers to act, and the dialogs share one PopupsUI whose answer bindings are
 * replaced each time.
 */
#include "online/friends/FriendAutoBattleManager.h"

#include "app/EngineSlot.h"
#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/TimeManager.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/battle/OnlineResultScreen.h"
#include "online/friends/FriendItem.h"
#include "online/friends/FriendListUI.h"
#include "online/friends/FriendSelectDifficultyUI.h"
#include "online/quick/QuickMatchRules.h"
#include "shop/BubbleUI.h"
#include "shop/EmojiListUI.h"

namespace {

struct FriendState {
    // True once the friend has left the room, which blocks any rematch; OnMatchComplete clears it
    // for the next match.
    bool friendLeave = false;
};

}  // namespace

bool& FriendAutoBattleManager::friendLeave() { return GameState<FriendState>().friendLeave; }
FriendAutoBattleManager* FriendAutoBattleManager::Instance() { return InstanceSlot<FriendAutoBattleManager>(); }

using engine::Log;
using Response = NetWorkManager::ResponseType;

namespace {

// These values travel in the message's type field, so both players' programs must agree on them.
constexpr int32_t kRematch = 2;
constexpr int32_t kRematchAgree = 3;
constexpr int32_t kRematchAgainst = 4;
// Emoji types follow the rematch types: picture 2 is sent as type 7, and a received 7 becomes
// picture 2 again.
constexpr int32_t kEmojiTypeOffset = 5;

bool Active(const char* screen) {
    BaseUI* ui = UIManager::GetUIInstance(screen);
    return ui && ui->isActive();
}

// A battle is running on screen (not yet handed over to its result).
bool BattleOnScreen(const BaseAutoNetWorkBattleManager& controller) {
    return controller.BattleOpen() && Active("AutoNetWorkBattleUI");
}

// False when there is no manager or the message was not sent. The callers here do not look at the
// result; a rematch request that gets lost ends with the timeout in OnRematchBtnOnclick.
bool Send(int32_t type) {
    NetWorkData::WordSearchEvent event;
    event.set_type(type);
    NetWorkManager* net = NetWorkManager::Instance();
    return net && net->SendNetMessage(std::move(event));
}

// The callback is taken by value so that it lives in the coroutine's own frame during the wait; a
// reference would dangle once the caller returned.
engine::Routine After(double seconds, std::function<void()> fn) {
    co_await engine::WaitSeconds{seconds};
    fn();
}

// The input-blocking overlay the home put up for the friends button.
void TakeDownOverlay() {
    if (BaseUI* loading = UIManager::GetUIInstance("LoadingUI"); loading && loading->isActive())
        UIManager::Hide("LoadingUI", UIEffect::Nothing);
}

}  // namespace

FriendAutoBattleManager::~FriendAutoBattleManager() {
    // Cleared only if the slot still holds this object, so that a newer instance that has taken it
    // over is not unregistered.
    if (InstanceSlot<FriendAutoBattleManager>() == this) InstanceSlot<FriendAutoBattleManager>() = nullptr;
}

bool FriendAutoBattleManager::FriendMode() { return GameData::Instance().matchType == 2; }

void FriendAutoBattleManager::OnCreated() {
    BaseAutoNetWorkBattleManager::OnCreated();
    InstanceSlot<FriendAutoBattleManager>() = this;
    // The subscriptions are made just once, here, so the network manager has to exist before this
    // component is created.
    if (NetWorkManager* net = NetWorkManager::Instance()) {
        Subscribe(net->onUpdateFriendList,
                  [this](const std::vector<pvpsdk::SocialFriend>& list) { OnGetFriendList(list); });
        Subscribe(net->onFriendListRefused, [this](int code) {
            // A refusal that comes when no request is pending, for instance after the timeout,
            // must not raise a second error message.
            if (FriendListPending()) NoFriendList("refused with code " + std::to_string(code));
        });
        Subscribe(net->onResponse, [this](Response type, bool ok) { OnFriendChallenge(type, ok); });
        Subscribe(net->onEmojiEvent, [this](int32_t type) { OnEmojiEvent(type); });
    }
}

void FriendAutoBattleManager::OnTick() {
    BaseAutoNetWorkBattleManager::OnTick();
    if (m_requestKept) OfferKeptRequest();
    // The age runs from the arrival of the request, not from the moment its dialog appeared. A
    // request held back for 4 s leaves its dialog 4 s less than kKeptRequest.
    if (m_offerShown && engine::Time::time() - m_requestKeptAt > kKeptRequest) {
        m_offerShown = false;
        auto dialog = UIManager::Get<PopupsUI>();
        if (dialog && dialog->isActive() && !dialog->closing() && dialog->popupsType == PopupsType::REMATCH_BATTLE) {
            Log::Info("FriendAutoBattleManager: the rematch request is too old to be answered; its dialog closes");
            // The answer bindings go first, so closing the dialog here is not taken for the
            // player's own refusal.
            m_dialog.clear();
            UIManager::Hide("PopupsUI", UIEffect::Nothing);
        }
    }
}

// Ends every stage of a rematch at once: this side's request, the friend's kept or offered one,
// and an agreement still waiting to open. Callers that need to know which stage it was must look
// before calling. Dialogs on screen and m_agreedBattle are left alone.
void FriendAutoBattleManager::EndRematchWaits() {
    m_rematchWaiting = false;
    m_requestKept = false;
    m_offerShown = false;
    m_agreed = false;
    CancelPendingRematch();
}

void FriendAutoBattleManager::ShowPlayerLeft() {
    Log::Info("FriendAutoBattleManager: The player has left!");
    if (auto bubble = UIManager::Show<BubbleUI>(UIEffect::Nothing))
        bubble->SetType(BubbleUIType::Default, "The player has left!");
}

void FriendAutoBattleManager::OnStarted() {
    BaseAutoNetWorkBattleManager::OnStarted();
    GameData::Instance().matchType = 2;
}

AutoNetWorkBattleInfo FriendAutoBattleManager::FriendBattleInfo(int difficulty) {
    // The quick match's boards, words, clock and rush, without any stakes.
    AutoNetWorkBattleInfo info = QuickMatchRules::BattleInfo(difficulty);
    info.winCup = info.lostCup = 0;
    info.winCoin = info.lostCoin = info.drawCoin = 0;
    info.winExp = info.lostExp = info.drawExp = 0;
    return info;
}

AutoNetWorkBattleInfo FriendAutoBattleManager::GetBattleInfoByDifficulty(NetWorkBattleDifficulty difficulty) {
    return FriendBattleInfo(static_cast<int>(difficulty));
}

// ---- Friends screen ----

void FriendAutoBattleManager::OpenFriendListUI() {
    NetWorkManager* net = NetWorkManager::Instance();
    if (!net || !net->EventDownloadFriendsInfo()) {
        NoFriendList("the request could not be sent");
        return;
    }
    wantsFriendList = true;
    // Numbers the request so that an old timer cannot fail a newer one. If the list is asked for
    // twice, the first timer holds 1, finds 2 and does nothing; an answer sets 0, which stops
    // both.
    const int request = m_listRequest = ++m_listCounter;
    if (auto host = TimeManager::Instance())
        engine::StartRoutine(
            host, After(kFriendListWaitSeconds, [request] {
                // The routine belongs to TimeManager and may outlast this object, so the manager
                // is looked up again instead of being captured.
                FriendAutoBattleManager* self = InstanceSlot<FriendAutoBattleManager>();
                if (!self || self->m_listRequest != request) return;
                self->NoFriendList("no answer in " + std::to_string(static_cast<int>(kFriendListWaitSeconds)) + " s");
            }));
}

// The common way out for a failed send, a refusal, a timeout and a screen that could not be made.
// It also removes the overlay, which would otherwise go on blocking input.
void FriendAutoBattleManager::NoFriendList(const std::string& why) {
    Log::Warning("FriendAutoBattleManager: no friend list: " + why);
    m_listRequest = 0;
    wantsFriendList = false;
    TakeDownOverlay();
    BubbleUI::Toast(BubbleUIType::Default, "Get FriendList Error!");
}

void FriendAutoBattleManager::OnGetFriendList(const std::vector<pvpsdk::SocialFriend>& friendList) {
    if (!wantsFriendList) {
        Log::Info("FriendAutoBattleManager: a friend list nobody asked for is not shown");
        return;
    }
    // The answer has come, so the timeout must no longer report an error.
    m_listRequest = 0;
    // A second answer leaves the open screen and its rows as they are.
    if (Active("FriendListUI")) {
        TakeDownOverlay();
        return;
    }
    auto screen = UIManager::Show<FriendListUI>(UIEffect::RightIn);
    if (!screen) {
        NoFriendList("the friends screen could not be made");
        return;
    }
    screen->ClearData();
    screen->SetData(friendList);
    GameData& data = GameData::Instance();
    NetWorkManager* net = NetWorkManager::Instance();
    for (const pvpsdk::SocialFriend& friendInfo : friendList) {
        if (net && !friendInfo.playerInfoAccessToken.empty()) net->GetPlayerInfo(friendInfo.playerInfoAccessToken);
        auto row = UIManager::CreateItem<FriendItem>(screen->friendContent.Get());
        // A record already held keeps its scores; the store's record replaces one not yet read in this run.
        data.AddFriendRecord(friendInfo.playerId, friendInfo.name);
        data.ReadFriendRecordFromNet();
        // The record above is added even when the row could not be made, so the friend's scores do
        // not depend on the screen.
        if (!row) continue;
        row->Refresh(friendInfo);
        row->onPlayerBtnOnlick.push_back([this](BaseItem* item) { OnPlayerBtnOnlick(item); });
    }
    screen->Layout();
}

void FriendAutoBattleManager::OnPlayerBtnOnlick(BaseItem* item) {
    auto picker = UIManager::Show<FriendSelectDifficultyUI>(UIEffect::RightIn);
    if (!picker) return;
    picker->SetData(item);
    // Assigned rather than appended, so opening the picker again replaces the handler of the
    // previous row.
    picker->onFriendPlayOnlick = [this](BaseItem* row) { OnFriendPlayOnlick_DifficultyUI(row); };
}

// ---- Challenges ----

void FriendAutoBattleManager::OnFriendPlayOnlick_DifficultyUI(BaseItem* item) {
    auto row = dynamic_cast<FriendItem*>(item);
    NetWorkManager* net = NetWorkManager::Instance();
    if (!row || !net || !net->SubmitChallengeToFriend(row->playerId)) {
        BubbleUI::Toast(BubbleUIType::Default, "Challenge failed Please try again!");
        return;
    }
    GameData::Instance().matchType = 2;
    // isInitiator lasts until the challenge comes back from the service, and tells
    // OnFriendChallenge that it is this side's own. isSponsor lasts until TakeSponsorDifficulty
    // has handed over the difficulty chosen here.
    isInitiator = true;
    isSponsor = true;
    // Left set from an earlier challenge, this flag would make OnFriendChallenge and
    // OnMatchComplete turn away the new match.
    m_withdrawn = false;
    m_withdrawOnReturn = false;
    PopupsUI* dialog = ShowDialog(PopupsType::WAITING_BATTLE, "");
    // The timeout and the dialog's Back both hold this number, so neither can withdraw a later
    // challenge. The counter is shared with AwaitStartMessage, which keeps the two kinds of wait
    // from using the same number.
    const int serial = ++m_waitCounter;
    m_waitingSerial = serial;
    // Closing the waiting dialog withdraws the challenge.
    if (dialog)
        m_dialog.push_back(dialog->onBackBtnOnclick.Subscribe([this, serial](PopupsType kind) {
            if (kind == PopupsType::WAITING_BATTLE && m_waitingSerial == serial) WithdrawChallenge();
        }));
    if (auto host = TimeManager::Instance())
        engine::StartRoutine(host, After(kChallengeWaitSeconds, [this, serial] {
                                 if (m_waitingSerial != serial) return;
                                 Log::Info("FriendAutoBattleManager: the friend did not answer the challenge");
                                 // Withdrawing ends the wait before the dialog changes, so the
                                 // Back handler of the waiting dialog has nothing left to do.
                                 WithdrawChallenge();
                                 ShowDialog(PopupsType::FRIEND_NORESPONSE, "");
                             }));
}

// Zero stands for no wait: the timer and the Back handler still hold the old serial and no longer
// match.
void FriendAutoBattleManager::EndWaitingForFriend() { m_waitingSerial = 0; }

// Works in two ways. With the key known, the challenge is cancelled at once; without it, the
// withdrawal is put off until the broadcast brings the key. In both cases m_withdrawn stays set,
// so a take-up that crosses the withdrawal opens no battle.
void FriendAutoBattleManager::WithdrawChallenge() {
    EndWaitingForFriend();
    isSponsor = false;
    m_withdrawn = true;
    NetWorkManager* net = NetWorkManager::Instance();
    if (net && isInitiator && !net->cacheChallenge) {
        // The challenge has not come back from the service yet, so its key is unknown: it is withdrawn when it
        // comes back.
        Log::Info("FriendAutoBattleManager: the challenge is withdrawn once it comes back");
        // isInitiator stays true on this path, because OnFriendChallenge looks at
        // m_withdrawOnReturn only in its branch for the initiator.
        m_withdrawOnReturn = true;
        return;
    }
    isInitiator = false;
    if (net) {
        // If the cancellation cannot be sent, the challenge is at least forgotten here, so that a
        // new one can be made or received.
        if (!net->CancelChallengeToFriend()) net->ClearChallenge();
        // Our own take-up put this side into the friend lobby; a match found there is not wanted any more.
        if (NetWorkManager::IsPlayerMatched()) net->LeaveGame();
    }
}

// Adds a record from the cached challenge, so it has to run while cacheChallenge is still set. A
// friend already in friendDic is left as is.
void FriendAutoBattleManager::EnsureChallengerRecord() {
    NetWorkManager* net = NetWorkManager::Instance();
    if (!net || !net->cacheChallenge) return;
    GameData& data = GameData::Instance();
    const uint64_t id = net->cacheChallenge->challengePlayerId;
    if (data.friendDic.Contains(id)) return;
    // The challenged side records the match even when its friends screen was never opened.
    data.AddFriendRecord(id, net->cacheChallenge->challengeName);
    data.ReadFriendRecordFromNet();
}

// Handles two of the network's responses. FRIENDS_CHALLENGE is either this side's own challenge
// coming back, which is taken up or withdrawn, or a friend's, which is shown or declined.
// FRIENDS_MATCH is the outcome: a success starts the wait for the start message and a failure
// shows a dialog.
void FriendAutoBattleManager::OnFriendChallenge(Response type, bool isSuccess) {
    NetWorkManager* net = NetWorkManager::Instance();
    if (type == Response::FRIENDS_CHALLENGE) {
        GameData::Instance().matchType = 2;
        if (isInitiator) {
            // Used up by the first broadcast; a repeat of it has to be recognised by the target's
            // id further down.
            isInitiator = false;
            if (m_withdrawOnReturn) {
                m_withdrawOnReturn = false;
                if (net && !net->CancelChallengeToFriend()) net->ClearChallenge();
                return;
            }
            if (net) net->AnswerChallengeToFriend(true);
            return;
        }
        // A challenge from a friend.
        if (net && net->targetPlayerID != 0 && net->cacheChallenge &&
            net->cacheChallenge->challengePlayerId == net->targetPlayerID && WaitingForFriend()) {
            // Our own challenge's broadcast once more, under its waiting dialog.
            return;
        }
        const std::string key = net && net->cacheChallenge ? net->cacheChallenge->key : "";
        auto dialog = UIManager::Get<PopupsUI>();
        if (dialog && dialog->isActive() && !dialog->closing()) {
            // The same challenge announced twice keeps its open dialog. A different key, or
            // another kind of dialog, leads to the refusal below.
            if (dialog->popupsType == PopupsType::CHALLENGE_BATTLE && key == m_shownChallengeKey) return;
            // The challenger is not left waiting behind a dialog this player cannot see past.
            Log::Info("FriendAutoBattleManager: a challenge while a dialog is up is declined");
            if (net) net->AnswerChallengeToFriend(false);
            return;
        }
        // The challenged side plays at the challenger's difficulty, so it must not offer its own.
        isSponsor = false;
        m_withdrawn = false;
        EnsureChallengerRecord();
        m_shownChallengeKey = key;
        const std::string name = net && net->cacheChallenge ? net->cacheChallenge->challengeName : "";
        BindAnswers(ShowDialog(PopupsType::CHALLENGE_BATTLE, name));
        return;
    }
    if (type != Response::FRIENDS_MATCH) return;
    if (m_withdrawn) {
        Log::Info("FriendAutoBattleManager: a take-up after the challenge was withdrawn opens nothing");
        if (isSuccess && net) net->LeaveGame();
        return;
    }
    // Read before EndWaitingForFriend, which clears the serial that tells whether this side was
    // waiting.
    const bool waited = WaitingForFriend();
    EndWaitingForFriend();
    if (!isSuccess) {
        isSponsor = false;
        m_startWaitSerial = 0;
        ShowDialog(PopupsType::FRIEND_DELINED, "");
        return;
    }
    AwaitStartMessage();
    if (waited) {
        auto dialog = UIManager::Get<PopupsUI>();
        if (dialog && dialog->isActive() && dialog->popupsType == PopupsType::WAITING_BATTLE)
            UIManager::Hide("PopupsUI", UIEffect::Nothing);
    }
}

// Limits the time between the agreed match and the friend's start message. OnMatchComplete ends
// the wait by zeroing m_startWaitSerial.
void FriendAutoBattleManager::AwaitStartMessage() {
    NetWorkManager* net = NetWorkManager::Instance();
    auto host = TimeManager::Instance();
    if (!net || !host) return;
    const int serial = ++m_waitCounter;
    m_startWaitSerial = serial;
    const uint64_t match = net->matchState().generation();
    engine::StartRoutine(host, After(kStartMessageWaitSeconds, [this, serial, match] {
                             NetWorkManager* now = NetWorkManager::Instance();
                             // The serial rules out a wait that has ended or been replaced; the
                             // generation rules out a match that has changed since, which must not
                             // be left because of an old timer.
                             if (m_startWaitSerial != serial || !now || now->matchState().generation() != match) return;
                             StartNeverCame("no start message from the friend in 10 s");
                         }));
}

// Shared by the timeout and by a friend who leaves before the battle opens. Besides showing the
// dialog it leaves the game, so that this side does not stay in the room.
void FriendAutoBattleManager::StartNeverCame(const std::string& why) {
    Log::Info("FriendAutoBattleManager: " + why + "; the friend match does not open");
    m_startWaitSerial = 0;
    isSponsor = false;
    if (NetWorkManager* net = NetWorkManager::Instance()) net->LeaveGame();
    ShowDialog(PopupsType::FRIEND_DELINED, "");
}

// Gives the difficulty once, and only on the side that made the challenge. With difficulty 3, the
// first call returns 3 and the next returns nothing; the challenged side gets nothing at all.
std::optional<int32_t> FriendAutoBattleManager::TakeSponsorDifficulty() {
    if (!isSponsor) return std::nullopt;
    isSponsor = false;
    return static_cast<int32_t>(nDifficulty());
}

void FriendAutoBattleManager::AdoptDifficulty(int32_t difficulty) {
    // Checked before the cast to the enum: 0 or 7 is logged and the difficulty stays as it was.
    if (difficulty < 1 || difficulty > 6) {
        Log::Warning("FriendAutoBattleManager: difficulty " + std::to_string(difficulty) + " ignored");
        return;
    }
    nDifficulty() = static_cast<NetWorkBattleDifficulty>(difficulty);
}

// Opens the first battle of a friend match. A match that is not flagged as a friend match, or
// whose challenge was withdrawn, opens nothing. Whatever a former match left in the rematch state
// is cleared first.
void FriendAutoBattleManager::OnMatchComplete() {
    if (!NetWorkManager::IsGameFacebook()) return;
    if (m_withdrawn) return;
    EndWaitingForFriend();
    m_startWaitSerial = 0;
    friendLeave() = false;
    EndRematchWaits();
    m_agreedBattle = 0;
    auto dialog = UIManager::Get<PopupsUI>();
    if (dialog && dialog->isActive() && dialog->popupsType == PopupsType::WAITING_BATTLE)
        UIManager::Hide("PopupsUI", UIEffect::Nothing);
    // The difficulty is read at this point, so one adopted later does not change this battle's
    // board.
    OpenNetWorkBattleModel(GetBattleInfoByDifficulty(nDifficulty()));
}

// ---- Dialogs ----

PopupsUI* FriendAutoBattleManager::ShowDialog(PopupsType kind, const std::string& text) {
    m_dialog.clear();
    auto dialog = UIManager::Show<PopupsUI>(UIEffect::RightIn);
    if (dialog) dialog->Refresh(kind, text);
    return dialog;
}

void FriendAutoBattleManager::BindAnswers(PopupsUI* dialog) {
    if (!dialog) return;
    // A battle's dialog answers only for the battle that opened it, and only while that battle runs.
    const int battle = battleId();
    auto ours = [this, battle](PopupsType k) { return !IsBattleDialog(k) || RunningBattleIs(battle); };
    m_dialog.push_back(dialog->onAgainstBtnOnclick.Subscribe([this, ours](PopupsType k) {
        if (ours(k)) OnAgainstBtnOnclick(k);
    }));
    m_dialog.push_back(dialog->onAgreeBtnOnlick.Subscribe([this, ours](PopupsType k) {
        if (ours(k)) OnAgreeBtnOnlick(k);
    }));
    // Back counts as a refusal, so a challenger or a friend asking for a rematch gets an answer
    // even when the dialog is simply closed.
    m_dialog.push_back(dialog->onBackBtnOnclick.Subscribe([this, ours](PopupsType k) {
        if (ours(k)) OnAgainstBtnOnclick(k);
    }));
}

void FriendAutoBattleManager::OnAgainstBtnOnclick(PopupsType messageType) {
    if (!FriendMode()) return;
    NetWorkManager* net = NetWorkManager::Instance();
    switch (messageType) {
        case PopupsType::CHALLENGE_BATTLE:
            // Forgotten once answered, so this key no longer counts as the challenge on display.
            m_shownChallengeKey.clear();
            if (net) net->AnswerChallengeToFriend(false);
            break;
        case PopupsType::REMATCH_BATTLE:
            m_offerShown = false;
            Send(kRematchAgainst);
            break;
        // Turning down LEAVE_BATTLE ends here: the battle just goes on.
        default:
            break;
    }
}

void FriendAutoBattleManager::OnAgreeBtnOnlick(PopupsType messageType) {
    if (!FriendMode()) return;
    NetWorkManager* net = NetWorkManager::Instance();
    switch (messageType) {
        case PopupsType::CHALLENGE_BATTLE:
            m_shownChallengeKey.clear();
            if (net) net->AnswerChallengeToFriend(true);
            break;
        case PopupsType::LEAVE_BATTLE:
            // After this side's end the battle is its result's; the result's Back goes home.
            if (BattleRunning()) GoHome();
            break;
        case PopupsType::REMATCH_BATTLE:
            m_offerShown = false;
            AgreeToRematch();
            break;
        default:
            break;
    }
}

void FriendAutoBattleManager::AgreeToRematch() {
    if (friendLeave()) return;
    // Set before OpenRematch, because OnRematchOpened uses it to mark the new battle as one opened
    // by this side's agreement.
    m_agreed = true;
    Send(kRematchAgree);
    OpenRematch();
}

// Leaves the match from any stage. The room is left last, after the battle has been abandoned and
// the rematch waits have ended, so nothing is still waiting for the friend by then.
void FriendAutoBattleManager::GoHome() {
    AbandonBattle();
    EndRematchWaits();
    UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
    UIManager::Hide("GameResultUI", UIEffect::Nothing);
    UIManager::Hide("FriendListUI", UIEffect::Nothing);
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
    if (NetWorkManager* net = NetWorkManager::Instance()) net->LeaveGame();
}

void FriendAutoBattleManager::OnBackBtnOnclick() {
    if (!FriendMode()) return;
    GoHome();
}

void FriendAutoBattleManager::OnBackBtnOnclick_BattleUI() {
    if (!FriendMode() || !BattleRunning()) return;
    BindAnswers(ShowDialog(PopupsType::LEAVE_BATTLE, ""));
}

// Reacts just to the friend leaving or losing the connection. What that means depends on the
// stage: before the start message the match never opens, afterwards it also rules out a rematch.
void FriendAutoBattleManager::OnResponse(Response type, bool isSuccessful) {
    if (!FriendMode()) return;
    if (type != Response::OTHER_LEAVE && type != Response::OTHER_LEAVE_LOSED_CONNECTION) return;
    if (WaitingForStart()) {
        // The challenger withdrew as this side took the challenge up, or went away before the battle opened.
        StartNeverCame("the friend left before the battle opened");
        return;
    }
    friendLeave() = true;
    EndRematchWaits();
    ShowDialog(type == Response::OTHER_LEAVE ? PopupsType::FRIEND_LEFT : PopupsType::FRIEND_LOST, "");
    // No rematch into an empty room.
    ShowResultType(static_cast<int>(GameResultShowType::Leave), "");
}

void FriendAutoBattleManager::ShowResultType(int type, const std::string& info) {
    if (auto result = UIManager::Get<OnlineResultScreen>())
        result->ShowUIByType(static_cast<GameResultShowType>(type), info);
}

// ---- Rematch ----

void FriendAutoBattleManager::OnRematchBtnOnclick() {
    if (!FriendMode()) return;
    if (friendLeave()) {
        ShowResultType(static_cast<int>(GameResultShowType::Leave), "");
        return;
    }
    // The friend asked first (its request came while the battle or its result's slide was up): this tap answers it.
    if (m_requestKept && engine::Time::time() - m_requestKeptAt <= kKeptRequest) {
        m_requestKept = false;
        AgreeToRematch();
        return;
    }
    Send(kRematch);
    // Marks this side as the asker. An agreement, a refusal or the friend's own request is then
    // read as the answer to it.
    m_rematchWaiting = true;
    ShowResultType(static_cast<int>(GameResultShowType::Waiting_Rematch), "");
    PopupsUI* dialog = ShowDialog(PopupsType::WAITING_BATTLE_OPPONENT, "");
    if (dialog) m_dialog.push_back(dialog->onBackBtnOnclick.Subscribe([this](PopupsType k) { PopupUIBackOnlick(k); }));
    // Tells this request's timer from those of earlier ones. If request 1 is refused and request 2
    // follows, the first timer finds 2 and leaves the new wait alone.
    const int request = ++m_rematchRequest;
    if (auto host = TimeManager::Instance())
        engine::StartRoutine(host, After(kAnswerWait, [this, request] {
                                 if (!m_rematchWaiting || request != m_rematchRequest) return;
                                 EndRematchWaits();
                                 // An agreement still on its way is undone on the friend's side by this answer.
                                 Send(kRematchAgainst);
                                 Log::Info("FriendAutoBattleManager: no answer to the rematch request in 10 s");
                                 ShowDialog(PopupsType::FRIEND_NORESPONSE, "");
                                 ShowResultType(static_cast<int>(GameResultShowType::Rematch_Only), " ");
                             }));
}

// Giving up the wait for an answer also leaves the game, so the result screen then shows its Leave
// state and not the one for another request.
void FriendAutoBattleManager::PopupUIBackOnlick(PopupsType type) {
    if (type == PopupsType::WAITING_BATTLE_OPPONENT) {
        EndRematchWaits();
        if (NetWorkManager* net = NetWorkManager::Instance()) net->LeaveGame();
    }
    ShowResultType(static_cast<int>(GameResultShowType::Leave), "");
}

void FriendAutoBattleManager::OpenRematch() {
    // Cleared first, so the timeout of this side's request can no longer send a refusal for a
    // rematch that is opening. An agreement on either side and two crossing requests all come
    // through here.
    m_rematchWaiting = false;
    UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
    auto dialog = UIManager::Get<PopupsUI>();
    if (dialog && dialog->isActive()) UIManager::Hide("PopupsUI", UIEffect::Nothing);
    // Every rematch opens on a fresh seed of the host's: the host sends it and opens at once, the guest opens
    // when it arrives.
    StartRematchBattle(GetBattleInfoByDifficulty(nDifficulty()));
}

void FriendAutoBattleManager::OnRematchOpened() {
    m_requestKept = false;
    m_offerShown = false;
    // Keeps the serial of a battle opened on this side's agreement, so that OnRematchAgarnstEvent
    // can still undo it if the friend had already given up. The asker's side stores 0 and never
    // takes that path.
    m_agreedBattle = m_agreed ? battleSerial() : 0;
    m_agreed = false;
    // The last result goes once the new battle is up, not when its slide ends: a leave heard meanwhile must not
    // be taken for that result's.
    if (Active("GameResultUI")) UIManager::Hide("GameResultUI", UIEffect::Nothing);
}

void FriendAutoBattleManager::OnRematchEvent(const NetWorkData::WordSearchEvent&) {
    if (!FriendMode() || friendLeave()) return;
    if (m_rematchWaiting) {
        // Both asked at once: that is an agreement, on the host's fresh seed.
        OpenRematch();
        return;
    }
    // Once this side has agreed, a repeated request needs no second dialog.
    if (m_agreed || RematchPending()) return;
    // Kept while this side's battle or a dialog is up, and offered once it can be answered.
    m_requestKept = true;
    // A repeated request renews the time, so the age is that of the latest one.
    m_requestKeptAt = engine::Time::time();
    OfferKeptRequest();
    if (m_requestKept) Log::Info("FriendAutoBattleManager: a rematch request is kept until it can be answered");
}

// Runs on arrival and then on every tick while a request is kept. It either drops the request as
// too old or pointless, leaves it for a later tick, or turns it into a dialog.
void FriendAutoBattleManager::OfferKeptRequest() {
    if (engine::Time::time() - m_requestKeptAt > kKeptRequest || friendLeave()) {
        m_requestKept = false;
        return;
    }
    if (BattleOnScreen(*this) || Active("AutoNetWorkBattleUI") || Active("PopupsUI")) return;
    m_requestKept = false;
    // From here on OnTick watches the dialog and closes it when the request gets too old.
    m_offerShown = true;
    NetWorkManager* net = NetWorkManager::Instance();
    const std::string name = net && net->cacheChallenge ? net->cacheChallenge->challengeName : "";
    BindAnswers(ShowDialog(PopupsType::REMATCH_BATTLE, name));
}

void FriendAutoBattleManager::OnRematchAgreeEvent(const NetWorkData::WordSearchEvent&) {
    // Taken also while the result still slides in over the battle: only a request of this side is answered.
    if (!FriendMode()) return;
    // An agreement that comes after the timeout has no effect here; the refusal sent by that
    // timeout undoes it on the friend's side.
    if (!m_rematchWaiting) {
        Log::Info("FriendAutoBattleManager: a rematch agreement nobody waits for is ignored");
        return;
    }
    OpenRematch();
}

// A refusal of this side's request, or the asker giving up after its wait: what this side agreed to is undone.
void FriendAutoBattleManager::OnRematchAgarnstEvent(const NetWorkData::WordSearchEvent&) {
    if (!FriendMode()) return;
    if (m_rematchWaiting) {
        // Ends the wait first, so the timer cannot add its own "no response" dialog to this
        // refusal.
        EndRematchWaits();
        PopupsUI* dialog = ShowDialog(PopupsType::FRIEND_DELINED, "");
        if (dialog) {
            m_dialog.push_back(dialog->onBackBtnOnclick.Subscribe([this](PopupsType k) { OnOKBtnOnlick(k); }));
            m_dialog.push_back(dialog->onOkBtnOnclick.Subscribe([this](PopupsType k) { OnOKBtnOnlick(k); }));
        }
        ShowResultType(static_cast<int>(GameResultShowType::Rematch_Only), " ");
        return;
    }
    // This side has agreed, but the new battle is not open yet, so there is just the wait to end.
    // The result offers a new request, since the friend is still in the room.
    if (RematchPending()) {
        Log::Info("FriendAutoBattleManager: the friend gave up before the agreement reached it; no rematch");
        EndRematchWaits();
        ShowPlayerLeft();
        ShowResultType(static_cast<int>(GameResultShowType::Rematch_Only), " ");
        return;
    }
    // The battle is undone only if it is the very one opened by this side's agreement, still
    // running, and the friend has not scored in it. A score shows that the friend is playing, and
    // a later battle has another serial.
    if (m_agreedBattle != 0 && m_agreedBattle == battleSerial() && BattleOpen() && !BattleEnded() &&
        enemyBattleScore == 0) {
        // The last result is gone already: the battle nobody else plays ends, and this side goes home.
        Log::Info("FriendAutoBattleManager: the friend gave up before the agreement reached it; the battle is undone");
        m_agreedBattle = 0;
        GoHome();
        ShowPlayerLeft();
        return;
    }
    auto dialog = UIManager::Get<PopupsUI>();
    const bool offered = dialog && dialog->isActive() && dialog->popupsType == PopupsType::REMATCH_BATTLE;
    // What remains is the friend taking back a request that was kept or offered. Whether its
    // dialog is up was read beforehand, and that dialog closes because there is nothing left to
    // answer.
    EndRematchWaits();
    if (offered) {
        m_dialog.clear();
        UIManager::Hide("PopupsUI", UIEffect::Nothing);
    }
}

// True for the asker as well as for the side that agreed, so a seed that arrives ahead of the
// agreement is still wanted.
bool FriendAutoBattleManager::WantsRematchSeed() const { return m_rematchWaiting || RematchPending(); }

// A rematch without its seed cannot open, so it is treated like the friend's departure: the waits
// end, the result shows Leave and the room is left.
void FriendAutoBattleManager::OnRematchSeedMissing() {
    if (!FriendMode()) return;
    EndRematchWaits();
    ShowPlayerLeft();
    ShowResultType(static_cast<int>(GameResultShowType::Leave), "");
    if (NetWorkManager* net = NetWorkManager::Instance()) net->LeaveGame();
}

// ---- Emoji ----

bool FriendAutoBattleManager::TopIsBattleOrPicker(const char* screen) const {
    const std::string top = UIManager::GetCurrentShowUI();
    // The picker is found by part of the name, the screen itself by its exact name. Any other
    // screen on top, such as a dialog, keeps the emoji from being drawn over it.
    return top.find("EmojiListUI") != std::string::npos || top == screen;
}

void FriendAutoBattleManager::OnEmojiBtnOnlick_BattleUI() {
    if (!FriendMode()) return;
    auto type = static_cast<EmojiType>(GameData::Instance().gamePlayer.emojiType);
    if (EmojiListUI* picker = ShowEmojiListByTypeAndPositon(type, EmojiListPosition::Bottom))
        Subscribe("picker", picker->onEmojiOnlick, [this](int index) { OnEmojiOnlick_BattleUI(index); });
    GameTools::UmenStatistics("EmojiBtn");
}

void FriendAutoBattleManager::OnEmojiBtnOnlick_ResultUI() {
    if (!FriendMode()) return;
    auto type = static_cast<EmojiType>(GameData::Instance().gamePlayer.emojiType);
    if (EmojiListUI* picker = ShowEmojiListByTypeAndPositon(type, EmojiListPosition::Centre))
        Subscribe("picker", picker->onEmojiOnlick, [this](int index) { OnEmojiOnlick_ResultUI(index); });
    GameTools::UmenStatistics("EmojiBtn");
}

void FriendAutoBattleManager::OnEmojiOnlick_BattleUI(int index) {
    if (!FriendMode()) return;
    if (TopIsBattleOrPicker("AutoNetWorkBattleUI")) ShowEmojiByIndexAndPosition(EmojiItemPosition::LeftUp, index);
    // Sent even when a dialog hides this side's own picture; only the local display depends on the
    // top screen.
    Send(index + kEmojiTypeOffset);
    GameTools::UmenStatistics("Emoji" + std::to_string(index));
}

void FriendAutoBattleManager::OnEmojiOnlick_ResultUI(int index) {
    if (!FriendMode()) return;
    if (TopIsBattleOrPicker("GameResultUI")) ShowEmojiByIndexAndPosition(EmojiItemPosition::LeftBottom, index);
    Send(index + kEmojiTypeOffset);
    GameTools::UmenStatistics("Emoji" + std::to_string(index));
}

void FriendAutoBattleManager::OnEmojiEvent(int32_t type) {
    if (!FriendMode()) return;
    // Reverses the offset added when sending. The friend's picture appears on the right, while
    // this player's own is drawn on the left.
    const int index = type - kEmojiTypeOffset;
    if (TopIsBattleOrPicker("AutoNetWorkBattleUI"))
        ShowEmojiByIndexAndPosition(EmojiItemPosition::RightUp, index);
    else if (UIManager::GetCurrentShowUI() == "GameResultUI")
        ShowEmojiByIndexAndPosition(EmojiItemPosition::RightBottom, index);
}
