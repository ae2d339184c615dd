/*
 * Runs the coin store's rows, sending each tap to the device's purchase call, a rewarded video or
 * a social page. OnCreated binds the template and collects the rows by number, and that number
 * then picks the product, the social mark and the amount shown. Payments go through CoinEconomy,
 * whose onPurchaseGranted event comes back to CoinCallBack to redraw the store. Active notes the
 * opening time, which BackBtnOnclick needs to report how long the store stayed open.
 */
#include "shop/CoinUI.h"

#include <cmath>

#include "app/data/GameConfig.h"
#include "app/data/GameData.h"
#include "app/data/GameSettings.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/SceneTweens.h"
#include "shop/BubbleUI.h"
#include "shop/BuyType.h"
#include "shop/CoinEconomy.h"

namespace {

// The position is the row number, so the order must match Coin_Item0 to Coin_Item5; GetCoinOnclick
// indexes it directly.
const std::string_view kRowProducts[6] = {BuyType::Buy_120,  BuyType::Buy_360,  BuyType::Buy_660,
                                          BuyType::Buy_1440, BuyType::Buy_3120, BuyType::Buy_RemoveAds};

void SendBoth(const std::string& eventId) {
    GameTools::AddDesignEvent_GA(eventId);
    GameTools::AddDesignEvent_Adjust(eventId);
}

int32_t NowSeconds() { return static_cast<int32_t>(std::floor(GameTools::TimeDifferenceForTotalSeconds())); }

// The once-only social rows: their mark and their coins.
struct Social {
    // GameData has a getter and a setter under the same name; the type of each member pointer
    // picks the right one, which is why SocialOf lists the same name twice.
    int32_t (GameData::*flag)() const;
    void (GameData::*setFlag)(int32_t);
    int32_t coins;
};
Social SocialOf(int index) {
    switch (index) {
        case 7:
            return {&GameData::fBFreeCoin, &GameData::fBFreeCoin, GameConfig::freeCoin_FB};
        case 8:
            return {&GameData::twitterFreeCoin, &GameData::twitterFreeCoin, GameConfig::freeCoin_Twitter};
        // Each index other than 7 and 8 lands on the share row, so callers keep to 7 to 9.
        default:
            return {&GameData::shareFreeCoin, &GameData::shareFreeCoin, GameConfig::freeCoin_Share};
    }
}

}  // namespace

void CoinUI::OnCreated() {
    BaseUI::OnCreated();
    titleFont = Bind(sceneObject, "ShopUI_TitleFont");
    coinPos = Bind(sceneObject, "CoinPos");
    coinView = Bind(sceneObject, "ShopUI_CoinView");
    coinContent = Bind(sceneObject, "ShopUI_CoinView/ScrollView/Viewport/Content");
    backBtn = Bind(sceneObject, "CoinUI_BackBtn");
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    coin_Text2 = Bind(coinContent, "TextItem/Coin_Text");
    OnClick(coin_Text2, [this] { CoinText2Onlick(coin_Text2.Get()); });
    coinnum = Bind(sceneObject, "CoinPos/CoinText");
    if (auto economy = CoinEconomy::Instance())
        Subscribe("granted", economy->onPurchaseGranted, [this](const std::string& product) { CoinCallBack(product); });
    InitItem();
    if (UIManager::IsBangs()) {
        MoveDown(titleFont, 80, Shift::Local);
        MoveDown(backBtn, 80, Shift::Local);
        MoveDown(coinPos, 80, Shift::Anchored);
        // The list starts 80 lower and still ends on the screen's foot, so its last row scrolls into view.
        if (auto rect = coinView.Get() ? coinView.Get()->rectTransform() : nullptr)
            rect->SetOffsetMax(rect->offsetMax() - engine::Vec2{0, 80});
        GrowTopBar(80);
    }
}

void CoinUI::InitItem() {
    coinItemList.clear();
    engine::SceneObject* content = coinContent.Get();
    if (!content) return;
    for (size_t i = 0; i < content->childCount(); ++i) {
        engine::SceneObject* child = content->GetChild(i);
        const std::string& row = child->name();
        if (row == "EmptyItem" || row == "TextItem" || row.rfind("Coin_Item", 0) != 0) continue;
        // The prefix "Coin_Item" is 9 characters long, so the number starts at 9 and a total of 10
        // allows one digit: "Coin_Item7" gives 7, while "Coin_Item12" is skipped.
        const int k = GameTools::StringToInt(row.substr(9));
        if (k < 0 || k > 9 || row.size() != 10) continue;
        // The list grows to fit the number found, so the children may come in any order; a number
        // without a row stays an empty reference, for which Row answers null.
        if (coinItemList.size() <= static_cast<size_t>(k)) coinItemList.resize(static_cast<size_t>(k) + 1);
        coinItemList[static_cast<size_t>(k)] = engine::ObjectRef(child);
        OnClick(Bind(child, "Coin_Buy"), [this, k] { GetCoinOnclick(k); });
    }
    // The whole video row is a button too.
    if (engine::SceneObject* video = Row(6)) OnClick(engine::ObjectRef(video), [this] { GetCoinOnclick(6); });
    RefreshUI();
}

engine::SceneObject* CoinUI::Row(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= coinItemList.size()) return nullptr;
    return coinItemList[static_cast<size_t>(index)].Get();
}

