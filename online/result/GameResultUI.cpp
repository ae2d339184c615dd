/*
 * Shows the outcome of an online battle, settles its stakes and offers what comes next. Refresh
 * decides win, draw or loss and pays once per battle; when the screen has slid in, PlaySequence
 * animates the stored result, coinCount and winCount, so Refresh has to come first. ShowUIByType
 * then switches the buttons as the opponent's state changes. Back, rematch, new opponent and emoji
 * presses leave as OnlineResultScreen events, the rematch and new opponent ones only after
 * CoinGate agrees. Delayed button changes compare m_refreshes, so they do not touch a newer
 * result.
 */
#include "online/result/GameResultUI.h"

#include <algorithm>

#include "app/data/GameData.h"
#include "app/items/AvatarItem.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/SceneTweens.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/bridge/NetWorkManager.h"
#include "online/friends/FriendAutoBattleManager.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "online/quick/QuickMatchRules.h"
#include "results/ResultNeighbours.h"
#include "results/ShareGameResultUI.h"
#include "results/SingleResultFlow.h"
#include "shop/ShopNeighbours.h"

namespace {

bool QuickOpponentLeft() { return QuickAutoNetWorkBattleManager::opponentLeave(); }

const char* kDifficultyNames[] = {"Student", "Amateur", "Skilled", "Veteran", "Expert", "Genius"};

// The controller of the current online mode, whose battle this result is.
BaseAutoNetWorkBattleManager* ModeController() {
    // Only matchType 2 selects the friend controller; any other value falls to the quick one.
    const char* name =
        GameData::Instance().matchType == 2 ? "FriendAutoBattleManager" : "QuickAutoNetWorkBattleManager";
    return UIManager::FindManager<BaseAutoNetWorkBattleManager>(name);
}

}  // namespace

// A quick opponent who left loses whatever the score: 3 against 7 is still kWin when
// quickOpponentLeft is true.
int GameResultUI::Decide(int mine, int theirs, bool quickOpponentLeft) {
    if (quickOpponentLeft || theirs < mine) return kWin;
    return mine == theirs ? kDraw : kLoss;
}

// The order is cups, coins, experience, and callers read the values by index. A loss at difficulty
// 1 gives -6, 0 and 10. Any code other than kWin and kLoss is treated as a draw.
std::vector<int> GameResultUI::Stakes(int code, const AutoNetWorkBattleInfo& info) {
    switch (code) {
        case kWin:
            return {info.winCup, info.winCoin, info.winExp};
        case kLoss:
            return {info.lostCup, info.lostCoin, info.lostExp};
        default:
            return {0, info.drawCoin, info.drawExp};
    }
}

int GameResultUI::CurrentBattle() const {
    BaseAutoNetWorkBattleManager* controller = ModeController();
    // Without a controller the negated refresh count stands in for the battle id. It changes with
    // each Refresh, so a repeated Refresh then counts as a new battle.
    return controller ? controller->battleId() : -m_refreshes;
}

// The pointer leads into the battle screen's own record, so it must not be kept longer than that
// screen lives. It is null when there is no battle screen, and callers check for that.
const AutoNetWorkBattleInfo* GameResultUI::BattleInfo() const {
    auto battle = UIManager::Get<AutoNetWorkBattleUI>();
    return battle ? &battle->info : nullptr;
}

