/*
 * Runs the emoji and avatar shop: OnCreated binds the template and wires the taps, and SetData
 * picks the page, redraws ownership from the player record, sorts owned entries to the top and
 * fits the lists to where the shop sits. A purchase checks ownership and balance, changes the
 * record through CoinEconomy, and only then updates the marks, the balance and the listeners.
 * Emoji rows come from the template, while avatar cells are created at the first SetData and kept
 * in a map for later redraws. Embedding records the shop's place on the home page so that Hide can
 * put it back there.
 */
#include "shop/ShopUI.h"

#include <algorithm>

#include "app/EngineSlot.h"
#include "app/data/GameData.h"
#include "app/data/NetWorkBridge.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "board/NeighbourScreens.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "online_sdk/state/Player.h"
#include "shop/BubbleUI.h"
#include "shop/CoinEconomy.h"
#include "shop/GetMoreCoins.h"
#include "shop/PopupGiftUI.h"
#include "shop/ShopAvatorItem.h"

namespace {

// Keeps the red-dot event outside the screen object, so the static accessor can hand it out
// without a ShopUI at hand.
struct ShopPageEvents {
    engine::Event<> onRedPointNeedRefresh;
};

}  // namespace

engine::Event<>& ShopPage::onRedPointNeedRefresh() { return GameState<ShopPageEvents>().onRedPointNeedRefresh; }

namespace {

// The key of the account picture's cell in avatorItemDic. The other keys are avatar names from the
// price table, so this one must not match any of them.
const char* const kAccountPicture = "FBPlayerAvatar";

void SendBoth(const std::string& eventId) {
    GameTools::AddDesignEvent_GA(eventId);
    GameTools::AddDesignEvent_Adjust(eventId);
}

// A marked tab shows its background with white text, an unmarked one hides it and uses black text.
// A tab without a label still has its background switched.
void MarkTab(const ShopUI& shop, const engine::ObjectRef& tab, bool marked) {
    shop.SetActive(shop.Bind(tab, "TabBG"), marked);
    engine::SceneObject* label = shop.Bind(tab, "TabText").Get();
    if (auto text = label ? label->GetComponent<engine::ui::Text>() : nullptr)
        text->color = marked ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
}

// How much of the foot of the home's page `page` the home's bottom menu covers, in the page's units; 0 outside
// the home.
float MenuCoverOf(engine::SceneObject* page) {
    // Climbs from the page's parent towards the root and stops at the first ancestor where a
    // "BottomPanel" with a rect is found. A null page or a chain without that panel falls through
    // to 0.
    for (engine::SceneObject* o = page ? page->parent() : nullptr; o; o = o->parent())
        if (engine::SceneObject* menu = o->Find("BottomPanel"))
            if (auto rect = menu->rectTransform()) return rect->rect().height;
    return 0;
}

// The popup is shown first and filled afterwards, since the data goes to the screen that Show
// returns; if it returns none, nothing happens.
void ShowGiftHint(const PopupGiftInfo& gift) {
    if (auto hint = UIManager::Show<PopupGiftUI>(UIEffect::RightIn)) hint->RefreshUI(gift);
}

// The store's coin action for the shop: its balance follows the packs bought there.
void RedrawShopCoins() {
    if (auto shop = UIManager::Get<ShopUI>()) shop->OnCoinChange();
}

}  // namespace

