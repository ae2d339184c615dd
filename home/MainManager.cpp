#include "home/MainManager.h"

#include "app/GameData.h"
#include "app/NetWorkBridge.h"
#include "app/TimeManager.h"
#include "app/UIManager.h"
#include "board/modes/ModeScreens.h"
#include "engine/platform/Device.h"
#include "engine/routine/RoutineScheduler.h"
#include "home/AnnouncementUI.h"
#include "home/HomeNeighbours.h"
#include "home/HomeRules.h"
#include "home/MainUI_Second.h"

namespace {

void ShowDialog(PopupsType kind) {
    if (auto dialog = dynamic_cast<PopupsDialog*>(UIManager::Show("PopupsUI", UIEffect::RightIn)))
        dialog->Refresh(kind, "");
}

// Once a run: the online parameters are read at once and looked at 3 s later; at most one announcement shows.
engine::Routine ShowNotification() {
    auto& data = GameData::Instance();
    data.GetUpgradeAndNotificationOnline();
    co_await engine::WaitSeconds{3};
    auto choice = AnnouncementUI::Choose(GameData::onlineDic, data.app_Version, GameData::GetStringData);
    if (!choice) co_return;
    // The optional notice is marked as shown before it opens, so it never comes twice for one version.
    if (!choice->onceKey.empty()) GameData::SaveStringData(choice->onceKey, "true");
    if (auto dialog = dynamic_cast<AnnouncementUI*>(UIManager::Show("AnnouncementUI", choice->effect)))
        dialog->SetData(choice->type, choice->title, choice->text);
}

}  // namespace

void MainManager::OnCreated() {
    BaseManager::OnCreated();
    Instance = this;
    m_infoBtn = MainUI_Second::onInfoBtnOnlick.Subscribe([this] { OnInfoBtnOnlick(); });
    m_matchDifficulty =
        MatchDifficultyList::onMatchDifficultyOnlick.Subscribe([this](int d) { OnMatchDifficultyOnclick(d); });
    InitEmojiPrice();
    if (auto clock = TimeManager::Instance()) engine::StartRoutine(clock, ShowNotification());
}

void MainManager::OnStarted() {
    BaseManager::OnStarted();
    mainUI = dynamic_cast<MainUI_Second*>(UIManager::Show("MainUI_Second", UIEffect::Nothing));
    // Everything below is done once: a later CreateManager call only runs the base hook.
    if (m_started) return;
    m_started = true;
    UIManager::CreateManager("FriendAutoBattleManager");
    m_settingBtn = MainUI_Second::settingButtonOnclick.Subscribe([this] { OnSettingButtonOnclick(); });
    m_fbLoginBtn = MainUI_Second::fbLoginBtnOnlick.Subscribe([this] { OnFBLoginBtnOnclick(); });
    m_friendsBtn = MainUI_Second::playWithFriendsBtnOnlick.Subscribe([this] { OnPlayWithFriendsBtnOnlick(); });
    RefashMainUI();
}

void MainManager::InitEmojiPrice() { emojiPriceDic = HomeRules::EmojiPrices(); }

bool MainManager::ShowShopRedPoint() const {
    const GamePlayer& player = GameData::Instance().gamePlayer;
    return HomeRules::ShopRedPoint(emojiPriceDic, player.emojiHaveList, player.coin);
}

void MainManager::RefashMainUI() {
    const GamePlayer& player = GameData::Instance().gamePlayer;
    if (mainUI) mainUI->Refresh(player);
    if (auto profile = dynamic_cast<ProfileScreen*>(UIManager::GetUIInstance("InformationUI")))
        profile->RefashUI(player);
}

void MainManager::OnMatchDifficultyOnclick(int difficulty) {
    if (engine::Device::reachability() == engine::NetworkReachability::NotReachable) {
        ShowDialog(PopupsType::NO_INTERNET);
        return;
    }
    auto net = NetWorkBridge::Current();
    if (!net || !net->IsConnectPVP()) {
        ShowDialog(PopupsType::LOGIN_FALSE);
        return;
    }
    // An existing controller is looked up rather than asked for again, so its start hook does not run twice.
    BaseManager* manager = nullptr;
    if (auto found = UIManager::allManagers().Find("QuickAutoNetWorkBattleManager"); found && *found)
        manager = found->get();
    else
        manager = UIManager::CreateManager("QuickAutoNetWorkBattleManager");
    auto quick = dynamic_cast<QuickMatchController*>(manager);
    if (!quick) return;
    if (quick->GotoCoinShop(difficulty)) quick->StartMatch(difficulty);
}

void MainManager::OnPlayWithFriendsBtnOnlick() {
    if (GameData::Instance().loginType == 1) return;
    if (auto friends = dynamic_cast<FriendBattleController*>(UIManager::CreateManager("FriendAutoBattleManager")))
        friends->OpenFriendListUI();
}

void MainManager::OnInfoBtnOnlick() {
    if (auto profile = dynamic_cast<ProfileScreen*>(UIManager::Show("InformationUI", UIEffect::RightIn)))
        profile->RefashUI(GameData::Instance().gamePlayer);
}
