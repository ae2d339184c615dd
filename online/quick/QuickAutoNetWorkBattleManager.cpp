/*
 * Runs a quick match from the search for an opponent through the battle to a rematch, with a
 * computer player taking the seat when no human is found in time. StartMatch sends the search
 * request and starts the computer's timer together; OnMatchComplete then opens the battle after a
 * short wait, and the entry fee is taken at that opening. Each search raises m_match, and the
 * routines that carry an older number end without acting. A rematch is settled by short typed
 * messages, while m_waitingRematch, m_requestKept, m_offerShown and m_agreed record how far the
 * question has come on this side.
 */
#include "online/quick/QuickAutoNetWorkBattleManager.h"

#include <algorithm>
#include <cctype>

#include "app/EngineSlot.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "board/WordItem.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Image.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/battle/OnlineResultScreen.h"
#include "online/quick/QuickMatchRules.h"
#include "online/quick/QuickMatchUI.h"
#include "shop/BubbleUI.h"
#include "shop/EmojiListUI.h"
#include "shop/GetMoreCoins.h"

namespace {

// The flags live in the game's state and not in the manager, so they would outlast it; OnCreated
// and the destructor both clear them.
struct QuickMatchState {
    bool opponentLeave = false;
    bool stopAIMatching = false;
};

}  // namespace

bool& QuickAutoNetWorkBattleManager::opponentLeave() { return GameState<QuickMatchState>().opponentLeave; }
bool& QuickAutoNetWorkBattleManager::stopAIMatching() { return GameState<QuickMatchState>().stopAIMatching; }

QuickAutoNetWorkBattleManager*& QuickAutoNetWorkBattleManager::Instance() {
    return InstanceSlot<QuickAutoNetWorkBattleManager>();
}

using engine::Log;

namespace {

bool Showing(const char* name) {
    BaseUI* ui = UIManager::GetUIInstance(name);
    return ui && ui->isActive();
}

// StartMatch sets matchType to 1; under another value the handlers that ask here return without
// acting.
bool QuickMode() { return GameData::Instance().matchType == 1; }

// Types used in this class: 2 asks for a rematch, 3 agrees, 4 refuses or gives up, and an emoji
// travels as its index plus 5. Without a network manager nothing is sent and the caller is not
// told.
void Send(int32_t type) {
    NetWorkData::WordSearchEvent event;
    event.set_type(type);
    if (NetWorkManager* net = NetWorkManager::Instance()) net->SendNetMessage(std::move(event));
}

// The emoji picker lies on top while an emoji is chosen, so it is accepted in place of the screen
// asked for.
bool TopIsBattleOrPicker(const char* screen) {
    const std::string top = UIManager::GetCurrentShowUI();
    return top.find("EmojiListUI") != std::string::npos || top == screen;
}

}  // namespace

QuickAutoNetWorkBattleManager::QuickAutoNetWorkBattleManager() = default;

QuickAutoNetWorkBattleManager::~QuickAutoNetWorkBattleManager() {
    // The slot is emptied only while it still points here, so a newer manager that has taken it
    // over stays registered.
    if (Instance() == this) Instance() = nullptr;
    opponentLeave() = false;
    stopAIMatching() = false;
}

// The routines of this class run on this component and not on one of the screens, so after a wait
// they check for themselves whether their match, request or screen is still current.
engine::Component* QuickAutoNetWorkBattleManager::Host() const { return TimeManager::Instance(); }

void QuickAutoNetWorkBattleManager::OnCreated() {
    BaseAutoNetWorkBattleManager::OnCreated();
    Instance() = this;
    opponentLeave() = false;
    stopAIMatching() = false;
    Subscribe(QuickMatchUI::backBtnOnclick(), [this] { OnBackBtnOnclick_QuickMatchUI(); });
    if (NetWorkManager* net = NetWorkManager::Instance())
        Subscribe(net->onEmojiEvent, [this](int32_t type) { OnEmojiEvent(type); });
}

void QuickAutoNetWorkBattleManager::OnStarted() { BaseAutoNetWorkBattleManager::OnStarted(); }

void QuickAutoNetWorkBattleManager::OnTick() {
    BaseAutoNetWorkBattleManager::OnTick();
    // Tried again each tick, because the battle screen or dialog that holds the offer back can go
    // away at any time.
    if (m_requestKept) AnswerKeptRequest();
    // The offered request closes when it is too old to be answered in the asker's wait.
    if (m_offerShown && engine::Time::time() - m_requestKeptAt > kKeptRequest) {
        // The age counts from the arrival of the request, so an offer shown late stays open for
        // less time. The flag falls even when the dialog has gone already, which ends this check.
        m_offerShown = false;
        if (QuickMode() && OfferUp()) {
            Log::Info("QuickMatch: the rematch request is too old to be answered; its dialog closes");
            UIManager::Hide("PopupsUI", UIEffect::Nothing);
        }
    }
}

// The same dialog serves many questions, so its type is tested too. One that is already closing
// does not count as an open offer.
bool QuickAutoNetWorkBattleManager::OfferUp() const {
    auto popups = UIManager::Get<PopupsUI>();
    return popups && popups->isActive() && !popups->closing() && popups->popupsType == PopupsType::CHALLENGE_BATTLE;
}

void QuickAutoNetWorkBattleManager::ShowPlayerLeft() {
    Log::Info("QuickMatch: The player has left!");
    if (auto bubble = UIManager::Show<BubbleUI>(UIEffect::Nothing))
        bubble->SetType(BubbleUIType::Default, "The player has left!");
}

