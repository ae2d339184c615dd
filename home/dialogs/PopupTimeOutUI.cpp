/*
 * Gives the player ten counts to continue a lost level with coins or a video, and reports the
 * outcome through events. The clock's seconds drive the count and its frames watch for the coin
 * store closing. The flag timeOut halts the count for any reason, not just at zero, while
 * onclicked blocks a second choice and m_lost keeps the loss from being raised twice. RefreshUI
 * must run for each opening, as it resets all of these.
 */
#include "home/dialogs/PopupTimeOutUI.h"

#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "engine/ui/Text.h"
#include "home/dialogs/FocusWatcher.h"

void PopupTimeOutUI::OnCreated() {
    BaseUI::OnCreated();
    if (auto clock = TimeManager::Instance()) {
        Subscribe("seconds", clock->OnSeconds, [this] { Timing(); });
        Subscribe("frames", clock->OnUpdate, [this] { CheckStore(); });
    }
    backGround = Bind(sceneObject, "BackGround");
    backBtn = Bind(sceneObject, "BackBtn");
    oneBtnView = Bind(sceneObject, "OneBtnView");
    twoBtnView = Bind(sceneObject, "TwoBtnView");
    videoBtn = Bind(sceneObject, "TwoBtnView/VideoBtn");
    coinBtn_One = Bind(sceneObject, "OneBtnView/CoinBtn");
    coinBtn_Two = Bind(sceneObject, "TwoBtnView/CoinBtn");
    coinText_One = Bind(sceneObject, "OneBtnView/CoinBtn/CoinBtnText");
    coinText_Two = Bind(sceneObject, "TwoBtnView/CoinBtn/CoinBtnText");
    timeOutText = Bind(sceneObject, "TimeOutText");
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(videoBtn, [this] { VideoBtnOnlick(); });
    OnClick(coinBtn_One, [this] { CoinBtnOnlick(); });
    OnClick(coinBtn_Two, [this] { CoinBtnOnlick(); });
    if (auto obj = sceneObject.Get()) {
        // An existing watcher is reused, so the object does not end up with two reporting the same
        // focus change.
        auto watcher = obj->GetComponent<FocusWatcher>();
        if (!watcher) watcher = obj->AddComponent<FocusWatcher>();
        watcher->onFocus = [this](bool hasFocus) { OnFocus(hasFocus); };
    }
}

// Starts a fresh round. It also runs after a purchase with the dialog's own info as the argument,
// which makes the assignment below a harmless self-copy.
void PopupTimeOutUI::RefreshUI(const PopupTimeOutUIInfo& newInfo) {
    onclicked = false;
    timeOut = false;
    m_storeOpen = m_boughtInStore = m_videoPlaying = m_lost = false;
    info = newInfo;
    timeLeft = 10;
    SetText(timeOutText, std::to_string(timeLeft));
    // Needs the new info, so it comes after the assignment. Both price texts are filled, whichever
    // view is shown.
    ShowPrices();
    // The two-button view appears only when a video is both allowed and ready.
    const bool video = GameTools::CanWatchVideo() && GameTools::HasVideo();
    SetActive(twoBtnView, video);
    SetActive(oneBtnView, !video);
}

void PopupTimeOutUI::ShowPrices() {
    // Having exactly the price is enough: 50 coins for a price of 50 stays white, 49 turns red.
    const bool short_ = GameData::Instance().gamePlayer.coin < info.needCoin;
    const engine::Color color = short_ ? engine::Color{0.78f, 0, 0, 1} : engine::Color::White();
    for (auto* ref : {&coinText_One, &coinText_Two}) {
        if (auto t = TextOf(*ref)) {
            t->text = std::to_string(info.needCoin);
            t->color = color;
        }
    }
}