void GameResultUI::OnCreated() {
    BaseResultUI::OnCreated();
    backBtn = Bind(sceneObject, "GameResultUI_BackBtn");
    rematchBtn = Bind(sceneObject, "GameResultUI_RematchBtn");
    rematchBtnFriend = Bind(sceneObject, "GameResultUI_RematchBtnFiend");
    newOpponentBtn = Bind(sceneObject, "GameResultUI_NewOpponentBtn");
    transparentImage = Bind(newOpponentBtn, "TransparentImage");
    avatarPos0 = Bind(sceneObject, "GameResultUI_AvatarPos0");
    avatarPos1 = Bind(sceneObject, "GameResultUI_AvatarPos1");
    vsText = Bind(sceneObject, "GameResultUI_VSText");
    cupImage = Bind(sceneObject, "GameResultUI_CupImage");
    cupText = Bind(cupImage, "GameResultUI_CupText");
    inExpText = Bind(Bind(sceneObject, "GameResultUI_ExpText"), "GameResultUI_InExpText");
    inCoinText = Bind(Bind(sceneObject, "GameResultUI_CoinImage"), "GameResultUI_CoinText");
    playerLeft = Bind(sceneObject, "GameResultUI_PlayerLeft");
    shareBtn = Bind(sceneObject, "GameResultUI_ShareButton");
    emojiBtn = Bind(sceneObject, "GameResultUI_EmojiBtn");
    engine::ObjectRef banner = Bind(sceneObject, "GameResultUI_WinOrLostPos");
    winImage = Bind(banner, "GameResultUI_WinImage");
    lostImage = Bind(banner, "GameResultUI_LostImage");
    drawImage = Bind(banner, "GameResultUI_DrawImage");
    engine::ObjectRef coinPos = Bind(sceneObject, "GameResultUI_CoinPos");
    coinBg = Bind(coinPos, "GameResultUI_CoinBG");
    coinText = Bind(coinPos, "GameResultUI_CoinText");
    leaderBoardsBtn = Bind(sceneObject, "GameResultUI_LeaderBoardsBtn");
    shopBtn = Bind(sceneObject, "GameResultUI_ShopBtn");
    redPoint = Bind(shopBtn, "RedPoint");
    effectPos = Bind(sceneObject, "GameResultUI_EffectPos");
    engine::ObjectRef panel = Bind(effectPos, "CoinPos");
    effectCoinText = Bind(panel, "CoinText");
    // The order matters: PlaySequence shows entry d - 1 for difficulty d.
    for (int i = 0; i < 6; ++i) coinList.push_back(Bind(panel, "CoinImage" + std::to_string(i)));
    goldLeft = Bind(effectPos, "gold_move_left");
    goldRight = Bind(effectPos, "gold_move_right");
    star = Bind(Bind(sceneObject, "effect_completed"), "star01");
    winCrown = Bind(sceneObject, "GameResultUI_WinCrown");
    loseCrown = Bind(sceneObject, "GameResultUI_LoseCrown");
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(rematchBtn, [this] { RematchBtnOnclick(); });
    OnClick(rematchBtnFriend, [this] { RematchBtnOnclick(); });
    OnClick(newOpponentBtn, [this] { NewOpponentBtnOnclick(); });
    OnClick(shareBtn, [this] { ShareBtnOnclick(); });
    OnClick(coinBg, [this] { CoinShopBtnOnlick(); });
    OnClick(leaderBoardsBtn, [this] { LeaderBoardsBtnOnlick(); });
    OnClick(shopBtn, [this] { EmojiShopBtnOnlick(); });
    OnClick(emojiBtn, [this] { EmojiBtnOnlick(); });
    Subscribe(ShopPage::onRedPointNeedRefresh(), [this] { OnRedPointNeedRefresh(); });
    // A notched phone: the top row (Back, balance, leaderboard, shop), the banner and its flourish move down out of
    // the notch.
    if (UIManager::IsBangs())
        for (const engine::ObjectRef& part :
             {backBtn, coinPos, leaderBoardsBtn, shopBtn, banner, Bind(sceneObject, "effect_completed")})
            if (engine::SceneObject* obj = part.Get()) {
                const auto p = obj->localPosition();
                obj->SetLocalPosition({p.x, p.y - 80, p.z});
            }
}