// Ends the question on both sides of it: a request made here, and one received, offered or agreed
// to. m_agreedBattle and m_roomLeftByOpponent stay as they are, since they describe an opened
// battle and the room.
void QuickAutoNetWorkBattleManager::EndRematchWaits() {
    m_waitingRematch = false;
    m_requestKept = false;
    m_offerShown = false;
    m_agreed = false;
    CancelPendingRematch();
}

AutoNetWorkBattleInfo QuickAutoNetWorkBattleManager::GetBattleInfoByDifficulty(NetWorkBattleDifficulty difficulty) {
    return QuickMatchRules::BattleInfo(static_cast<int>(difficulty));
}

void QuickAutoNetWorkBattleManager::StopSelectAI() {
    if (selectAICoroutine) engine::StopRoutine(selectAICoroutine);
    selectAICoroutine = {};
}

// Besides the word routine, emoji routines may still be waiting for their moment. Their handles
// pile up during a battle, finished ones included, until they are cleared here.
void QuickAutoNetWorkBattleManager::StopComputer() {
    StopSelectAI();
    for (engine::RoutineHandle handle : m_aiEmoji)
        if (handle) engine::StopRoutine(handle);
    m_aiEmoji.clear();
}

void QuickAutoNetWorkBattleManager::OnBattleClosed() { StopComputer(); }

void QuickAutoNetWorkBattleManager::ShowDialog(PopupsType kind, const std::string& name) {
    auto popups = UIManager::Show<PopupsUI>(UIEffect::RightIn);
    if (popups) popups->Refresh(kind, name);
}

// The dialog drops its handlers at each showing, so adding ours to this showing adds them once.
void QuickAutoNetWorkBattleManager::AddAnswerHandlers() {
    auto popups = UIManager::Get<PopupsUI>();
    if (!popups) return;
    // The number is captured when the dialog is shown. An answer to a battle dialog is passed on
    // only while RunningBattleIs accepts that number, so a late tap cannot act on the next battle.
    // Other dialogs, such as a rematch offer, are not tied to it.
    const int battle = battleId();
    auto ours = [this, battle](PopupsType t) { return !IsBattleDialog(t) || RunningBattleIs(battle); };
    popups->onAgainstBtnOnclick.Add(
        [this, ours](PopupsType t) {
            if (ours(t)) OnAgainstBtnOnclick(t);
        },
        this);
    // Back goes to the same handler as the refusal button. Closing a rematch offer this way
    // therefore sends a refusal and does not leave the asker to run into its time limit.
    popups->onBackBtnOnclick.Add(
        [this, ours](PopupsType t) {
            if (ours(t)) OnAgainstBtnOnclick(t);
        },
        this);
    popups->onAgreeBtnOnlick.Add(
        [this, ours](PopupsType t) {
            if (ours(t)) OnAgreeBtnOnlick(t);
        },
        this);
}

// Only tests the balance and takes nothing; the fee is charged in OnRematchOpened. Coins equal to
// the fee are enough. On false the player has already been offered more coins, so the caller just
// stops.
bool QuickAutoNetWorkBattleManager::GotoCoinShop(NetWorkBattleDifficulty difficulty) {
    const int32_t fee = QuickMatchRules::EntryFee(static_cast<int>(difficulty));
    if (GameData::Instance().gamePlayer.coin >= fee) return true;
    GetMoreCoins::Offer(RedrawCoins);
    return false;
}

void QuickAutoNetWorkBattleManager::StartMatch(int dif) {
    if (dif < 1 || dif > 6) {
        Log::Warning("StartMatch: no quick difficulty " + std::to_string(dif));
        return;
    }
    // Raised before anything else, so that the delayed opening and the start-message wait of the
    // previous search find another number and give up.
    ++m_match;
    m_matchKnown = false;
    EndRematchWaits();
    m_agreedBattle = 0;
    m_roomLeftByOpponent = false;
    nDifficulty() = static_cast<NetWorkBattleDifficulty>(dif);
    GameData& data = GameData::Instance();
    data.matchType = 1;
    // A friend match before this one shapes nothing of it.
    NetWorkManager::ClearGameFacebook();
    UIManager::Show("QuickMatchUI", UIEffect::RightIn);
    if (NetWorkManager* net = NetWorkManager::Instance()) net->EventMatchingGame(dif, data.versionCode);
    // Has to be cleared before TurnOnAI starts: a true left from the last search would make the
    // routine end after its wait with no computer seated.
    stopAIMatching() = false;
    StopComputer();
    // Without this stop the timer of the previous search would run on and could seat the computer
    // too early in this one.
    if (startAICoroutine) engine::StopRoutine(startAICoroutine);
    startAICoroutine = engine::StartRoutine(Host(), TurnOnAI());
}

void QuickAutoNetWorkBattleManager::OnMatchComplete() {
    if (NetWorkManager::IsGameFacebook()) return;
    if (!QuickMode()) return;
    // From here AwaitStartMessage no longer searches again, and OnResponse can tell that a leave
    // hit a match already made. TurnOnAI comes through here as well, so a computer opponent
    // follows the same path as a human.
    m_matchKnown = true;
    AutoNetWorkBattleInfo info = GetBattleInfoByDifficulty(nDifficulty());
    if (auto matching = UIManager::Get<QuickMatchUI>(); matching && matching->isActive())
        matching->Refresh(GameData::Instance().playerList, info);
    MusicManager::Play(MusicType::matchSuccess);
    engine::StartRoutine(Host(), ShowNetWorkBattleUI(m_match));
}

