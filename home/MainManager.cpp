/*
 * Runs the home: it logs in, brings the device's record and the online one together, and answers
 * the home's buttons. AutoLogin sends an attempt, OnLoginResponse receives the answer, and
 * loginRetry tells OnTick when to try again. A successful login leads either to Reconcile or to a
 * question about which record to keep. Both wait while a battle or result screen is up, through
 * two pending flags that OnTick checks each frame. RefashMainUI redraws the open screens after the
 * record may have changed.
 */
#include "home/MainManager.h"

#include "app/EngineSlot.h"
#include "app/data/GameData.h"
#include "app/data/LocalPrefsHelper.h"
#include "app/data/NetWorkBridge.h"
#include "app/services/TimeManager.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/routine/RoutineScheduler.h"
#include "home/AnnouncementUI.h"
#include "home/HomeAnalytics.h"
#include "home/HomeRules.h"
#include "home/MainUI_Second.h"
#include "online/friends/FriendNeighbours.h"
#include "online/quick/QuickNeighbours.h"
#include "shop/ShopNeighbours.h"

// Returns a reference to the slot, which is how OnCreated can assign itself to it.
MainManager*& MainManager::Instance() { return InstanceSlot<MainManager>(); }

namespace {

void ShowDialog(PopupsType kind) {
    if (auto dialog = UIManager::Show<PopupsDialog>(UIEffect::RightIn)) dialog->Refresh(kind, "");
}

// Gives the log a number even without a player: 0.
uint64_t PlayerIdOf(const pvpsdk::Player* player) { return player ? player->playerId : 0; }

bool Reachable() { return engine::Device::reachability() != engine::NetworkReachability::NotReachable; }

// Once a run: the online parameters are read at once and looked at 3 s later; at most one announcement shows.
engine::Routine ShowNotification() {
    auto& data = GameData::Instance();
    data.GetUpgradeAndNotificationOnline();
    co_await engine::WaitSeconds{3};
    auto choice = AnnouncementUI::Choose(GameData::onlineDic(), data.app_Version, GameData::GetStringData);
    if (!choice) co_return;
    // The optional notice is marked as shown before it opens, so it never comes twice for one version.
    if (!choice->onceKey.empty()) GameData::SaveStringData(choice->onceKey, "true");
    if (auto dialog = UIManager::Show<AnnouncementUI>(choice->effect))
        dialog->SetData(choice->type, choice->title, choice->text);
}

// The function is taken by value because it has to live in the routine through the wait; a
// reference to the caller's temporary would be gone by then.
engine::Routine After(float seconds, std::function<void()> fn) {
    co_await engine::WaitSeconds{seconds};
    fn();
}

}  // namespace

void MainManager::OnCreated() {
    BaseManager::OnCreated();
    Instance() = this;
    Subscribe("infoBtn", MainUI_Second::onInfoBtnOnlick(), [this] { OnInfoBtnOnlick(); });
    Subscribe("matchDifficulty", MatchDifficultyList::onMatchDifficultyOnlick(),
              [this](int d) { OnMatchDifficultyOnclick(d); });
    // ShowShopRedPoint reads this table, and with an empty one it would answer false whatever the
    // balance.
    InitEmojiPrice();
    // The wait runs on the TimeManager; without one, no announcement is looked for.
    if (auto clock = TimeManager::Instance()) engine::StartRoutine(clock, ShowNotification());
}

