#pragma once

#include "app/ui/BaseUI.h"
#include "board/NeighbourScreens.h"
#include "engine/core/Subscription.h"

// The time-up dialog of timed single-player levels: a 10 s count-down during which more time can be bought for
// coins or for a rewarded video; when it runs out, or the player closes it, the level is lost. The battle
// screen opens it, assigns the three callbacks and hides it once the bought time is added.
class PopupTimeOutUI : public BaseUI, public TimeOutDialog {
public:
    engine::ObjectRef backGround, backBtn, oneBtnView, twoBtnView, videoBtn, coinBtn_One, coinBtn_Two, coinText_One,
        coinText_Two, timeOutText;
    PopupTimeOutUIInfo info;
    // A pay or video choice was made.
    bool onclicked = false;
    int timeLeft = 10;
    // The count-down is stopped.
    bool timeOut = false;

    void OnCreated() override;
    void RefreshUI(const PopupTimeOutUIInfo& newInfo) override;
    // Once a second, also while hidden (then idle).
    void Timing();
    void CoinBtnOnlick();
    void VideoBtnOnlick();
    void BackBtnOnclick() override;
    // The coin store granted coins.
    void OnCoinChange();
    // A hidden dialog counts no more.
    void Hide() override;

    // True while the coin store the dialog opened covers it.
    bool waitingForStore() const { return m_storeOpen; }

private:
    // Every frame while the store or a video has the dialog's place: gives it back when they are done.
    void CheckStore();
    void OnFocus(bool hasFocus);
    void ShowPrices();

    bool m_storeOpen = false, m_boughtInStore = false, m_videoPlaying = false, m_lost = false;
};