engine::Routine QuickAutoNetWorkBattleManager::ShowNetWorkBattleUI(int match) {
    co_await engine::WaitSeconds{4};
    // Two things can happen during the four seconds: the player goes back, which sets
    // stopMatching, or a new search begins, which changes the number. In both cases no battle may
    // open and no fee may be taken.
    if (stopMatching || match != m_match) co_return;
    OpenNetWorkBattleModelByQuick();
    stopMatching = true;
}

void QuickAutoNetWorkBattleManager::OpenNetWorkBattleModelByQuick() {
    OpenNetWorkBattleModel(GetBattleInfoByDifficulty(nDifficulty()));
    OnRematchOpened();
}

// Charges the battle that has just opened, and that includes the first one of a match, which
// OpenNetWorkBattleModelByQuick sends through here. It also starts the clock for the first word's
// pace sample.
void QuickAutoNetWorkBattleManager::OnRematchOpened() {
    startOneTime = GameTools::GetCurrentTime_HourMinuteSecond();
    GameData& data = GameData::Instance();
    GamePlayer& player = data.gamePlayer;
    const int32_t before = player.coin;
    player.coin = std::max(0, player.coin - QuickMatchRules::EntryFee(static_cast<int>(nDifficulty())));
    // Records what was really taken, which can be less than the fee: with 30 coins and a fee of 50
    // the balance becomes 0 and 30 is stored, so an undo returns 30 and not 50.
    m_feeTaken = before - player.coin;
    // The fee is kept even when the game is killed during the battle.
    data.Save();
    m_waitingRematch = false;
    m_requestKept = false;
    m_offerShown = false;
    // A battle this side opened by agreeing stays undoable until the asker shows it plays (see OnRematchAgarnstEvent).
    m_agreedBattle = m_agreed ? battleSerial() : 0;
    // Cleared only after the line above has used it; from now on the battle number stands for the
    // agreement.
    m_agreed = false;
}

// Charges a forfeit: info.winCup cups, or 6 when there is no battle screen to read it from. The
// count stops at 0, so 4 cups less 6 leaves 0. The battle still adds to totalNumber.
void QuickAutoNetWorkBattleManager::SubtractTheCup() {
    AutoNetWorkBattleUI* ui = Screen();
    const int32_t penalty = ui ? ui->info.winCup : 6;
    GameData& data = GameData::Instance();
    GamePlayer& player = data.gamePlayer;
    player.cupCount = std::max(0, player.cupCount - penalty);
    if (player.cupCount > player.highestCupCount) player.highestCupCount = player.cupCount;
    player.totalNumber += 1;
    data.Save();
    if (auto home = UIManager::Get<HomeScreen>()) home->Refresh(player);
}

bool QuickAutoNetWorkBattleManager::BattleScreenUp() const { return Showing("AutoNetWorkBattleUI"); }

// Does nothing unless the result screen is showing, so callers need not know where the player is.
void QuickAutoNetWorkBattleManager::SetResultButtons(GameResultShowType type, const std::string& info) {
    if (auto result = UIManager::Get<OnlineResultScreen>(); result && Showing("GameResultUI"))
        result->ShowUIByType(type, info);
}

void QuickAutoNetWorkBattleManager::OnResponse(NetWorkManager::ResponseType type, bool isSuccessful) {
    if (!QuickMode()) return;
    using RT = NetWorkManager::ResponseType;
    if (type == RT::MATCH) {
        if (!isSuccessful) return;
        // A human was found, so the computer's timer ends. The opponent's start message is still
        // to come, and AwaitStartMessage searches again if it does not.
        if (startAICoroutine) engine::StopRoutine(startAICoroutine);
        startAICoroutine = {};
        stopAIMatching() = true;
        engine::StartRoutine(Host(), AwaitStartMessage(m_match));
        return;
    }
    if (type != RT::OTHER_LEAVE && type != RT::OTHER_LEAVE_LOSED_CONNECTION) return;
    // Stays set until the next StartMatch and blocks new requests, agreements and kept requests in
    // between, whether or not a battle was running when the opponent left.
    m_roomLeftByOpponent = true;
    // A request or an agreement that crossed the leave waits for nobody: the player is told.
    const bool waited = m_waitingRematch || RematchPending();
    const bool offered = OfferUp();
    // Has to follow the reading of waited, because this call clears the flags it is made from.
    EndRematchWaits();
    if (waited || offered) {
        auto popups = UIManager::Get<PopupsUI>();
        if (popups && popups->isActive() && (popups->popupsType == PopupsType::WAITING_BATTLE_OPPONENT || offered))
            UIManager::Hide("PopupsUI", UIEffect::Nothing);
        ShowPlayerLeft();
    }
    // Before the battle opened: this side matches again, without a fee.
    if (m_matchKnown && !BattleOpen() && Showing("QuickMatchUI") && !stopMatching) {
        Log::Info("QuickMatch: the opponent left before the battle opened; matching again");
        // The old room is left before the new search begins. StartMatch then raises m_match, which
        // cancels the opening still waiting for the lost opponent.
        if (NetWorkManager* net = NetWorkManager::Instance()) net->LeaveGame();
        StartMatch(static_cast<int>(nDifficulty()));
        return;
    }
    // A leave counts as a forfeit only while this side's battle still runs.
    const bool running = BattleOpen() && !BattleEnded();
    if (running && BattleScreenUp()) {
        // Marks a leave during the running battle only. The dialog's answer leads to
        // ShowResultAfterLeave, so the result appears after the player has read why.
        opponentLeave() = true;
        ShowDialog(type == RT::OTHER_LEAVE ? PopupsType::OPPONENT_LEFT : PopupsType::OPPONENT_LOST);
        AddAnswerHandlers();
    }
    SetResultButtons(GameResultShowType::NewOpponent, "");
}