void GameResultUI::Active() {
    BaseResultUI::Active();
    SetActive(star, false);
    SetActive(effectPos, false);
    SetText(vsText, "");
    GameTools::HideBanner();
    if (engine::SceneObject* popUp = UIManager::LayerRoot(UIType::PopUp)) {
        // Emoji bubbles left on the pop-up layer are removed by name. They are gathered first
        // because destroying them may change the list of children.
        std::vector<engine::SceneObject*> bubbles;
        for (const auto& child : popUp->children())
            if (child->name().find("BubbleEmojiItem") != std::string::npos) bubbles.push_back(child.get());
        for (engine::SceneObject* bubble : bubbles) engine::SceneObject::Destroy(bubble);
    }
    SetBtnShaderActive(true);
}

void GameResultUI::Hide() {
    BaseResultUI::Hide();
    DestroyBadges();
    ShowUIByType(GameResultShowType::Rematch_NewOpponent, "");
    SetBtnShaderActive(false);
    SetActive(winCrown, false);
    SetActive(loseCrown, false);
    // The walk-out flags are static and outlast the battle. A leftover opponentLeave would turn
    // the next quick result into a win whatever its score.
    QuickAutoNetWorkBattleManager::opponentLeave() = false;
    FriendAutoBattleManager::friendLeave() = false;
}

// Destroys the badge's scene object and then empties the reference, so a repeated call finds
// nothing to destroy. Refresh relies on this to replace the badges of an earlier call.
void GameResultUI::DestroyBadges() {
    for (engine::Ref<AvatarItem>* item : {&myItem, &enemyItem}) {
        if (AvatarItem* badge = item->Get())
            if (auto obj = badge->sceneObject.Get()) engine::SceneObject::Destroy(obj);
        item->Reset();
    }
}