void MainManager::OnStarted() {
    BaseManager::OnStarted();
    mainUI = UIManager::Show<MainUI_Second>(UIEffect::Nothing);
    // Everything below is done once: a later CreateManager call only runs the base hook.
    if (m_started) return;
    m_started = true;
    // The answer is listened to before the first login: a login that cannot be sent answers at once.
    if (auto net = NetWorkManager::Instance())
        Subscribe("loginAnswer", net->onResponse,
                  [this](NetWorkManager::ResponseType type, bool ok) { OnLoginResponse(type, ok); });
    AutoLogin();
    UIManager::CreateManager("FriendAutoBattleManager");
    Subscribe("settingBtn", MainUI_Second::settingButtonOnclick(), [this] { OnSettingButtonOnclick(); });
    Subscribe("fbLoginBtn", MainUI_Second::fbLoginBtnOnlick(), [this] { OnFBLoginBtnOnclick(); });
    Subscribe("friendsBtn", MainUI_Second::playWithFriendsBtnOnlick(), [this] { OnPlayWithFriendsBtnOnlick(); });
    // Draws the record as it is on this device; a login answer that changes it draws again.
    RefashMainUI();
}

void MainManager::OnTick() {
    // AutoLogin reports back to loginRetry, as started or as waiting for the network, so the
    // attempt is not due again on the next frame.
    if (loginRetry.Due(Now(), Reachable())) AutoLogin();
    if (m_questionPending && !InBattleOrResult()) {
        m_questionPending = false;
        // The need is checked again because it may have gone during the battle; the record is then
        // reconciled without a question.
        if (GameData::Instance().NeedAskSynchronize())
            AskWhichRecord();
        else
            Reconcile();
    }
    // Reconcile clears the flag itself, so a postponed pass runs once.
    if (m_reconcilePending && !InBattleOrResult()) Reconcile();
}

// Unscaled time keeps moving when the game's time is slowed or stopped, so retry delays stay in
// real seconds.
double MainManager::Now() { return engine::Time::unscaledTime(); }

void MainManager::InitEmojiPrice() { emojiPriceDic = HomeRules::EmojiPrices(); }

// With set 0 owned and 60 coins, set 1 at 50 lights the dot. With sets 0 and 1 owned, the cheapest
// left costs 100 and the dot stays off.
bool MainManager::ShowShopRedPoint() const {
    const GamePlayer& player = GameData::Instance().gamePlayer;
    return HomeRules::ShopRedPoint(emojiPriceDic, player.emojiHaveList, player.coin);
}

void MainManager::RefashMainUI() {
    const GamePlayer& player = GameData::Instance().gamePlayer;
    if (mainUI) mainUI->Refresh(player);
    if (auto profile = UIManager::Get<ProfileScreen>()) profile->RefashUI(player);
}

// ---- login ----------------------------------------------------------------------------------------------

void MainManager::AutoLogin() {
    auto net = NetWorkManager::Instance();
    // Leaves loginRetry untouched, so this call neither starts an attempt nor schedules one.
    if (!net || !NetWorkManager::IsOnlineConfigured()) return;
    if (!Reachable()) {
        loginRetry.WaitForNetwork();
        return;
    }
    // Must come before the send: a login that cannot be sent answers at once through
    // OnLoginResponse, and marking the start afterwards would overwrite that failure and leave the
    // retry waiting for an answer already given.
    loginRetry.Started();
    // Reconcile saves the record under "infos", so an empty string means this device has none
    // saved and logs in as a guest.
    if (GameData::GetStringData("infos").empty()) {
        engine::Log::Info("Home: guest login");
        net->EventLogin();
    } else {
        engine::Log::Info("Home: automatic login");
        net->EventAutoLogin();
    }
}