// Watches over a match where an opponent was found but never started. It searches again at the
// same difficulty, unless a newer search runs, the match has become known, matching was stopped or
// the search screen is gone.
engine::Routine QuickAutoNetWorkBattleManager::AwaitStartMessage(int match) {
    co_await engine::WaitSeconds{kAnswerWait};
    if (match != m_match || m_matchKnown || stopMatching || !Showing("QuickMatchUI")) co_return;
    Log::Warning("QuickMatch: no start message from the opponent in 10 s; matching again");
    if (NetWorkManager* net = NetWorkManager::Instance()) net->LeaveGame();
    StartMatch(static_cast<int>(nDifficulty()));
}

void QuickAutoNetWorkBattleManager::OnBackBtnOnclick_BattleUI() {
    // Once the battle has ended here there is nothing to leave: its result is on the way.
    if (!BattleRunning()) return;
    ShowDialog(PopupsType::LEAVE_BATTLE);
    AddAnswerHandlers();
}

void QuickAutoNetWorkBattleManager::OnAgreeBtnOnlick(PopupsType messageType) {
    if (!QuickMode()) return;
    if (messageType == PopupsType::LEAVE_BATTLE) {
        // A battle already ended here is settled by its result, not by a leave.
        if (!BattleRunning()) return;
        // The penalty is read off this battle's settings and charged before the list shows the cups.
        SubtractTheCup();
        AbandonBattle();
        UIManager::Hide("QuickMatchUI", UIEffect::Nothing);
        UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
        UIManager::Hide("GameResultUI", UIEffect::Nothing);
        UIManager::Show("MainUI_Second", UIEffect::Nothing);
        UIManager::Show("MatchListUI", UIEffect::Nothing);
        if (NetWorkManager* net = NetWorkManager::Instance()) net->LeaveGame();
    } else if (messageType == PopupsType::CHALLENGE_BATTLE) {
        // The offer counts as answered from here, so OnTick does not later treat it as expired.
        m_offerShown = false;
        AgreeToRematch();
    }
}

// Agrees only while the opponent is in the room and the coins cover the fee. m_agreed is set
// before the rematch is started, because OnRematchOpened reads it to mark the battle as one that
// can be undone.
void QuickAutoNetWorkBattleManager::AgreeToRematch() {
    if (opponentLeave() || m_roomLeftByOpponent) return;
    AutoNetWorkBattleUI* ui = Screen();
    if (!ui || !GotoCoinShop(ui->info.difficulty)) return;
    m_agreed = true;
    OpenAgreedRematch();
    Send(3);
}

// Serves the refusal button and back alike. After a notice that the opponent is gone it leads on
// to the result; for a rematch offer it sends the refusal.
void QuickAutoNetWorkBattleManager::OnAgainstBtnOnclick(PopupsType messageType) {
    if (!QuickMode()) return;
    if (messageType == PopupsType::OPPONENT_LEFT || messageType == PopupsType::OPPONENT_LOST) {
        // After this side's end the battle's own result settles it.
        if (BattleRunning()) ShowResultAfterLeave();
    } else if (messageType == PopupsType::CHALLENGE_BATTLE) {
        m_offerShown = false;
        Send(4);
    }
}

void QuickAutoNetWorkBattleManager::ShowResultAfterLeave() {
    // The battle is over for this side: its own end routine must not settle it a second time.
    const int mine = myBattleScore;
    // Both scores are copied before AbandonBattle, so the result shows them whatever that call
    // does to the battle's state.
    const int theirs = enemyBattleScore;
    AbandonBattle();
    if (auto result = UIManager::Show<OnlineResultScreen>(UIEffect::RightIn)) {
        result->Refresh(mine, theirs, NetWorkManager::IsGameFacebook());
        result->ShowUIByType(GameResultShowType::NewOpponent, "");
    }
}

// Shared by all three ways to a rematch: this side agreed, the other side agreed, or both asked at
// once. The difficulty is the one the match was played at.
void QuickAutoNetWorkBattleManager::OpenAgreedRematch() {
    UIManager::Hide("QuickMatchUI", UIEffect::Nothing);
    UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
    // A fresh board on the host's seed; the fee is taken when the battle opens.
    StartRematchBattle(GetBattleInfoByDifficulty(nDifficulty()));
}

void QuickAutoNetWorkBattleManager::OnRematchBtnOnclick() {
    if (!QuickMode()) return;
    // A computer opponent takes no rematch; the player sees the same message as when a human has
    // left.
    if (NetWorkManager::IsGameBot() || m_roomLeftByOpponent) {
        ShowPlayerLeft();
        return;
    }
    // The opponent asked first (its request came while the battle or its result's slide was up): this tap
    // answers it.
    if (m_requestKept && engine::Time::time() - m_requestKeptAt <= kKeptRequest) {
        m_requestKept = false;
        AgreeToRematch();
        return;
    }
    Send(2);
    m_waitingRematch = true;
    // Keeps the time limit of one request away from the next. If request 1 is refused after 8 s
    // and the player asks again at once, the first routine wakes 2 s later, finds number 2 and
    // ends without touching the new wait.
    const int request = ++m_rematchRequest;
    SetResultButtons(GameResultShowType::Waiting_Rematch, "");
    ShowDialog(PopupsType::WAITING_BATTLE_OPPONENT);
    // Has to come after ShowDialog, since a showing drops the handlers added before it.
    if (auto popups = UIManager::Get<PopupsUI>())
        Subscribe("rematchWait", popups->onBackBtnOnclick, [this](PopupsType t) { PopupUIBackOnlick(t); });
    engine::StartRoutine(Host(), AwaitRematchAnswer(request));
}

