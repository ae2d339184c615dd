/*
 * Turns purchase reports and paid-out videos into changes of the saved player record. The
 * component puts itself in a shared slot when created, filters the avatar and gift tables and
 * subscribes to the game manager when started, and lets go of slot and subscriptions when
 * destroyed. A purchase runs from OnPurchase through GrantPurchase to Grant, which changes and
 * saves the record before the balances redraw; listeners hear of it last. A video request is held
 * as one callback plus a token until OnRewarded runs it, DropVideo removes it or a newer request
 * replaces it.
 */
#include "shop/CoinEconomy.h"

#include <array>

#include "app/EngineSlot.h"
#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/data/GamePlayer.h"
#include "app/data/LocalPrefsHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "shop/BubbleUI.h"
#include "shop/BuyType.h"
#include "shop/GiftTrack.h"
#include "shop/ShopNeighbours.h"
#include "shop/ShopRules.h"
#include "shop/ShopUI.h"
#include "shop/UnlockCategoriesUI.h"

namespace {

struct Pack {
    std::string_view id;
    int32_t coins;
    const char* price;
};
// The price is text because it only ends up in the analytics event names, while the coins are what
// the player receives: Buy_360 pays 360 and reports with "2.99".
constexpr std::array<Pack, 5> kPacks{{{BuyType::Buy_120, 120, "0.99"},
                                      {BuyType::Buy_360, 360, "2.99"},
                                      {BuyType::Buy_660, 660, "4.99"},
                                      {BuyType::Buy_1440, 1440, "9.99"},
                                      {BuyType::Buy_3120, 3120, "19.99"}}};

const Pack* FindPack(std::string_view id) {
    for (const Pack& p : kPacks)
        if (p.id == id) return &p;
    return nullptr;
}

// An event whose id begins "1_" goes out once per installation: while the preference of its name reads 0.
void SendOnce(const std::string& eventId) {
    if (GameData::GetIntData(eventId) != 0) return;
    GameData::SaveIntData(eventId, 1);
    GameTools::AddDesignEvent_GA(eventId);
    GameTools::AddDesignEvent_Adjust(eventId);
}

void SendEveryTime(const std::string& eventId) {
    GameTools::AddDesignEvent_GA(eventId);
    GameTools::AddDesignEvent_Adjust(eventId);
}

// The first five purchases set these in order.
void MarkNextPayer() {
    // The first key still at 0 is set and the loop stops, so each call marks one: a third purchase
    // finds PayUser and 2pay at 1 and sets 3pay. From the sixth on nothing is written.
    for (const char* key : {"PayUser", "2pay", "3pay", "4pay", "5pay"}) {
        if (GameData::GetIntData(key) == 0) {
            GameData::SaveIntData(key, 1);
            return;
        }
    }
}

engine::Routine RefreshHomeAfterADelay() {
    co_await engine::WaitSeconds{0.2};
    GameData& data = GameData::Instance();
    if (BaseUI* home = UIManager::GetUIInstance("MainUI_Second")) home->Refresh(std::any(data.gamePlayer));
    if (auto profile = UIManager::Get<ProfileScreen>()) profile->RefashUI(data.gamePlayer);
}

}  // namespace

CoinEconomy* CoinEconomy::Instance() { return InstanceSlot<CoinEconomy>(); }

int32_t CoinEconomy::PackCoins(std::string_view buyId) {
    const Pack* pack = FindPack(buyId);
    return pack ? pack->coins : 0;
}

void CoinEconomy::OnCreated() { InstanceSlot<CoinEconomy>() = this; }

void CoinEconomy::OnStarted() {
    // The tables were read by the game manager's start, just before: rows the economy cannot pay are dropped now.
    GameData& data = GameData::Instance();
    ShopRules::RefuseBadAvatarRows(data.ShopAvatorDic);
    GiftTrack::RefuseBadRows(data.giftListDic);
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::Error("CoinEconomy: no game manager, purchases and videos are not taken");
        return;
    }
    Subscribe("purchases", manager->onPurchaseSuccessCallBack, [this](const std::string& id) { OnPurchase(id); });
    Subscribe("rewards", manager->onRewardedCallBack, [this](const std::string& msg) { OnRewarded(msg); });
}