void CoinUI::Active() {
    BaseUI::Active();
    GameTools::HideBanner();
    SendBoth("2_open_storage_op_imp_0");
    totalTime = NowSeconds();
    RefreshUI();
}

void CoinUI::RefreshUI() {
    GameData& data = GameData::Instance();
    // Remove-ads is offered until it is bought: its row and the text row that also sells it.
    const bool adsRemoved = data.gamePlayer.removeads;
    if (engine::SceneObject* row = Row(5)) row->SetActive(!adsRemoved);
    if (engine::SceneObject* text = coin_Text2.Get(); text && text->parent()) text->parent()->SetActive(!adsRemoved);
    if (engine::SceneObject* video = Row(6)) SetActive(Bind(video, "ItemBgGray"), !GameTools::CanWatchVideo());
    for (int index = 7; index <= 9; ++index) {
        engine::SceneObject* row = Row(index);
        if (!row) continue;
        const Social social = SocialOf(index);
        // A mark of 1 means paid: the button gives way to the tick.
        const bool paid = (data.*social.flag)() == 1;
        SetActive(Bind(row, "Coin_Buy"), !paid);
        SetActive(Bind(row, "CoinGou"), paid);
    }
    SetText(coinnum, std::to_string(data.gamePlayer.coin));
    // The order follows rows 6 to 9, so row 8 reads amounts[2], the Twitter coins.
    const int32_t amounts[] = {GameConfig::freeCoin_Video, GameConfig::freeCoin_FB, GameConfig::freeCoin_Twitter,
                               GameConfig::freeCoin_Share};
    for (int index = 6; index <= 9; ++index)
        if (engine::SceneObject* row = Row(index))
            SetText(Bind(row, "Coin_Buy/MoneyText"), std::to_string(amounts[index - 6]));
}

void CoinUI::GetCoinOnclick(int index) {
    if (index >= 0 && index <= 5) {
        // The wait overlay goes up before the payment starts; GrantPurchase in the economy takes
        // it down when the purchase is reported.
        UIManager::Show("FullScreenCircleUI", UIEffect::Nothing);
        GameTools::GamePay(std::string(kRowProducts[index]));
    } else if (index == 6) {
        // The reward is kept only for a video that started; the economy keeps one request at a time.
        if (auto economy = CoinEconomy::Instance()) economy->RequestVideo([] { ShowCoinChange(""); });
    } else if (index >= 7 && index <= 9) {
        if (index == 7) GameTools::OpenIntent(GameSettings::FacebookUrl());
        if (index == 8) GameTools::OpenIntent(GameSettings::TwitterUrl());
        if (index == 9) GameTools::ShareGame();
        // The page or the sharing opens on each tap, but PaySocial pays only while the mark is not
        // yet set.
        PaySocial(index);
    }
    RefreshUI();
}

void CoinUI::PaySocial(int index) {
    GameData& data = GameData::Instance();
    const Social social = SocialOf(index);
    if ((data.*social.flag)() == 1) return;
    auto economy = CoinEconomy::Instance();
    if (!economy) return;
    // Mark and coins change inside one Grant, so they are saved together and the coins are not
    // kept without the mark that blocks a second payment.
    economy->Grant([&](GamePlayer& player) {
        (data.*social.setFlag)(1);
        player.coin += social.coins;
    });
    BubbleUI::Toast(BubbleUIType::CoinCallBack, "+" + std::to_string(social.coins));
}

void CoinUI::ShowCoinChange(const std::string&) {
    auto economy = CoinEconomy::Instance();
    if (!economy) return;
    economy->Grant([](GamePlayer& player) { player.coin += GameConfig::freeCoin_Video; });
    BubbleUI::Toast(BubbleUIType::CoinCallBack, "+" + std::to_string(GameConfig::freeCoin_Video));
    // The economy's own redraw does not include this store. The method is static because the
    // reward may arrive when the store is gone, so the store is looked up here.
    if (auto store = UIManager::Get<CoinUI>()) store->RefreshUI();
}

void CoinUI::CoinText2Onlick(engine::SceneObject* go) {
    UIManager::Show("FullScreenCircleUI", UIEffect::Nothing);
    if (go) {
        engine::ObjectRef tapped(go);
        engine::TweenScale(go, 0.9f, 0.1f).OnComplete([tapped] { engine::TweenScale(tapped.Get(), 1, 0.1f); });
    }
    GameTools::GamePay(std::string(BuyType::Buy_RemoveAds));
}

void CoinUI::CoinCallBack(const std::string& buyId) {
    // PackCoins is 0 for remove-ads and all categories, so those redraw the store without telling
    // the openers.
    if (CoinEconomy::PackCoins(buyId) > 0) onCoinChange.Raise();
    RefreshUI();
}

void CoinUI::BackBtnOnclick() {
    const int32_t stay = NowSeconds() - totalTime;
    // Times are whole seconds, so more than 4 means at least 5: a stay of 7 sends the first event,
    // a stay of 12 sends both.
    if (stay > 4) SendBoth("2_stay5s_storage_op_imp_0");
    if (stay > 9) SendBoth("2_stay10s_storage_op_imp_0");
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("CoinUI", UIEffect::RightOut);
}

void CoinUI::InitUIStatus() { onCoinChange.Clear(); }