void ShopUI::OnCreated() {
    BaseUI::OnCreated();
    titleFont = Bind(sceneObject, "ShopUI_TitleFont");
    upLine = Bind(sceneObject, "ShopUI_UpLine");
    coinPos = Bind(sceneObject, "CoinPos");
    coinText = Bind(coinPos, "CoinText");
    coinBtn = Bind(coinPos, "MainUI_Add");
    backBtn = Bind(sceneObject, "ShopUI_BackBtn");
    avatorBtn = Bind(sceneObject, "ShopUI_AvatorBtn");
    emojiBtn = Bind(sceneObject, "ShopUI_EmojiBtn");
    emojiView = Bind(sceneObject, "ShopUI_EmojiView");
    avatorView = Bind(sceneObject, "ShopUI_AvatorView");
    emojiContent = Bind(emojiView, "ScrollView/Viewport/Content");
    avatorContent = Bind(avatorView, "ScrollView/Viewport/Content");
    OnClick(backBtn, [this] { BackBtnOnlick(); });
    OnClick(avatorBtn, [this] {
        MusicManager::Play(MusicType::btnButton);
        SetData(ShopType::AVATOR);
    });
    OnClick(emojiBtn, [this] {
        MusicManager::Play(MusicType::btnButton);
        SetData(ShopType::EMOJI);
    });
    OnClick(coinBtn, [this] { CoinBtnOnlick(); });
    if (engine::SceneObject* content = emojiContent.Get()) {
        // Rows are matched to sets by name, never by their position among the siblings, because
        // SetData moves owned rows to the front. Children whose name is not in the emoji table are
        // left alone.
        for (size_t i = 0; i < content->childCount(); ++i) {
            engine::SceneObject* row = content->GetChild(i);
            const int set = ShopRules::EmojiSetOfRow(row->name());
            if (set < 0) continue;
            // The tap handler keeps this reference rather than the raw row pointer, and ShowBlue
            // resolves it at the time of the tap.
            engine::ObjectRef ref(row);
            emojiItemDic[set] = ref;
            OnClick(ref, [this, ref] { ShowBlue(ref); });
            const int32_t price = ShopRules::EmojiPrice(set);
            // Only sets with a positive price get a buy handler. Sets 0 and 12 have price -1, so
            // their rows are never wired to a purchase.
            if (price > 0) OnClick(Bind(row, "Shop_Buy"), [this, price, set] { EmojiCoinFunding(price, set); });
            if (set == 12)
                OnClick(Bind(row, "Shop_InfoBtn"), [] {
                    // The sign-in hint: set 12 is the gift of day 7.
                    ShowGiftHint({PopupGiftType::emoji, "emoji_8_", 7});
                });
        }
    }
    // On a notched phone the header, the balance and both lists all move by the same 80 units,
    // which keeps their spacing, and the top bar grows by that amount to stay behind them. A new
    // element in the header needs the same shift.
    if (UIManager::IsBangs()) {
        for (const auto& part : {titleFont, backBtn, avatorBtn, emojiBtn, upLine}) MoveDown(part, 80, Shift::Local);
        MoveDown(coinPos, 80, Shift::Anchored);
        MoveDown(emojiView, 80, Shift::Anchored);
        MoveDown(avatorView, 80, Shift::Anchored);
        GrowTopBar(80);
    }
}

// The order matters: ownership marks first, then the sorting, then the avatar cells if there are
// none yet, their states and order, and the placement last. A value that is neither page leaves
// the tabs and views as they are but still refreshes everything else.
void ShopUI::SetData(ShopType page) {
    if (page == ShopType::AVATOR) {
        SetActive(emojiView, false);
        SetActive(avatorView, true);
        MarkTab(*this, avatorBtn, true);
        MarkTab(*this, emojiBtn, false);
        SendBoth("2_open_buyavatar_iap_imp_0");
    } else if (page == ShopType::EMOJI) {
        SetActive(emojiView, true);
        SetActive(avatorView, false);
        MarkTab(*this, emojiBtn, true);
        MarkTab(*this, avatorBtn, false);
        SendBoth("2_open_buyemoji_iap_imp_0");
    }
    RefreshEmojiStates();
    // Owned sets come first, the last owned one at the top.
    for (int set : GameData::Instance().gamePlayer.emojiHaveList)
        if (auto row = emojiItemDic.find(set); row != emojiItemDic.end())
            if (engine::SceneObject* obj = row->second.Get()) obj->SetAsFirstSibling();
    // The cells are built once and reused. If the content object was missing, the map stays empty
    // and the next call tries again.
    if (avatorItemDic.empty()) BuildAvatarCells();
    // States follow the record: avatars a sign-in gift gave show as owned at once.
    RefreshAvatarStates();
    // Each move goes to the very front, so an owned list of Avator_3, Avator_7 ends with Avator_7
    // above Avator_3. The account picture is moved after this loop and therefore lands above them
    // all.
    for (const std::string& owned : GameData::Instance().gamePlayer.shopAvatorHaveList)
        if (auto cell = avatorItemDic.find(owned); cell != avatorItemDic.end())
            if (engine::SceneObject* obj = cell->second.Get()) obj->SetAsFirstSibling();
    if (auto account = avatorItemDic.find(kAccountPicture); account != avatorItemDic.end())
        if (engine::SceneObject* obj = account->second.Get()) obj->SetAsFirstSibling();
    Embedding();
}

