/*
 * Shows the current block of daily gifts and pays out the selected one. ShowUI builds the cells
 * and remembers the target, a button goes through Claim to ClaimCallBack, and GrantClaim writes
 * the gift and the advanced gift count through CoinEconomy. Coins then fly to the home's balance
 * through StartPayout and its routines, while other gifts open DailyGetGiftUI. The record is
 * changed before the payout or reveal starts, so closing the screen during either loses only the
 * show.
 */
#include "shop/DailyGiftUI.h"

#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/services/Timer.h"
#include "app/ui/UIManager.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "shop/CoinEconomy.h"
#include "shop/DailyGetGiftUI.h"
#include "shop/GiftItem.h"
#include "shop/GiftTrack.h"
#include "shop/ShopUI.h"

namespace {

engine::Routine CoinFlight(engine::ObjectRef coin, engine::Vec3 target, float delay) {
    co_await engine::WaitSeconds{delay};
    engine::SceneObject* obj = coin.Get();
    if (!obj) co_return;
    obj->SetActive(true);
    GameTools::PathMove(obj, target, [](engine::SceneObject* arrived) { engine::SceneObject::Destroy(arrived); });
    co_await engine::WaitSeconds{1.2};
    MusicManager::Play(MusicType::poolCoin);
}

// The home's balance counts up once the coins have landed, then the track closes. Everything it touches is looked up
// again after each wait: the player may have closed the track meanwhile.
engine::Routine CountUpThenClose(int32_t oldCoins, int32_t newCoins) {
    co_await engine::WaitSeconds{1.5};
    auto home = UIManager::Get<HomeScreen>();
    engine::SceneObject* block = home ? home->GetCoinTransform() : nullptr;
    if (engine::SceneObject* text = block ? block->FindDeep("MainUI_CoinText") : nullptr)
        GameTools::AccumulationNumber(oldCoins, newCoins, text, 0.7f, 0);
    co_await engine::WaitSeconds{1.0};
    if (BaseUI* track = UIManager::GetUIInstance("DailyGiftUI"); track && track->isActive())
        UIManager::Hide("DailyGiftUI", UIEffect::RightOut);
}

// Counted from the start of the payout, the coins leave between 0.6 and 1.0 s, their sounds follow
// 1.2 s after each start, the balance begins to count at 2.0 s and the track closes at 3.0 s.
engine::Routine Payout(DailyGiftUI* track, engine::ObjectRef screen, int32_t oldCoins, int32_t newCoins) {
    co_await engine::WaitSeconds{0.5};
    auto home = UIManager::Get<HomeScreen>();
    engine::SceneObject* block = home ? home->GetCoinTransform() : nullptr;
    engine::SceneObject* coinImage = block ? block->FindDeep("MainUI_CoinImage") : nullptr;
    engine::SceneObject* cell = track->targetItem.Get();
    // Without the icon, the cell or the screen just the flight is left out; the count and the
    // closing still follow.
    if (coinImage && cell && screen.Get()) {
        for (int i = 1; i <= 5; ++i) {
            engine::SceneObject* copy = engine::SceneObject::Instantiate(*coinImage, screen.Get());
            if (!copy) continue;
            // Hidden until its own delay is over, so the five copies do not lie on the cell while
            // they wait.
            copy->SetActive(false);
            copy->SetPosition(cell->position());
            if (auto host = TimeManager::Instance())
                engine::StartRoutine(
                    host, CoinFlight(engine::ObjectRef(copy), coinImage->position(), 0.1f * static_cast<float>(i)));
        }
    }
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, CountUpThenClose(oldCoins, newCoins));
}

}  // namespace

void DailyGiftUI::OnCreated() {
    BaseUI::OnCreated();
    backBtn = Bind(sceneObject, "BackBtn");
    twoBtnView = Bind(sceneObject, "TwoBtnView");
    claimBtnx1 = Bind(twoBtnView, "ClaimBtnx1");
    claimBtnx2 = Bind(twoBtnView, "ClaimBtnx2");
    oneBtnView = Bind(sceneObject, "OneBtnView");
    claimBtn = Bind(oneBtnView, "ClaimBtn");
    giftLayout = Bind(sceneObject, "GiftLayout");
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(claimBtn, [this] { Claim(1); });
    OnClick(claimBtnx1, [this] { Claim(1); });
    OnClick(claimBtnx2, [this] { Claim(2); });
}