void MainManager::OnLoginResponse(NetWorkManager::ResponseType type, bool isSuccess) {
    // The event also carries answers to other requests, which must not move the login retry.
    if (type != NetWorkManager::ResponseType::LOGIN) return;
    if (!isSuccess) {
        // No dialog: the home's connection indicator shows the missing connection.
        loginRetry.Failed(Now());
        return;
    }
    loginRetry.Succeeded();
    auto& data = GameData::Instance();
    engine::Log::Info("Home: connected as player " + std::to_string(PlayerIdOf(NetWorkManager::GetPlayer())));
    // Until this login's copy of the record has been looked at, saves stay on this device.
    data.ForgetReconciliation();
    // A question left over from an earlier login is dropped; this answer decides afresh whether to
    // ask.
    m_questionPending = false;
    const pvpsdk::Player* player = NetWorkManager::GetPlayer();
    if (player && player->loginType == pvpsdk::LoginType::Facebook) {
        data.loginType = 2;
        if (data.NeedAskSynchronize()) {
            // A postponed pass must not settle the record while the player is still to choose, so
            // it is cancelled in favour of the question.
            m_reconcilePending = false;
            if (InBattleOrResult())
                m_questionPending = true;
            else
                AskWhichRecord();
            LoginSussessAddEvent();
            return;
        }
    } else {
        data.loginType = 1;
    }
    // During a battle the online record is not read, so the record in use is not exchanged
    // halfway; OnTick does it afterwards.
    if (InBattleOrResult())
        m_reconcilePending = true;
    else
        Reconcile();
    // Outside a battle this follows Reconcile, so the milestones describe the record after the
    // online read. With the pass postponed, they describe the device's record.
    LoginSussessAddEvent();
}

void MainManager::Reconcile() {
    m_reconcilePending = false;
    auto& data = GameData::Instance();
    // What changed in memory since the last save is on this device before the online copy is read.
    LocalPrefsHelper::SaveStringData("infos", data.gamePlayer.ToJson());
    // This lookup serves only the log line; ReadFromNet runs whichever way it turns out.
    auto net = NetWorkBridge::Current();
    auto online = net ? net->GetInfo() : std::nullopt;
    engine::Log::Info(online && online->values.count("infos") ? "Home: the online store holds the record"
                                                              : "Home: the online store holds no record yet");
    data.ReadFromNet();
    RefashMainUI();
}

// Neither answer changes a record yet. Agreeing leads to a second dialog that confirms taking the
// online record, and refusing leads to one that confirms keeping the device's.
void MainManager::AskWhichRecord() {
    AskInDialog(PopupsType::SAVE_GUEST_DATA, &MainManager::OnAgreeBtnOnlick_First,
                &MainManager::OnAgainstBtnOnclick_First);
}

// A screen counts only while it is active, not merely because it exists. The match phase covers a
// network match that is being played while none of these screens is up.
bool MainManager::InBattleOrResult() {
    for (const char* name : {"StandAloneBattleUI", "AutoNetWorkBattleUI", "SettlementUI", "SettlementFailedUI",
                             "SettlementCategoriesUI", "GameResultUI"})
        if (BaseUI* ui = UIManager::GetUIInstance(name); ui && ui->isActive()) return true;
    auto net = NetWorkManager::Instance();
    return net && net->matchState().phase() == MatchState::Phase::Playing;
}

void MainManager::LoginSussessAddEvent() {
    const auto& data = GameData::Instance();
    const GamePlayer& player = data.gamePlayer;
    HomeAnalytics::Send(
        HomeAnalytics::LoginMilestones(player.getLevel(), player.cupCount, player.coin, data.loginType));
}

// ---- which record to keep -------------------------------------------------------------------------------

void MainManager::AskInDialog(PopupsType kind, void (MainManager::*agree)(PopupsType),
                              void (MainManager::*against)(PopupsType)) {
    // If the dialog cannot be shown, no handler is subscribed and both records stay as they are.
    auto dialog = UIManager::Show<PopupsUI>(UIEffect::RightIn);
    if (!dialog) return;
    // Subscribing under fixed keys lets the second question take over from the first. Where it has
    // no against handler, the old one is removed, so refusing the confirmation cannot start the
    // first question's other branch.
    dialog->Refresh(kind, "");
    // The dialog drops its listeners when it hides: these answer this showing only.
    if (against)
        Subscribe("dialogAgainst", dialog->onAgainstBtnOnclick, [this, against](PopupsType k) { (this->*against)(k); });
    else
        Unsubscribe("dialogAgainst");
    Subscribe("dialogAgree", dialog->onAgreeBtnOnlick, [this, agree](PopupsType k) { (this->*agree)(k); });
}