// May run more than once for the same battle, for example when a late notice arrives. The score,
// badges and banner are redrawn each time, while the counters, cups, coins and experience change
// only on the first call for that battle id.
void GameResultUI::Refresh(int mine, int theirs, bool isFb) {
    GameData& data = GameData::Instance();
    ++m_refreshes;
    SetActive(newOpponentBtn, !isFb);
    SetActive(rematchBtnFriend, isFb);
    SetActive(rematchBtn, !isFb);
    // Set before ShowUIByType or CoinGate can run for this result, since both choose their
    // behaviour by it.
    uiType = isFb ? GameResultMessageType::FRIEND : GameResultMessageType::QUICK;
    SetTrigger(sceneObject, isFb ? "inStateFriend" : "inState");
    myScore = mine;
    enemyScore = theirs;
    const bool quick = uiType == GameResultMessageType::QUICK;
    const bool left = quick && QuickOpponentLeft();
    // The score of an opponent who left is greyed with a colour tag. The share card receives the
    // same string, tag included.
    const std::string line = left ? std::to_string(mine) + " - <color=#9c9c9c>" + std::to_string(theirs) + "</color>"
                                  : std::to_string(mine) + " - " + std::to_string(theirs);
    SetText(vsText, line);
    shareInfo.score = line;
    DestroyBadges();
    if (data.playerList.size() == 2) {
        // The host's own entry is at 0 and the guest's at 1, so 1 - own is the opponent. With a
        // list of any other size no badges are made and AddResultByOffset pays nothing.
        const size_t own = NetWorkManager::IsPlayerHost() ? 0 : 1;
        GamePlayer& me = data.playerList[own];
        GamePlayer& other = data.playerList[1 - own];
        myItem = UIManager::CreateItem<AvatarItem>(avatarPos0.Get());
        enemyItem = UIManager::CreateItem<AvatarItem>(avatarPos1.Get());
        if (AvatarItem* badge = myItem.Get()) badge->SetItemData(me, true, true, true, true);
        if (AvatarItem* badge = enemyItem.Get()) badge->SetItemData(other, true, true, true, true);
        shareInfo.player1 = me;
        shareInfo.player2 = other;
    }
    // Runs before the stakes are added, so the balance stays at its old value until PlaySequence
    // counts it up: with 100 coins and a prize of 40 it shows 100 here.
    OnCoinChange();
    result = Decide(mine, theirs, left);
    // One settlement per battle, whatever notices arrive for it.
    const int battle = CurrentBattle();
    // OnShowEffectComplete compares the stored id again, to see whether this result still belongs
    // to the current battle.
    const bool settle = battle != m_settledBattle;
    m_settledBattle = battle;
    std::vector<int> stakes;
    if (settle) {
        // This is the player's number of won battles. The screen's own member winCount is
        // something else: the coins a win is worth.
        if (result == kWin) data.gamePlayer.winCount += 1;
        stakes = AddResultByOffset(result);
    }
    SetActive(winImage, result == kWin);
    SetActive(lostImage, result == kLoss);
    SetActive(drawImage, result == kDraw);
    const AutoNetWorkBattleInfo* info = BattleInfo();
    // Without battle settings d becomes 0, which fails the range check below and keeps the index
    // into kDifficultyNames valid.
    const int d = info ? static_cast<int>(info->difficulty) : 0;
    if (settle && result != kDraw && d >= 1 && d <= 6)
        GameTools::AddDesignEvent_GA(std::string("2_") + kDifficultyNames[d - 1] +
                                     (result == kWin ? "_winmatch_act_0_0" : "_losematch_act_0_0"));
    shareInfo.result = result;
    SetActive(winCrown, result == kWin);
    SetActive(loseCrown, result == kLoss);
    // Counts friend battles too, although they pay no stakes.
    if (settle) data.gamePlayer.totalNumber += 1;
    // The stakes are empty on a repeated Refresh and in a friend battle, and the labels then keep
    // their text. The plus sign is added to cups only from 0 up, because a negative number brings
    // its own sign: +6 or -6.
    if (stakes.size() == 3) {
        SetText(cupText, (stakes[0] >= 0 ? "+" : "") + std::to_string(stakes[0]));
        SetText(inCoinText, "+" + std::to_string(stakes[1]));
        SetText(inExpText, "+" + std::to_string(stakes[2]));
    }
    // Scheduled after the settlement, so one save covers the cups, coins, experience and both
    // counters.
    After(0.2, [] { GameData::Instance().Save(); });
    After(1.0, [] {
        GameData& gd = GameData::Instance();
        if (gd.matchType != 1) return;
        auto screen = UIManager::Get<AutoNetWorkBattleUI>();
        if (!screen || !QuickAutoNetWorkBattleManager::Instance()) return;
        // A player who can pay the entry fee again stays in the room. With 15 coins after a
        // difficulty 1 battle, whose fee is 20, matching is stopped and the room is left, as no
        // rematch could be paid for.
        if (gd.gamePlayer.coin >= QuickMatchRules::EntryFee(static_cast<int>(screen->info.difficulty))) return;
        NetWorkManager* net = NetWorkManager::Instance();
        if (net) net->EventStopMatchingGame();
        QuickAutoNetWorkBattleManager::Instance()->stopMatching = true;
        if (net) net->LeaveGame();
    });
    if (quick && NetWorkManager::IsGameBot()) {
        const int refresh = m_refreshes;
        // Against the computer the rematch offer ends after a random wait: the button goes and the
        // player-left mark appears. The captured count keeps this from changing a later result.
        After(engine::Random::Range(6, 10), [this, refresh] {
            if (refresh == m_refreshes) ShowUIByType(GameResultShowType::NewOpponent, "");
        });
    }
    OnRedPointNeedRefresh();
    SetActive(cupImage, data.matchType == 1);
}

// Pays the stakes into the player's record and returns them for the labels. An empty return means
// nothing was paid: a friend battle, a player list that is not two long, or no battle settings.
std::vector<int> GameResultUI::AddResultByOffset(int code) {
    GameData& data = GameData::Instance();
    const AutoNetWorkBattleInfo* info = BattleInfo();
    if (data.playerList.size() != 2 || data.matchType == 2 || !info) return {};
    std::vector<int> stakes = Stakes(code, *info);
    // Kept for PlaySequence: coinCount is what this player received and gives the start of the
    // balance count, while winCount is the full prize shown in the panel, even after a loss.
    coinCount = stakes[1];
    winCount = info->winCoin;
    GamePlayer& player = data.gamePlayer;
    // Cups never fall below 0: a player with 4 cups and a stake of -6 ends at 0. The highest count
    // is compared after this change.
    player.cupCount = std::max(0, player.cupCount + stakes[0]);
    player.coin += stakes[1];
    player.exp += static_cast<float>(stakes[2]);
    if (player.cupCount > player.highestCupCount) player.highestCupCount = player.cupCount;
    return stakes;
}

