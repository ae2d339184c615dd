#pragma once

#include <vector>

#include "app/ui/BaseUI.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"
#include "online/battle/AutoNetWorkBattleInfo.h"

class GamePlayer;

// The matching screen: the player's badge and the searching animation while an opponent is sought, then the
// opponent's badge sliding in and the prize of the difficulty counting up.
class QuickMatchUI : public BaseUI {
public:
    static constexpr const char* kTemplateName = "QuickMatchUI";
    static engine::Event<>& backBtnOnclick();
    engine::ObjectRef backBtn, vsText, playerItem0, playerItem1, findingSkelan, coinView, coinText;
    std::vector<engine::ObjectRef> coinList;
    AutoNetWorkBattleInfo info;

    void OnCreated() override;
    void Active() override;
    void Hide() override;
    void OnShowEffectComplete() override;
    using BaseUI::Refresh;
    void Refresh(std::vector<GamePlayer>& list, const AutoNetWorkBattleInfo& info);
    void BackBtnOnclick() override;

private:
    // Counts the showings, so a step of an earlier one does nothing.
    int m_showing = 0;
    // The searching ring's endless turn; started again only when it has ended.
    engine::TweenHandle m_ringTurn;
};