engine::Routine QuickAutoNetWorkBattleManager::AwaitRematchAnswer(int request) {
    co_await engine::WaitSeconds{kAnswerWait};
    if (!m_waitingRematch || request != m_rematchRequest) co_return;
    // The wait ends before the refusal goes out, so an agreement that arrives later finds no open
    // request, opens nothing and charges nothing.
    m_waitingRematch = false;
    CancelPendingRematch();
    // An agreement still on its way is undone on the other side by this answer (see OnRematchAgarnstEvent).
    Send(4);
    Log::Info("QuickMatch: no answer to the rematch request in 10 s");
    ShowDialog(PopupsType::OPPONENT_NORESPONSE);
    SetResultButtons(GameResultShowType::NewOpponent, " ");
}

// Back on the waiting dialog withdraws the request by leaving the room; no message 4 is sent.
void QuickAutoNetWorkBattleManager::PopupUIBackOnlick(PopupsType type) {
    if (type != PopupsType::WAITING_BATTLE_OPPONENT) return;
    EndRematchWaits();
    if (NetWorkManager* net = NetWorkManager::Instance()) net->LeaveGame();
}

void QuickAutoNetWorkBattleManager::OnRematchEvent(const NetWorkData::WordSearchEvent&) {
    if (!QuickMode() || m_roomLeftByOpponent) return;
    // Both sides asked at once: that is an agreement, and the one battle starts on both.
    if (m_waitingRematch) {
        // No message 3 is sent here: the other side is waiting too and starts its own battle when
        // this side's request reaches it.
        m_waitingRematch = false;
        UIManager::Hide("PopupsUI", UIEffect::Nothing);
        OpenAgreedRematch();
        return;
    }
    // This side has agreed already: a repeated request changes nothing.
    if (m_agreed || RematchPending()) return;
    // The request is stored first and then tried at once, so that an offer shown immediately and
    // one held back take the same path through AnswerKeptRequest.
    m_requestKept = true;
    m_requestKeptAt = engine::Time::time();
    AnswerKeptRequest();
    if (m_requestKept) Log::Info("QuickMatch: a rematch request is kept until it can be answered");
}

void QuickAutoNetWorkBattleManager::AnswerKeptRequest() {
    if (engine::Time::time() - m_requestKeptAt > kKeptRequest || m_roomLeftByOpponent) {
        m_requestKept = false;
        return;
    }
    // A battle screen or an open dialog only delays the offer. The request stays kept and OnTick
    // tries again until it is too old.
    if (BattleScreenUp() || Showing("PopupsUI")) return;
    m_requestKept = false;
    m_offerShown = true;
    const auto& list = GameData::Instance().playerList;
    std::string name;
    // The opponent stands at index 1 for the host and at index 0 for the other side. With fewer
    // than two players in the list the name stays empty.
    if (list.size() >= 2) name = list[NetWorkManager::IsPlayerHost() ? 1 : 0].name;
    // As written: a guest account's own name ("Guest1234") is shown as it stands.
    if (name.find("guest") != std::string::npos) name = "Guest";
    ShowDialog(PopupsType::CHALLENGE_BATTLE, name);
    AddAnswerHandlers();
}

void QuickAutoNetWorkBattleManager::OnRematchAgreeEvent(const NetWorkData::WordSearchEvent&) {
    // Taken also while the result still slides in over the battle: only a request of this side is answered.
    if (!QuickMode()) return;
    // An agreement nobody asked for (or one after the wait ended) charges nothing and opens nothing.
    if (!m_waitingRematch) {
        Log::Info("QuickMatch: a rematch agreement outside a request is ignored");
        return;
    }
    m_waitingRematch = false;
    UIManager::Hide("PopupsUI", UIEffect::Nothing);
    OpenAgreedRematch();
}

// The answer "no" is a refusal of this side's request, or the asker giving up after its wait: what this side
// agreed to is then undone, so that nobody plays alone and nobody pays for a battle the other side does not play.
void QuickAutoNetWorkBattleManager::OnRematchAgarnstEvent(const NetWorkData::WordSearchEvent&) {
    if (!QuickMode()) return;
    // The same message is read by the state of this side, and the first case that fits ends the
    // handling: its own request was refused, its agreed rematch has not opened yet, or that
    // rematch is already open. What remains at the end is at most an unanswered offer to close.
    if (m_waitingRematch) {
        EndRematchWaits();
        ShowDialog(PopupsType::OPPONENT_DELINED);
        SetResultButtons(GameResultShowType::Rematch_NewOpponent, "The player rejected your request");
        return;
    }
    if (RematchPending()) {
        Log::Info("QuickMatch: the asker gave up before the agreement reached it; no rematch");
        EndRematchWaits();
        ShowPlayerLeft();
        SetResultButtons(GameResultShowType::NewOpponent, "");
        return;
    }
    // The battle opened on agreeing, before the asker claimed anything in it.
    if (m_agreedBattle != 0 && m_agreedBattle == battleSerial() && BattleOpen() && !BattleEnded() &&
        enemyBattleScore == 0) {
        Log::Info("QuickMatch: the asker gave up before the agreement reached it; the battle and its fee are undone");
        m_agreedBattle = 0;
        AbandonBattle();
        GameData& data = GameData::Instance();
        // Returns the recorded amount: a fee of 50 taken from 70 left 20, and the undo brings back
        // 70. Setting m_feeTaken to 0 and m_agreedBattle to 0 keeps a repeated message from paying
        // out twice.
        data.gamePlayer.coin += m_feeTaken;
        m_feeTaken = 0;
        data.Save();
        RedrawCoins();
        UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
        if (Showing("PopupsUI")) UIManager::Hide("PopupsUI", UIEffect::Nothing);
        ShowPlayerLeft();
        SetResultButtons(GameResultShowType::NewOpponent, "");
        return;
    }
    // A request offered here, or kept, whose asker has given up.
    const bool offered = OfferUp();
    EndRematchWaits();
    if (offered) UIManager::Hide("PopupsUI", UIEffect::Nothing);
    Log::Info("QuickMatch: a refusal outside a request or an agreement changes nothing");
}

