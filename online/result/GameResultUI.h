#pragma once

#include <string>
#include <vector>

#include "app/data/GamePlayer.h"
#include "online/battle/AutoNetWorkBattleInfo.h"
#include "online/battle/OnlineResultScreen.h"
#include "results/BaseResultUI.h"
#include "results/ShareGameresultInfo.h"

class AvatarItem;

enum class GameResultMessageType { QUICK = 0, FRIEND = 1 };

// The end of every online match: decides win, draw or loss, settles cups, coins and experience of quick
// matches, counts wins and games, saves, and offers rematch, new opponent and the way home.
class GameResultUI : public BaseResultUI, public OnlineResultScreen {
public:
    static constexpr const char* kTemplateName = "GameResultUI";
    // Result codes.
    static constexpr int kWin = 0, kLoss = 1, kDraw = 2;

    GameResultMessageType uiType = GameResultMessageType::QUICK;
    int myScore = 0, enemyScore = 0;
    // The two players' badges, made on every refresh.
    engine::Ref<AvatarItem> myItem;
    engine::Ref<AvatarItem> enemyItem;
    int coinCount = 0;
    int winCount = 0;
    int result = kWin;
    ShareGameresultInfo shareInfo;
    std::vector<engine::ObjectRef> coinList;

    engine::ObjectRef backBtn, rematchBtn, rematchBtnFriend, newOpponentBtn, transparentImage, avatarPos0, avatarPos1,
        vsText, cupImage, cupText, inExpText, inCoinText, playerLeft, shareBtn, emojiBtn, winImage, lostImage,
        drawImage, coinBg, coinText, leaderBoardsBtn, shopBtn, redPoint, effectPos, effectCoinText, goldLeft, goldRight,
        star, winCrown, loseCrown;

    // Win when ahead, or when a quick opponent left; draw on equal scores; else loss.
    static int Decide(int myScore, int enemyScore, bool quickOpponentLeft);
    // The [cups, coins, experience] a result earns from the battle's settings.
    static std::vector<int> Stakes(int result, const AutoNetWorkBattleInfo& info);

    void OnCreated() override;
    void Active() override;
    void Hide() override;
    void OnShowEffectComplete() override;
    using BaseResultUI::Refresh;
    void Refresh(int myScore, int enemyScore, bool isFb) override;
    void ShowUIByType(GameResultShowType type, const std::string& info) override;
    std::vector<int> AddResultByOffset(int result);
    void OnCoinChange() override;
    void OnRedPointNeedRefresh();
    void SetBtnShaderActive(bool active);
    void HideAndClear();
    void BackBtnOnclick() override;
    void RematchBtnOnclick();
    void NewOpponentBtnOnclick();
    void ShareBtnOnclick();
    void CoinShopBtnOnlick();
    void LeaderBoardsBtnOnlick();
    void EmojiShopBtnOnlick();
    void EmojiBtnOnlick();
    void OnRateBtnOnlick();
    void OnLaterBtnOnlick() {}
    void OnNeverBtnOnlick();

private:
    bool CoinGate();
    void DestroyBadges();
    void PlaySequence();
    const AutoNetWorkBattleInfo* BattleInfo() const;
    // The current mode's last battle (the count of refreshes when no controller is at hand).
    int CurrentBattle() const;
    // The battle last settled, so notices arriving twice for one match settle it once.
    int m_settledBattle = -1;
    int m_refreshes = 0;
};
