#pragma once

#include <cstdint>

#include "app/ui/BaseManager.h"
#include "app/ui/PopupsType.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "home/LoginRetry.h"
#include "online/bridge/NetWorkManager.h"
#include "results/ResultNeighbours.h"

class MainUI_Second;

// The home controller: created once at the end of start-up and kept for the run. It shows the home, logs the
// player in and tries again after failures, answers each successful login (which record to keep, adopting the
// online one, the login analytics), routes a chosen quick-match difficulty through its checks, opens the
// friend list and the profile, and knows the emoji prices behind the shop's red dot.
class MainManager : public BaseManager, public HomeController {
public:
    static MainManager*& Instance();

    engine::Ref<MainUI_Second> mainUI;
    // Price in coins of each emoji set sold in the shop.
    engine::OrderedMap<int32_t, int32_t> emojiPriceDic;
    LoginRetry loginRetry;

    ~MainManager() override {
        if (Instance() == this) Instance() = nullptr;
    }
    void OnCreated() override;
    void OnStarted() override;
    // Starts the login that is due, and the reconciliation a battle held back.
    void OnTick() override;

    // True when some emoji set is not owned and the coins cover it.
    bool ShowShopRedPoint() const override;
    // Redraws the home, and the profile when it exists, from the record.
    void RefashMainUI();

    // A guest login while nothing was ever saved, else the automatic login. Without online settings there is no
    // login at all; without a network the login waits for one.
    void AutoLogin();
    void OnLoginResponse(NetWorkManager::ResponseType type, bool isSuccess);
    // The login milestones of the record as it is now.
    static void LoginSussessAddEvent();

    void OnMatchDifficultyOnclick(int difficulty);
    void OnPlayWithFriendsBtnOnlick();
    void OnInfoBtnOnlick();
    void OnSettingButtonOnclick() {}
    void OnFBLoginBtnOnclick() {}

    // Which record to keep after a Facebook login brought another player's: the account's (agree) or this
    // device's (against), each confirmed once more.
    void OnAgreeBtnOnlick_First(PopupsType kind);
    void OnAgainstBtnOnclick_First(PopupsType kind);
    void OnAgreeFbToLocal(PopupsType kind);
    void OnAgreeLocalToFb(PopupsType kind);

    // True while a battle or a result screen is up, or an online match is being played: a login then does not
    // replace the record in memory until it is over.
    static bool InBattleOrResult();
    bool reconcilePending() const { return m_reconcilePending; }
    // The Facebook login's question which record to keep waits, like the reconciliation, for the battle or
    // result to end.
    bool questionPending() const { return m_questionPending; }

private:
    void InitEmojiPrice();
    void Reconcile();
    void AskWhichRecord();
    // Shows the generic dialog of `kind` and hands its agree (and against) answer of this showing to the handlers.
    void AskInDialog(PopupsType kind, void (MainManager::*agree)(PopupsType), void (MainManager::*against)(PopupsType));
    static double Now();

    bool m_started = false;
    bool m_reconcilePending = false;
    bool m_questionPending = false;
};