// Already true while the request is unanswered, so a seed that arrives ahead of the agreement is
// wanted as well.
bool QuickAutoNetWorkBattleManager::WantsRematchSeed() const { return m_waitingRematch || RematchPending(); }

// There is no fee to return, because it is taken only when the battle opens.
void QuickAutoNetWorkBattleManager::OnRematchSeedMissing() {
    if (!QuickMode()) return;
    EndRematchWaits();
    ShowPlayerLeft();
    SetResultButtons(GameResultShowType::NewOpponent, "");
    // Nobody is left waiting in the room either.
    if (NetWorkManager* net = NetWorkManager::Instance()) net->LeaveGame();
}

void QuickAutoNetWorkBattleManager::OnNewOpponentBtnOnclick() {
    if (!QuickMode()) return;
    UIManager::Hide("QuickMatchUI", UIEffect::Nothing);
    UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
    if (NetWorkManager* net = NetWorkManager::Instance()) net->LeaveGame();
    engine::StartRoutine(Host(), DoStartMatch());
}

engine::Routine QuickAutoNetWorkBattleManager::DoStartMatch() {
    // Leaves a short gap between LeaveGame and the new search. The difficulty is read after the
    // gap, so the value current at that moment counts.
    co_await engine::WaitSeconds{0.2};
    StartMatch(static_cast<int>(nDifficulty()));
}

void QuickAutoNetWorkBattleManager::OnBackBtnOnclick() {
    if (!QuickMode()) return;
    UIManager::Hide("QuickMatchUI", UIEffect::Nothing);
    UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
    UIManager::Hide("GameResultUI", UIEffect::Nothing);
    UIManager::Show("MainUI_Second", UIEffect::Nothing);
    NetWorkManager* net = NetWorkManager::Instance();
    if (net) net->EventStopMatchingGame();
    // Keeps an opening that still waits in ShowNetWorkBattleUI from bringing up a battle over the
    // menu and charging for it.
    stopMatching = true;
    EndRematchWaits();
    StopComputer();
    if (net) net->LeaveGame();
}

// Ends the computer's side of the search when the player leaves the search screen. The flag stays
// true until StartMatch clears it for the next search.
void QuickAutoNetWorkBattleManager::OnBackBtnOnclick_QuickMatchUI() {
    if (startAICoroutine) engine::StopRoutine(startAICoroutine);
    startAICoroutine = {};
    stopAIMatching() = true;
    // A computer seated already leaves with the player.
    StopComputer();
}

void QuickAutoNetWorkBattleManager::OnGetMoreBtnOnlick(PopupsType) { GetMoreCoins::OpenStoreSoon(RedrawCoins); }

void QuickAutoNetWorkBattleManager::OnCoinChange() { RedrawCoins(); }

// Handed to GetMoreCoins as a plain callback, so it uses no member of the manager. A screen that
// does not exist is skipped.
void QuickAutoNetWorkBattleManager::RedrawCoins() {
    if (auto home = UIManager::Get<HomeScreen>()) home->OnCoinChange();
    if (auto result = UIManager::Get<OnlineResultScreen>()) result->OnCoinChange();
}

// Emoji.

void QuickAutoNetWorkBattleManager::OnEmojiBtnOnlick_BattleUI() {
    if (!QuickMode()) return;
    auto type = static_cast<EmojiType>(GameData::Instance().gamePlayer.emojiType);
    if (EmojiListUI* picker = ShowEmojiListByTypeAndPositon(type, EmojiListPosition::Bottom))
        Subscribe("picker", picker->onEmojiOnlick, [this](int index) { OnEmojiOnlick_BattleUI(index); });
    GameTools::UmenStatistics("EmojiBtn");
}

void QuickAutoNetWorkBattleManager::OnEmojiBtnOnlick_ResultUI() {
    if (!QuickMode()) return;
    auto type = static_cast<EmojiType>(GameData::Instance().gamePlayer.emojiType);
    if (EmojiListUI* picker = ShowEmojiListByTypeAndPositon(type, EmojiListPosition::Centre))
        Subscribe("picker", picker->onEmojiOnlick, [this](int index) { OnEmojiOnlick_ResultUI(index); });
    GameTools::UmenStatistics("EmojiBtn");
}