void DailyGiftUI::ShowUI() {
    // Clears the last showing's claim: a flag left at true would make ClaimCallBack ignore every
    // tap.
    onclicked = false;
    targetItem = {};
    targetInfo = {};
    engine::SceneObject* layout = giftLayout.Get();
    // The child at 0 is destroyed again and again, so the loop relies on Destroy taking it out of
    // the parent at once.
    if (layout)
        while (layout->childCount() > 0) engine::SceneObject::Destroy(layout->GetChild(0));
    GameData& data = GameData::Instance();
    for (const GiftItemInfo& info : GiftTrack::Block(data.gamePlayer.dailyGiftCount, data.giftListDic)) {
        auto cell = UIManager::CreateItem<GiftItem>(layout);
        if (!cell) continue;
        cell->SetData(info);
        if (engine::SceneObject* obj = cell->sceneObject.Get()) obj->SetLocalScale({0.8f, 0.8f, 0.8f});
        // Just the selected cell can be claimed; if the block has none, targetItem stays empty and
        // ClaimCallBack does nothing.
        if (info.status == GiftItemStatus::selected) {
            targetInfo = info;
            targetItem = cell->sceneObject;
        }
    }
    // Doubling is offered only where a video can start now, as the time-up dialog offers one: a button that can
    // only spend the claim is not shown.
    const bool twoButtons = targetItem && targetInfo.type == GiftType::coin && GiftTrack::Coins(targetInfo, 1) > 0 &&
                            GameTools::CanWatchVideo() && GameTools::HasVideo();
    SetActive(twoBtnView, twoButtons);
    SetActive(oneBtnView, !twoButtons);
}

void DailyGiftUI::Claim(int multiple) {
    MusicManager::Play(MusicType::btnButton);
    // The grant waits 0.2 s after the click sound, so two quick taps can both be queued; the
    // onclicked check sits in the callback to let only the first through.
    Timer::Add(0.2f, 0, 1, [this, multiple] { ClaimCallBack(multiple); });
}

std::vector<int> DailyGiftUI::GrantClaim(const GiftItemInfo& info, int multiple, int32_t* oldCoins) {
    std::vector<int> unlocked;
    auto economy = CoinEconomy::Instance();
    if (!economy) return unlocked;
    economy->Grant([&](GamePlayer& player) {
        // The old balance is read inside the change, just before the coins are added, so the
        // count-up starts from the right number: a grant of 40 to a player with 100 reports 100
        // here and leaves 140 in the record.
        if (oldCoins) *oldCoins = player.coin;
        if (info.type == GiftType::coin)
            player.coin += GiftTrack::Coins(info, multiple);
        else
            unlocked = GiftTrack::GrantInto(player, info, [](int n) { return engine::Random::Range(0, n); });
        // The count moves on in the same Grant as the gift, so both are saved together and a stop
        // in between does not leave a paid gift unclaimed.
        player.dailyGiftCount = GiftTrack::ClaimNumber(player.dailyGiftCount) + 1;
    });
    if (auto shop = UIManager::Get<ShopUI>()) shop->RefreshOwned();
    return unlocked;
}

void DailyGiftUI::ClaimCallBack(int multiple) {
    if (onclicked || !targetItem) return;
    onclicked = true;
    // A copy, as the video's reward may run after another ShowUI has reset targetInfo.
    const GiftItemInfo info = targetInfo;
    if (info.type != GiftType::coin) {
        const std::vector<int> unlocked = GrantClaim(info, 1, nullptr);
        UIManager::Show("DailyGetGiftUI", UIEffect::Nothing);
        if (auto reveal = UIManager::Get<DailyGetGiftUI>()) reveal->RefreshUI(info, unlocked);
        UIManager::Hide("DailyGiftUI", UIEffect::RightOut);
        return;
    }
    if (multiple == 1) {
        int32_t oldCoins = 0;
        GrantClaim(info, 1, &oldCoins);
        StartPayout(oldCoins, GameData::Instance().gamePlayer.coin);
        return;
    }
    // Doubled after a paid video; without a video nothing is claimed, and the gift waits for the next showing.
    if (auto economy = CoinEconomy::Instance())
        economy->RequestVideo([info] {
            // The reward holds no pointer to the track: the gift is granted even if the track was
            // closed during the video, and the payout animation runs only if it is still showing.
            int32_t oldCoins = 0;
            GrantClaim(info, 2, &oldCoins);
            auto track = UIManager::Get<DailyGiftUI>();
            if (track && track->isActive()) track->StartPayout(oldCoins, GameData::Instance().gamePlayer.coin);
        });
}

void DailyGiftUI::StartPayout(int32_t oldCoins, int32_t newCoins) {
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, Payout(this, sceneObject, oldCoins, newCoins));
}

void DailyGiftUI::Hide() {
    BaseUI::Hide();
    if (engine::SceneObject* layout = giftLayout.Get())
        while (layout->childCount() > 0) engine::SceneObject::Destroy(layout->GetChild(0));
    // An empty target also stops a claim still in its 0.2 s delay, and a payout still in its first
    // wait then skips the coin flight.
    targetItem = {};
}

void DailyGiftUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("DailyGiftUI", UIEffect::RightOut);
}
