#pragma once

#include <vector>

#include "app/ui/BaseUI.h"
#include "online/quick/QuickNeighbours.h"

class GamePlayer;

// The six quick-match difficulties: coins and cups of the player, the entries its level has not unlocked
// covered by a lock that shakes when tapped; a tap on an open entry goes to the home controller.
class MatchListUI : public BaseUI, public MatchDifficultyList {
public:
    engine::ObjectRef MatchListUI_TitleFont, MatchListUI_CoinPos, MatchListUI_CupPos, MatchListUI_ScrollView;
    engine::ObjectRef backBtn, coinBtn, coinText, cupText, matchDifficultyChoiceContent;
    std::vector<engine::ObjectRef> matchBtnList;

    void OnCreated() override;
    void Active() override;
    using BaseUI::Refresh;
    void Refresh(const GamePlayer& player);
    void OnCoinChange();
    void OnDifficultyMatchBtnOnlick(int difficulty);
    void CoinBtnOnlick();
    void BackBtnOnlick() override;

private:
    void ShockLock(engine::SceneObject* mask);
};