// The player's own emoji appears on the left here and travels as index plus 5, so index 3 is sent
// as 8. It is sent even when another screen is on top and nothing is drawn on this side.
void QuickAutoNetWorkBattleManager::OnEmojiOnlick_BattleUI(int index) {
    if (!QuickMode()) return;
    if (TopIsBattleOrPicker("AutoNetWorkBattleUI")) ShowEmojiByIndexAndPosition(EmojiItemPosition::LeftUp, index);
    Send(index + 5);
    GameTools::UmenStatistics("Emoji" + std::to_string(index));
    GameTools::AddDesignEvent_GA("2_game+emoji+" + std::to_string(index) + "+_useemoji_act_0_0");
}

void QuickAutoNetWorkBattleManager::OnEmojiOnlick_ResultUI(int index) {
    if (!QuickMode()) return;
    if (TopIsBattleOrPicker("GameResultUI")) ShowEmojiByIndexAndPosition(EmojiItemPosition::LeftBottom, index);
    Send(index + 5);
    GameTools::UmenStatistics("Emoji" + std::to_string(index));
    GameTools::AddDesignEvent_GA("2_finish+emoji" + std::to_string(index) + "_useemoji_act_0_0");
}

void QuickAutoNetWorkBattleManager::OnEmojiEvent(int type) {
    if (!QuickMode()) return;
    // Undoes the offset used for sending: type 8 is emoji 3. The opponent's emoji is drawn on the
    // right, and it is dropped when neither the battle, the picker nor the result is on top.
    const int index = type - 5;
    if (TopIsBattleOrPicker("AutoNetWorkBattleUI"))
        ShowEmojiByIndexAndPosition(EmojiItemPosition::RightUp, index);
    else if (UIManager::GetCurrentShowUI() == "GameResultUI")
        ShowEmojiByIndexAndPosition(EmojiItemPosition::RightBottom, index);
}

// The computer opponent.

engine::Routine QuickAutoNetWorkBattleManager::TurnOnAI() {
    // A human has 11 to 15 s to be found first. A found match or the back button stops this
    // routine, and the flag is tested once more after the wait.
    co_await engine::WaitSeconds{engine::Random::Range(11.0f, 15.0f)};
    if (stopAIMatching()) co_return;
    NetWorkManager* net = NetWorkManager::Instance();
    // No human room is held while the computer sits.
    if (net && NetWorkManager::IsPlayerMatched()) net->LeaveGame();
    if (net) {
        net->EventStopMatchingGame();
        net->EventClearGameData();
    }
    GameData& data = GameData::Instance();
    const GamePlayer& me = data.gamePlayer;
    GamePlayer ai;
    ai.name = data.GetAIName();
    ai.country = data.GetAICountry();
    ai.isAI = true;
    const auto& pictures = engine::Random::Range(0, 2) == 1 ? data.GuestAvatarNameList : data.FBAvatarNameList;
    if (!pictures.empty())
        ai.imgUrl = pictures[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pictures.size())))];
    // The computer's experience is worked out from the player's own and a random offset of up to
    // 800 either way, so the two look comparable.
    ai.exp = QuickMatchRules::OpponentExp(me.exp, engine::Random::Range(-800, 800),
                                          [] { return engine::Random::Range(1, 800); });
    // Carries over only what is needed to present the player; the other fields keep their
    // defaults, and the saved player itself is not put into the list.
    GamePlayer copy;
    copy.name = me.name;
    copy.imgUrl = me.imgUrl;
    copy.exp = me.exp;
    copy.country = me.country;
    copy.avatorName = me.avatorName;
    data.ResetPlayerList();
    // The order counts, since the list is read by position: the computer is at index 0 and the
    // player at index 1.
    data.playerList.push_back(std::move(ai));
    data.playerList.push_back(std::move(copy));
    // This routine is about to end by itself, so its handle is given up before the match is
    // announced and nothing tries to stop it from the handlers called below.
    startAICoroutine = {};
    stopAIMatching() = true;
    // Announced through the network manager's event where there is one, so that its subscribers
    // hear of this match as they do of one with a human.
    if (net)
        net->onMatchComplete();
    else
        OnMatchComplete();
    StopComputer();
    // Started while the search screen is still up; the routine holds its first claim back until
    // the battle screen shows.
    selectAICoroutine = engine::StartRoutine(Host(), AutoDetermineWordByAI());
}

engine::Routine QuickAutoNetWorkBattleManager::AutoDetermineWordByAI() {
    const std::vector<float>& table = GameData::Instance().gamePlayer.matchAIAdaptiveTime;
    // One pace per difficulty: difficulty 3 reads entry 2. A table with fewer than six entries
    // gives 0, and ClaimWait turns the pace into the range for the random wait.
    const float t = table.size() >= 6 ? table[static_cast<size_t>(static_cast<int>(nDifficulty()) - 1)] : 0.0f;
    const auto [low, high] = QuickMatchRules::ClaimWait(t, firstLetterDic.Empty());
    co_await engine::WaitSeconds{engine::Random::Range(low, high)};
    // No step while the battle screen is away; every way out of the battle stops this routine.
    while (!Showing("AutoNetWorkBattleUI")) co_await engine::NextFrame{};
    std::string word;
    if (!firstLetterDic.Empty()) {
        const int at = engine::Random::Range(0, static_cast<int>(firstLetterDic.Size()));
        word = std::next(firstLetterDic.begin(), at)->first;
    }
    DetermineWordByAI(word);
    // Each routine makes one claim and starts its successor. The new handle replaces the old one,
    // so StopSelectAI reaches the routine that is waiting now; the chain ends when no word is left
    // to choose.
    if (!firstLetterDic.Empty())
        selectAICoroutine = engine::StartRoutine(Host(), AutoDetermineWordByAI());
    else
        selectAICoroutine = {};
}