// Decides by the parent's name alone whether the shop is a page of the home or stands over another
// screen, and sets the back button and the lists' lower edge to match.
void ShopUI::Embedding() {
    engine::SceneObject* self = transform.Get();
    engine::SceneObject* parent = self ? self->parent() : nullptr;
    const bool inHome = parent && parent->name() == "ShopView";
    if (inHome) {
        // The page and the shop's place on it are remembered for Hide. They are read afresh on
        // each call, so the shop must already be in its proper place on the page when this runs.
        fristParent = engine::ObjectRef(parent);
        if (auto rect = self->rectTransform()) {
            m_pageAnchoredPosition = rect->anchoredPosition;
            m_pageSizeDelta = rect->sizeDelta;
        }
        SetActive(backBtn, false);
    } else {
        SetActive(backBtn, true);
    }
    // In the home the lists end on its bottom menu, so no row scrolls on behind or below it.
    const float foot = inHome ? MenuCoverOf(parent) : 0;
    // Only the lower edge changes and the horizontal offset is kept. With a menu 120 units high
    // the lists end 120 units up; outside the home the value is 0 and they use the full height.
    for (const auto& view : {emojiView, avatorView})
        if (engine::SceneObject* obj = view.Get())
            if (auto rect = obj->rectTransform()) rect->SetOffsetMin({rect->offsetMin().x, foot});
}

// Touches only the rows of owned sets, swapping the buy and info buttons for the owned mark; other
// rows keep the look they have. An owned set without a row in the template is skipped.
void ShopUI::RefreshEmojiStates() {
    GameData& data = GameData::Instance();
    SetText(coinText, std::to_string(data.gamePlayer.coin));
    for (int set : data.gamePlayer.emojiHaveList) {
        auto row = emojiItemDic.find(set);
        if (row == emojiItemDic.end()) continue;
        engine::SceneObject* obj = row->second.Get();
        SetActive(Bind(obj, "Shop_Have"), true);
        SetActive(Bind(obj, "Shop_Buy"), false);
        SetActive(Bind(obj, "Shop_InfoBtn"), false);
    }
}

// Has no guard against running twice, which would add a second set of cells, so SetData calls it
// only while the map is empty.
void ShopUI::BuildAvatarCells() {
    engine::SceneObject* content = avatorContent.Get();
    if (!content) return;
    GameData& data = GameData::Instance();
    // Both callbacks are attached before the cell gets its data, and they lead back to this shop,
    // which holds all the purchase and selection logic.
    auto hook = [this](ShopAvatorItem* cell) {
        cell->onShopAvatorItemOnlick = [this](BaseItem* item) { OnShopAvatorItemOnlick(item); };
        cell->onBuyAvatorBtnOnlick = [this](BaseItem* item) { OnBuyAvatorBtnOnlick(item); };
    };
    if (!data.gamePlayer.imgUrl.empty()) {
        if (auto cell = UIManager::CreateItem<ShopAvatorItem>(content)) {
            ShopAvatorInfo info;
            // This cell gets a picture address but no name. The empty name is what later tells the
            // account picture from the shop's avatars.
            info.url = data.gamePlayer.imgUrl;
            hook(cell);
            cell->SetItemData(info);
            avatorItemDic[kAccountPicture] = cell->sceneObject;
        }
    }
    // Made at once rather than one by one: the order by ownership then holds from the first showing.
    for (const auto& [avatar, price] : data.ShopAvatorDic) {
        auto cell = UIManager::CreateItem<ShopAvatorItem>(content);
        if (!cell) continue;
        ShopAvatorInfo info;
        info.name = avatar;
        info.price = price;
        hook(cell);
        cell->SetItemData(info);
        avatorItemDic[avatar] = cell->sceneObject;
    }
}

// Name and price come from the cell's own data rather than the map key, because the account
// picture's key is not an avatar name in the record.
void ShopUI::RefreshAvatarStates() {
    const GamePlayer& player = GameData::Instance().gamePlayer;
    for (const auto& [key, ref] : avatorItemDic)
        if (ShopAvatorItem* cell = ItemHolder::ItemOf<ShopAvatorItem>(ref))
            cell->SetShopAvatorItemType(ShopRules::AvatarState(player, cell->info.name, cell->info.price));
}