void PopupTimeOutUI::Timing() {
    // The clock keeps ticking while the dialog is halted or hidden; this test is what stops the
    // count.
    if (timeLeft < 0 || timeOut) return;
    // The number is written before it is lowered. The first tick writes 10 again and leaves 9, and
    // the eleventh writes 0 and ends the round.
    SetText(timeOutText, std::to_string(timeLeft));
    if (timeLeft == 0) {
        timeOut = true;
        // Set before the event, so a Back press during the slide-out cannot report the loss again.
        m_lost = true;
        onBackOnclick.Raise();
        UIManager::Hide("PopupTimeOutUI", UIEffect::RightOut);
    }
    --timeLeft;
}

void PopupTimeOutUI::CoinBtnOnlick() {
    if (GameData::Instance().gamePlayer.coin < info.needCoin) {
        // With too few coins the store opens instead. onclicked stays false, so the buttons work
        // again once the store closes, and m_storeOpen blocks a second opening meanwhile.
        if (onclicked || m_storeOpen) return;
        timeOut = true;
        UIManager::Show("LoadingUI", UIEffect::Nothing);
        if (auto source = UIManager::Show<CoinChangeSource>(UIEffect::RightIn)) {
            m_storeOpen = true;
            m_boughtInStore = false;
            // Subscribed under its own key so that it can be dropped alone, leaving the clock
            // subscriptions in place.
            Subscribe("storeCoins", source->onCoinChange, [this] { OnCoinChange(); });
        } else {
            timeOut = false;  // no store to wait for
        }
        return;
    }
    if (onclicked) return;
    // No coins are taken here; the button only reports the choice, once per round.
    onclicked = true;
    timeOut = true;
    onCoinBtnOnclick.Raise();
}

void PopupTimeOutUI::VideoBtnOnlick() {
    if (onclicked) return;
    onclicked = true;
    timeOut = true;
    // Set before the event, since a listener may start the video at once and the focus change must
    // find the flag.
    m_videoPlaying = true;
    onVideoBtnOnclick.Raise();
}

void PopupTimeOutUI::OnCoinChange() {
    // The count starts again at 10 once the store is gone, not while it still covers the dialog.
    m_boughtInStore = true;
    // The balance has changed, so the price may turn from red to white.
    ShowPrices();
    if (auto battle = UIManager::Get<StandAloneBattleUI>()) battle->OnCoinChange();
}

void PopupTimeOutUI::CheckStore() {
    // Polled each frame, as the store's closing is noticed only by finding it absent or inactive.
    if (!m_storeOpen || !isActive()) return;
    BaseUI* store = UIManager::GetUIInstance("CoinUI");
    if (store && store->isActive()) return;
    m_storeOpen = false;
    Unsubscribe("storeCoins");
    if (m_boughtInStore) {
        // A purchase restarts the whole round, with ten counts and a new look at whether a video
        // is ready.
        RefreshUI(info);
    } else {
        timeOut = false;  // nothing bought: the count goes on where it stopped
    }
}

void PopupTimeOutUI::OnFocus(bool hasFocus) {
    // A video that closed without paying gives the dialog back; a reward would have hidden it already.
    if (!hasFocus || !m_videoPlaying || !isActive()) return;
    m_videoPlaying = false;
    // Both choices open again, and the count goes on from where it stopped.
    onclicked = false;
    timeOut = false;
}

void PopupTimeOutUI::BackBtnOnclick() {
    // The level is lost once: a second press or the Back key during the slide-out does nothing.
    if (m_lost) return;
    m_lost = true;
    timeOut = true;
    onBackOnclick.Raise();
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("PopupTimeOutUI", UIEffect::RightOut);
}

void PopupTimeOutUI::Hide() {
    BaseUI::Hide();
    // Halts the ticks that go on while hidden, until the next RefreshUI.
    timeOut = true;
    m_storeOpen = m_videoPlaying = false;
    // Covers a dialog hidden while the store is still open, when CheckStore will not get to drop
    // the subscription.
    Unsubscribe("storeCoins");
}