// Hides both rematch buttons first, then each case switches on what it needs. A non-empty info
// keeps the player-left mark from being switched on.
void GameResultUI::ShowUIByType(GameResultShowType showType, const std::string& info) {
    const bool quick = uiType == GameResultMessageType::QUICK;
    // Once the quick opponent has left, any requested layout becomes NewOpponent, so a late call
    // cannot bring the rematch button back.
    if (quick && QuickOpponentLeft()) showType = GameResultShowType::NewOpponent;
    SetActive(rematchBtn, false);
    SetActive(rematchBtnFriend, false);
    const engine::ObjectRef& r = quick ? rematchBtn : rematchBtnFriend;
    switch (showType) {
        case GameResultShowType::Rematch_NewOpponent:
        case GameResultShowType::Waiting_Rematch:
            SetActive(r, true);
            SetActive(newOpponentBtn, true);
            SetActive(playerLeft, false);
            break;
        case GameResultShowType::NewOpponent:
            SetActive(newOpponentBtn, true);
            if (info.empty()) SetActive(playerLeft, true);
            break;
        case GameResultShowType::Accept_Decline:
            SetActive(newOpponentBtn, false);
            SetActive(playerLeft, false);
            break;
        case GameResultShowType::Leave:
            if (isActive()) {
                const int refresh = m_refreshes;
                // Goes back as if the player had pressed Back, half a second later. Both
                // conditions are tested again then, because a new result may have come or the
                // screen may have closed meanwhile.
                After(0.5, [this, refresh] {
                    if (refresh == m_refreshes && isActive()) BackBtnOnclick();
                });
            }
            break;
        case GameResultShowType::Rematch_Only:
            SetActive(r, true);
            if (info.empty()) SetActive(playerLeft, true);
            break;
    }
    // Has to follow the switch, since several cases turn this button on and a friend battle must
    // not offer it.
    if (!quick) SetActive(newOpponentBtn, false);
    auto mark = playerLeft.Get();
    // Read from the mark itself because some cases, such as Leave, do not touch it and the earlier
    // state still holds.
    shareInfo.left = mark && mark->activeSelf();
}

void GameResultUI::OnCoinChange() { SetText(coinText, std::to_string(GameData::Instance().gamePlayer.coin)); }

void GameResultUI::OnRedPointNeedRefresh() {
    auto home = UIManager::FindManager<HomeController>("MainManager");
    // Without a home controller the red point is hidden.
    SetActive(redPoint, home && home->ShowShopRedPoint());
}

void GameResultUI::SetBtnShaderActive(bool active) { SetShaderActive(transparentImage, active); }

void GameResultUI::HideAndClear() {
    // The home is redrawn from the settled player before this screen starts to slide out.
    if (auto home = UIManager::Get<HomeScreen>()) home->Refresh(GameData::Instance().gamePlayer);
    UIManager::Hide("GameResultUI", UIEffect::RightOut);
    DestroyBadges();
    ShowUIByType(GameResultShowType::Rematch_NewOpponent, "");
}

void GameResultUI::BackBtnOnclick() {
    // Raised before HideAndClear, while the badges and buttons of this result are still in place.
    OnlineResultScreen::backBtnOnclick()();
    HideAndClear();
    MusicManager::Stop(MusicType::count_up);
    MusicManager::Play(MusicType::btnBack);
}