void CoinEconomy::OnDestroyed() {
    Unsubscribe("purchases");
    Unsubscribe("rewards");
    // The slot is emptied only while it still holds this component, so destroying an older one
    // does not cut off a successor.
    if (InstanceSlot<CoinEconomy>() == this) InstanceSlot<CoinEconomy>() = nullptr;
}

uint64_t CoinEconomy::RequestVideo(std::function<void()> onReward) {
    // A video that fails to start leaves through here before anything is stored, so a request
    // already waiting keeps its callback and token.
    if (!GameTools::ShowVideo("")) return 0;
    m_pendingVideo = std::move(onReward);
    // Counting up before use makes the first token 1, which leaves 0 free to mean no request.
    m_pendingToken = ++m_nextToken;
    return m_pendingToken;
}

void CoinEconomy::DropVideo(uint64_t token) {
    // A replaced request has an outdated token: if 1 was replaced by 2, DropVideo(1) does nothing
    // and the newer request stays.
    if (token == 0 || token != m_pendingToken) return;
    m_pendingVideo = nullptr;
    m_pendingToken = 0;
}

void CoinEconomy::OnRewarded(const std::string&) {
    if (!m_pendingVideo) return;
    // The callback is moved out and the request cleared before it runs, so a reward that asks for
    // another video does not have its new request wiped.
    auto reward = std::move(m_pendingVideo);
    m_pendingVideo = nullptr;
    m_pendingToken = 0;
    reward();
}

void CoinEconomy::Grant(const std::function<void(GamePlayer&)>& change) {
    GameData& data = GameData::Instance();
    {
        // The marks the change sets (a once-only flag) and the record reach the disk in one write.
        LocalPrefsHelper::Batch batch;
        // The change runs before Grant returns, so callers may capture their locals by reference.
        change(data.gamePlayer);
        data.Save();
    }
    RedrawBalances();
    RefreshHomeSoon();
}

void CoinEconomy::RedrawBalances() {
    if (auto shop = UIManager::Get<ShopUI>()) shop->OnCoinChange();
    if (auto dialog = UIManager::Get<UnlockCategoriesUI>()) dialog->RefreshUI();
}

void CoinEconomy::RefreshHomeSoon() {
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, RefreshHomeAfterADelay());
}

void CoinEconomy::OnPurchase(const std::string& buyId) {
    GrantPurchase(buyId);
    // The batch in GrantPurchase has ended by now, so listeners read a record that is already
    // written.
    onPurchaseGranted.Raise(buyId);
}

void CoinEconomy::GrantPurchase(const std::string& buyId) {
    // The payer flag, the first-purchase mark and the goods reach the disk in one write: a game killed at any
    // point has either all of them or none.
    LocalPrefsHelper::Batch batch;
    MarkNextPayer();
    const Pack* pack = FindPack(buyId);
    if (pack) {
        const std::string amount = std::to_string(pack->coins);
        // The first Buy_120 sends "1_120_coins_iap_pay_0.99" and "2_120_coins_iap_pay_0.99"; later
        // ones send just the second.
        SendOnce("1_" + amount + "_coins_iap_pay_" + pack->price);
        SendEveryTime("2_" + amount + "_coins_iap_pay_" + pack->price);
    } else if (buyId == BuyType::Buy_RemoveAds) {
        SendOnce("1_removeads_coins_iap_pay_1.99");
    }
    if (UIManager::GetUIInstance("FullScreenCircleUI")) UIManager::Hide("FullScreenCircleUI", UIEffect::Nothing);

    if (pack) {
        const int32_t coins = pack->coins;
        Grant([coins](GamePlayer& player) { player.coin += coins; });
        StandAloneBattleUI::buySuccess() += 1;
        BubbleUI::Toast(BubbleUIType::CoinCallBack, "+" + std::to_string(coins));
    } else if (buyId == BuyType::Buy_RemoveAds) {
        Grant([](GamePlayer& player) { player.removeads = true; });
        GameTools::HideBanner();
        GameTools::CloseHomeShowInterstitial();
        BubbleUI::Toast(BubbleUIType::EmojiCallBack, "");
    } else if (buyId == BuyType::Buy_All_Categories) {
        Grant(UnlockCategoriesUI::OwnAllCategories);
        UnlockCategoriesUI::AllCategoriesGranted();
    }
    // Any other identifier is no product of ours: the payer flag above is all it takes.
}