// Keeps one row highlighted: every row is cleared first and then the tapped one is marked. Tapping
// the same row again returns early. This is display only and changes nothing in the player record.
void ShopUI::ShowBlue(const engine::ObjectRef& row) {
    if (row == preItemTran) return;
    for (const auto& [set, ref] : emojiItemDic) {
        engine::SceneObject* obj = ref.Get();
        SetActive(Bind(obj, "Shop_ItemBgKuangSelect"), false);
        SetActive(Bind(obj, "Shop_SelectObj"), false);
        SetActive(Bind(obj, "Shop_UnSelectObj"), true);
    }
    engine::SceneObject* obj = row.Get();
    SetActive(Bind(obj, "Shop_ItemBgKuangSelect"), true);
    SetActive(Bind(obj, "Shop_SelectObj"), true);
    SetActive(Bind(obj, "Shop_UnSelectObj"), false);
    preItemTran = row;
}

void ShopUI::NotEnoughCoins() {
    // The coin store is offered for what is missing.
    GetMoreCoins::Offer(RedrawShopCoins);
}

// Ownership is checked before the balance, so a set already owned is neither charged again nor
// answered with the coin store. A balance equal to the price is enough: with 250 coins, set 3 at
// 200 leaves 50 and adds 3 to the owned list.
void ShopUI::EmojiCoinFunding(int32_t coin, int emojiType) {
    GameData& data = GameData::Instance();
    auto& owned = data.gamePlayer.emojiHaveList;
    if (std::find(owned.begin(), owned.end(), emojiType) != owned.end()) return;
    if (data.gamePlayer.coin < coin) {
        NotEnoughCoins();
        return;
    }
    auto economy = CoinEconomy::Instance();
    // A negative price would pass the balance test above, and subtracting it would add coins, so
    // it is refused here.
    if (!economy || coin < 0) return;
    // Taking the coins and adding the set happen in one callback, so the record never gets one
    // without the other.
    economy->Grant([coin, emojiType](GamePlayer& player) {
        player.coin -= coin;
        player.emojiHaveList.push_back(emojiType);
    });
    // Raised after the grant, so listeners that read the record find the new balance.
    onCoinChange().Raise();
    RefreshEmojiStates();
    BubbleUI::Toast(BubbleUIType::EmojiCallBack, "");
    onRedPointNeedRefresh().Raise();
    if (const std::string umeng = ShopRules::EmojiUmengId(emojiType); !umeng.empty()) {
        GameTools::UmenStatistics(umeng);
        GameTools::AddDesignEvent_GA(ShopRules::EmojiDesignId(emojiType));
    }
}

// Serves two kinds of cell: a sign-in avatar only opens the hint with its day and costs nothing,
// while a sold one goes through the ownership and balance checks to the purchase.
void ShopUI::OnBuyAvatorBtnOnlick(BaseItem* item) {
    auto cell = dynamic_cast<ShopAvatorItem*>(item);
    if (!cell) return;
    // A copy, so the checks, the charge and the analytics all use the same name and price even
    // though the cell is changed along the way.
    const ShopAvatorInfo info = cell->info;
    if (info.natureType == ShopAvatorNatureType::Daily) {
        // The sign-in hint: the day that gives this avatar.
        ShowGiftHint({PopupGiftType::avatar, info.name, info.getDay});
        return;
    }
    GameData& data = GameData::Instance();
    auto& owned = data.gamePlayer.shopAvatorHaveList;
    // Bought once: a second tap in the same frame finds it owned.
    if (info.price < 0 || info.type != ShopAvatorType::Unacquired ||
        std::find(owned.begin(), owned.end(), info.name) != owned.end())
        return;
    if (data.gamePlayer.coin < info.price) {
        NotEnoughCoins();
        return;
    }
    auto economy = CoinEconomy::Instance();
    if (!economy) return;
    // The callback refers to the local copy above, so it is valid only while this method is
    // running.
    economy->Grant([&info](GamePlayer& player) {
        player.coin -= info.price;
        player.shopAvatorHaveList.push_back(info.name);
    });
    // Buying does not put the avatar into use: it becomes owned but unselected, and a separate tap
    // on the cell selects it.
    cell->SetShopAvatorItemType(ShopAvatorType::Unselected);
    onCoinChange().Raise();
    SetText(coinText, std::to_string(data.gamePlayer.coin));
    BubbleUI::Toast(BubbleUIType::EmojiCallBack, "");
    EventStatistics(info.name, false);
}