// Friend battles cost nothing and pass at once. A quick battle passes only when the controller and
// the battle settings exist and the coins cover the fee, 60 at difficulty 3. On too few coins
// GotoCoinShop makes its own offer, so callers just return.
bool GameResultUI::CoinGate() {
    if (uiType == GameResultMessageType::FRIEND) return true;
    auto controller = UIManager::FindManager<QuickAutoNetWorkBattleManager>("QuickAutoNetWorkBattleManager");
    const AutoNetWorkBattleInfo* info = BattleInfo();
    return controller && info && controller->GotoCoinShop(info->difficulty);
}

void GameResultUI::RematchBtnOnclick() {
    MusicManager::Play(MusicType::btnButton);
    if (uiType == GameResultMessageType::QUICK) {
        if (UIManager::allManagers().Find("QuickAutoNetWorkBattleManager"))
            GameTools::AddDesignEvent_GA("2_rematch_use_act_click_0");
        if (!CoinGate()) return;
    }
    OnlineResultScreen::rematchBtnOnclick()();
}

void GameResultUI::NewOpponentBtnOnclick() {
    MusicManager::Play(MusicType::btnButton);
    if (!CoinGate()) return;
    // Comes after the gate, so a refused press leaves no loading screen up.
    UIManager::Show("LoadingUI", UIEffect::Nothing);
    OnlineResultScreen::newOpponentBtnOnclick()();
}

void GameResultUI::ShareBtnOnclick() {
    if (auto card = UIManager::Show<ShareGameResultUI>(UIEffect::Nothing)) card->RefreshUI(shareInfo);
    MusicManager::Play(MusicType::cameraShot);
}

void GameResultUI::CoinShopBtnOnlick() {
    MusicManager::Play(MusicType::btnButton);
    UIManager::Show("LoadingUI", UIEffect::Nothing);
    // Keeps the balance here in step with coins gained in the store opened on top of this screen.
    if (auto source = UIManager::Show<CoinChangeSource>(UIEffect::RightIn))
        Subscribe(source->onCoinChange, [this] { OnCoinChange(); });
}

void GameResultUI::LeaderBoardsBtnOnlick() {
    MusicManager::Play(MusicType::btnButton);
    UIManager::Show("LoadingUI", UIEffect::Nothing);
    UIManager::Show("LeaderBoardsUI", UIEffect::RightIn);
}

void GameResultUI::EmojiShopBtnOnlick() {
    MusicManager::Play(MusicType::btnButton);
    UIManager::Show("LoadingUI", UIEffect::Nothing);
    if (auto shop = UIManager::Show<ShopPage>(UIEffect::RightIn)) shop->SetData(0);
}

void GameResultUI::EmojiBtnOnlick() { OnlineResultScreen::onEmojiBtnOnlick_ResultUI()(); }

// The same answer as every other rate prompt's: the store page, and no prompt again.
void GameResultUI::OnRateBtnOnlick() { SingleResultFlow::OnRateBtnOnlick(); }

void GameResultUI::OnNeverBtnOnlick() { GameData::Instance().neverShowRateUI(1); }

void GameResultUI::OnShowEffectComplete() {
    BaseResultUI::OnShowEffectComplete();
    // A rematch may have opened while this screen slid in (a quick agreement): its sequence would hide the new
    // battle, so it plays only while this result is still the current battle's and on screen.
    if (CurrentBattle() != m_settledBattle || !isActive()) {
        engine::Log::Info("GameResultUI: the result of an earlier battle plays no sequence");
        return;
    }
    PlaySequence();
}