void MainManager::OnAgreeBtnOnlick_First(PopupsType) {
    // The confirmation uses the same dialog, which drops its listeners when it hides, so it opens
    // half a second later instead of inside the button's own call. Without a TimeManager it does
    // not open.
    if (auto clock = TimeManager::Instance())
        engine::StartRoutine(clock, After(0.5f, [this] {
                                 AskInDialog(PopupsType::FB_TO_LOCAL, &MainManager::OnAgreeFbToLocal, nullptr);
                             }));
}

void MainManager::OnAgainstBtnOnclick_First(PopupsType) {
    // The mirror of the agree branch: the same delay, then the confirmation for keeping this
    // device's record. Refusing that one has no handler here.
    if (auto clock = TimeManager::Instance())
        engine::StartRoutine(clock, After(0.5f, [this] {
                                 AskInDialog(PopupsType::LOCAL_TO_FB, &MainManager::OnAgreeLocalToFb, nullptr);
                             }));
}

void MainManager::OnAgreeFbToLocal(PopupsType) {
    // Unlike Reconcile, this does not save the record in memory under "infos" before reading the
    // online copy.
    GameData::Instance().ReadFromNet();
    RefashMainUI();
}

void MainManager::OnAgreeLocalToFb(PopupsType) {
    const pvpsdk::Player* player = NetWorkManager::GetPlayer();
    // The connection is checked at the moment of the answer, as it may have dropped while the
    // dialog was open; in that case the record is left alone and only redrawn.
    if (NetWorkManager::IsConnectPVP() && player) {
        auto& data = GameData::Instance();
        GamePlayer& record = data.gamePlayer;
        // Only the identity comes from the account; coins, cups and the rest remain this device's.
        // It has to be set before ReconcileKeepingLocal, so that the record being kept already
        // carries the account's id.
        record.name = player->name;
        record.imgUrl = player->avatar;
        record.country = player->countryCode;
        record.id = player->playerId;
        // This device's record becomes the account's at once, so a crash or a second device cannot bring the
        // other record back.
        data.ReconcileKeepingLocal();
    }
    RefashMainUI();
}

// ---- the other buttons of the home ----------------------------------------------------------------------

void MainManager::OnMatchDifficultyOnclick(int difficulty) {
    if (!Reachable()) {
        ShowDialog(PopupsType::NO_INTERNET);
        return;
    }
    if (!NetWorkManager::IsConnectPVP()) {
        ShowDialog(PopupsType::LOGIN_FALSE);
        return;
    }
    // An existing controller is looked up rather than asked for again, so its start hook does not run twice.
    auto quick = UIManager::FindManager<BaseManager>("QuickAutoNetWorkBattleManager")
                     ? UIManager::FindManager<QuickMatchController>("QuickAutoNetWorkBattleManager")
                     : UIManager::CreateManager<QuickMatchController>("QuickAutoNetWorkBattleManager");
    if (!quick) return;
    // The fee check comes first, and when it fails the controller has already offered more coins,
    // so nothing else is shown here.
    if (quick->GotoCoinShop(difficulty)) quick->StartMatch(difficulty);
}

void MainManager::OnPlayWithFriendsBtnOnlick() {
    // A login type of 1, set for any login that is not a Facebook one, makes the button do
    // nothing.
    if (GameData::Instance().loginType == 1) return;
    if (auto friends = UIManager::CreateManager<FriendBattleController>("FriendAutoBattleManager"))
        friends->OpenFriendListUI();
    else if (BaseUI* loading = UIManager::GetUIInstance("LoadingUI"); loading && loading->isActive())
        UIManager::Hide("LoadingUI", UIEffect::Nothing);
}

void MainManager::OnInfoBtnOnlick() {
    // The profile is filled after it is shown, from the record in memory, without asking the
    // service.
    if (auto profile = UIManager::Show<ProfileScreen>(UIEffect::RightIn))
        profile->RefashUI(GameData::Instance().gamePlayer);
}