// Plays a claim for the computer: the list entry is marked, the enemy score rises, the word is
// highlighted on the board and the progress advances. When the battle is not open or has ended,
// none of that happens and the word only leaves the computer's choices.
void QuickAutoNetWorkBattleManager::DetermineWordByAI(const std::string& word) {
    if (hungDetermine) return;
    AutoNetWorkBattleUI* ui = Screen();
    if (auto entry = battleWordDic.Find(word); entry && BattleOpen() && !BattleEnded()) {
        WordItem* item = WordItemOf(*entry);
        if (item && item->IsDown()) return;
        // A word without a list item still counts, for 1 point.
        const int score = item ? item->letterScore : 1;
        if (item) item->SetDone();
        enemyBattleScore += score;
        if (ui) ui->SetRedScore(enemyBattleScore);
        // The highlight spans the whole placement, also over cells earlier words filled.
        std::string first, last;
        for (const PlacedWord& placed : layout.words) {
            // Equal length is required before the comparison below, because std::equal reads as
            // many letters from the second word as the first one has.
            if (!placed.placed || placed.cells.empty() || placed.word.size() != word.size()) continue;
            if (!std::equal(word.begin(), word.end(), placed.word.begin(), [](char a, char b) {
                    // The casts are needed because toupper is defined only for unsigned char
                    // values and EOF; a plain char may be negative.
                    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
                }))
                continue;
            // A cell is one running number over the whole grid: with 10 across, cell 47 becomes
            // GridName(4, 7). The minimum of 1 keeps an empty layout from dividing by zero.
            const int across = std::max(1, layout.across);
            first = GridName(placed.cells.front() / across, placed.cells.front() % across);
            last = GridName(placed.cells.back() / across, placed.cells.back() % across);
            break;
        }
        if (!first.empty()) {
            auto image = GameData::Instance().GetWordBgImage(1);
            // Without an image the reference is empty, and the step that puts the capsule into the
            // screen's container is skipped.
            wordBgImageNet = engine::ObjectRef(image ? image->sceneObject() : nullptr);
            if (auto capsule = wordBgImageNet.Get())
                if (ui)
                    if (auto container = ui->wordBg.Get()) capsule->SetParent(container, false);
            AddEffectForWordByNet(first, last);
        }
        ++wordCount;
        leftoverWordDic.Erase(word);
        DetermineWordByAnyway();
        ShowDoubleScoreEffect(1, wordBgImageNet.Get(), score);
        if (ui) ui->ChangeSchedule(wordCount, amountOfWords);
    }
    // Outside the block above, so a word that could not be scored is removed too and is not drawn
    // again.
    firstLetterDic.Erase(word);
    // No emoji follows the last word. Before that, a roll of 7 or more starts one, and its handle
    // is kept so that StopComputer can end it while it waits.
    if (wordCount != amountOfWords && engine::Random::Range(0, 10) >= 7) {
        m_aiEmoji.push_back(engine::StartRoutine(Host(), SendEmojiByAI()));
    }
    // Comes last, when score and word count already include this claim.
    JudgmentIsOver();
}

engine::Routine QuickAutoNetWorkBattleManager::SendEmojiByAI() {
    co_await engine::WaitSeconds{engine::Random::Range(1.0f, 5.5f)};
    const int index = engine::Random::Range(0, 48);
    // Tested after the wait and not before it, since the battle may have closed in the up to 5.5 s
    // between.
    if (TopIsBattleOrPicker("AutoNetWorkBattleUI")) ShowEmojiByIndexAndPosition(EmojiItemPosition::RightUp, index);
}

// A word may be selected backwards, so the reversed letters are used for the pace test when the
// battle knows them. The sample is taken before the base class handles the selection, while the
// word is still among the open ones; the base class gets the selection as it was made.
void QuickAutoNetWorkBattleManager::DetermineWord(const std::string& selected) {
    std::string word = selected;
    std::string reversed(selected.rbegin(), selected.rend());
    if (battleWordDic.Contains(reversed)) word = reversed;
    if (firstLetterDic.Contains(word)) CalculateTheAverage();
    BaseAutoNetWorkBattleManager::DetermineWord(selected);
}

// Measures how long the player needed for a word and feeds it into the pace of this difficulty,
// from which the computer's waits are drawn. The computer thus adapts to the player.
void QuickAutoNetWorkBattleManager::CalculateTheAverage() {
    AutoNetWorkBattleUI* ui = Screen();
    std::vector<float>& table = GameData::Instance().gamePlayer.matchAIAdaptiveTime;
    if (!ui || table.size() < 6) return;
    const float now = GameTools::GetCurrentTime_HourMinuteSecond();
    const float dt = now - startOneTime;
    if (dt < 0) return;
    // The mark moves on with each sample, so a sample covers one word: words found 12 s and 20 s
    // after the opening give 12 and then 8. It moves even if the pace below stays unchanged.
    startOneTime = now;
    const int d = static_cast<int>(ui->info.difficulty);
    if (d < 1 || d > 6) return;
    float& entry = table[static_cast<size_t>(d - 1)];
    // An empty result means the sample is not used, and the stored pace stays as it was.
    if (auto next = QuickMatchRules::PaceAfterSample(entry, dt)) entry = *next;
}

// The choices are emptied as well as the routines stopped, so the computer has no word left to
// claim in this battle.
void QuickAutoNetWorkBattleManager::StopAIDetermineWord() {
    firstLetterDic.Clear();
    StopComputer();
}