// The timed steps after the screen slid in: the sound, the badges' experience, the coin panel and its count.
void GameResultUI::PlaySequence() {
    UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
    // Stays up through the sequence until the 4.8 s step hides it; without that step it would
    // remain over the result.
    UIManager::Show("LoadingUI", UIEffect::Nothing);
    // The outcome is copied into the steps, so they agree with one another even if result changes
    // while they are pending. The coin amounts are read when their steps run.
    const int code = result;
    const bool quick = GameData::Instance().matchType == 1;
    After(0.1, [code] {
        GameData& data = GameData::Instance();
        if (code == kWin) {
            MusicManager::Play(MusicType::gameWin);
            data.successCount(data.successCount() + 1);
        } else {
            MusicManager::Play(code == kDraw ? MusicType::drawgame : MusicType::gameLose);
        }
    });
    After(1.1, [this, code, quick] {
        if (code == kWin) SetActive(star, true);
        // Friend battles have no prize, so the coin panel is left out for them.
        if (!quick) return;
        const int d = static_cast<int>(BaseAutoNetWorkBattleManager::nDifficulty());
        for (int i = 0; i < static_cast<int>(coinList.size()); ++i)
            SetActive(coinList[static_cast<size_t>(i)], i == d - 1);
        SetActive(effectPos, true);
        if (auto panel = effectPos.Get()) {
            panel->SetLocalScale({0, 0, 0});
            engine::TweenScale(panel, 1, 0.2f).SetEase(engine::Ease::OutBack);
        }
        SetText(effectCoinText, std::to_string(winCount));
    });
    After(1.3, [this, code] {
        // These numbers repeat winExp, drawExp and lostExp from QuickMatchRules::BattleInfo. A
        // change there has to be made here and in the opponent's step too, or the badges show
        // other amounts than were paid.
        if (AvatarItem* mine = myItem.Get()) mine->EXPEffect(code == kWin ? 22 : code == kDraw ? 16 : 10);
    });
    // An opponent who walked out of the battle earned nothing from it: its badge keeps its level.
    const bool walkedOut =
        uiType == GameResultMessageType::QUICK ? QuickOpponentLeft() : FriendAutoBattleManager::friendLeave();
    After(1.5, [this, code, walkedOut] {
        if (AvatarItem* theirs = enemyItem.Get(); theirs && !walkedOut)
            theirs->EXPEffect(code == kLoss ? 22 : code == kDraw ? 16 : 10);
    });
    if (quick) {
        After(3.1, [this, code] {
            // The coins move to the winner's side: left for a win, right for a loss, and both ways
            // for a draw.
            SetActive(goldLeft, code != kLoss);
            SetActive(goldRight, code != kWin);
        });
        After(4.0, [this, code] {
            const GamePlayer& player = GameData::Instance().gamePlayer;
            // A loss pays 0 coins, so the balance is only redrawn. Otherwise it counts up from the
            // value before the prize: 140 coins with a coinCount of 40 run from 100 to 140, while
            // the panel's number runs down to 0.
            if (code == kLoss) OnCoinChange();
            GameTools::AccumulationNumber(winCount, 0, effectCoinText.Get(), 0.7f, 0);
            if (code != kLoss)
                GameTools::AccumulationNumber(player.coin - coinCount, player.coin, coinText.Get(), 0.7f, 0);
            if (auto music = MusicManager::Instance()) music->PlaySound(MusicType::poolCoin, 0, 5, 0.09f);
        });
        After(5.1, [this] {
            if (auto panel = effectPos.Get())
                engine::TweenScale(panel, 0, 0.1f).OnComplete([this] {
                    // The panel and both coin effects are switched off only after the shrink has
                    // ended, so they do not vanish at full size.
                    SetActive(effectPos, false);
                    SetActive(goldLeft, false);
                    SetActive(goldRight, false);
                });
        });
    }
    // Runs in both modes, and in a quick battle before the panel closes at 5.1 s. The loading
    // screen goes first, so it is down before a rate dialog can open.
    After(4.8, [this] {
        UIManager::Hide("LoadingUI", UIEffect::Nothing);
        if (!GameData::Instance().CanShowRateUI()) return;
        if (auto rate = UIManager::Show<RateDialog>(UIEffect::RightIn)) {
            Subscribe(rate->onRateBtnOnlick, [this] { OnRateBtnOnlick(); });
            Subscribe(rate->onLaterBtnOnlick, [this] { OnLaterBtnOnlick(); });
            Subscribe(rate->onNeverBtnOnlick, [this] { OnNeverBtnOnlick(); });
        }
    });
}