// Only an owned avatar that is not in use reacts; taps on one that is unowned or already selected
// do nothing.
void ShopUI::OnShopAvatorItemOnlick(BaseItem* item) {
    auto cell = dynamic_cast<ShopAvatorItem*>(item);
    if (!cell || cell->info.type != ShopAvatorType::Unselected) return;
    // Any selected cell is cleared before the tapped one is marked, so two cells never show as in
    // use together.
    for (const auto& [key, ref] : avatorItemDic)
        if (ShopAvatorItem* other = ItemHolder::ItemOf<ShopAvatorItem>(ref);
            other && other->info.type == ShopAvatorType::Selected)
            other->SetShopAvatorItemType(ShopAvatorType::Unselected);
    cell->SetShopAvatorItemType(ShopAvatorType::Selected);
    // An empty name means the account picture. It is stored in the record as it is, but sent to
    // the online profile as "UsingUrl".
    const std::string avatar = cell->info.name;
    if (auto economy = CoinEconomy::Instance())
        economy->Grant([&avatar](GamePlayer& player) { player.avatorName = avatar; });
    // The online profile follows without waiting; the local choice stands either way.
    if (auto net = NetWorkBridge::Current(); net && net->GetPlayer())
        pvpsdk::Player::OpUpdateUserAvatar(avatar.empty() ? "UsingUrl" : avatar);
    EventStatistics(avatar, true);
}

// Names without a label, such as "Avator_0" and the account picture's empty name, send nothing.
// Buying "Avator_1" sends "2_2_girl_buyavatar_iap_buy_0".
void ShopUI::EventStatistics(const std::string& name, bool use) {
    const std::string label = ShopRules::AvatarLabel(name);
    if (label.empty()) return;
    GameTools::AddDesignEvent_GA("2_" + label + (use ? "_buyavatar_iap_use_0" : "_buyavatar_iap_buy_0"));
}

// Updates the marks only; newly owned entries move to the top at the next SetData.
void ShopUI::RefreshOwned() {
    RefreshEmojiStates();
    RefreshAvatarStates();
}

void ShopUI::OnCoinChange() { SetText(coinText, std::to_string(GameData::Instance().gamePlayer.coin)); }

void ShopUI::OnGetMoreBtnOnlick() { GetMoreCoins::OpenStoreSoon(RedrawShopCoins); }

// The subscription needs the screen that Show returns, so the shop starts listening after the coin
// source is opened, and does nothing more if there is none.
void ShopUI::CoinBtnOnlick() {
    MusicManager::Play(MusicType::btnButton);
    if (auto source = UIManager::Show<CoinChangeSource>(UIEffect::RightIn))
        Subscribe(source->onCoinChange, [this] { OnCoinChange(); });
}

void ShopUI::BackBtnOnlick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("ShopUI", UIEffect::RightOut);
}

// Closing has two outcomes: with a remembered home page the shop goes back into it and stays
// visible, so BaseUI::Hide is not called; without one it is hidden like other screens.
void ShopUI::Hide() {
    InitUIStatus();
    engine::SceneObject* self = transform.Get();
    engine::SceneObject* page = fristParent.Get();
    if (!self) return;
    if (!page) {
        // Never embedded: an ordinary hide under its layer root.
        if (engine::SceneObject* root = UIManager::LayerRoot(type)) self->SetParent(root);
        BaseUI::Hide();
        return;
    }
    // Back into the home's shop page, where it stays visible, filling the page as it did when embedded (the
    // page's pivot is its top-left corner, so a zero local position would put the shop's centre there).
    self->SetParent(page);
    if (auto rect = self->rectTransform()) {
        rect->anchoredPosition = m_pageAnchoredPosition;
        rect->sizeDelta = m_pageSizeDelta;
    } else {
        self->SetLocalPosition({0, 0, 0});
    }
    self->SetLocalScale({1, 1, 1});
    // Runs last, because it reads the position and size again: after the restore above it stores
    // the same values. It also hides the back button and ends the lists at the home's menu once
    // more.
    Embedding();
}
