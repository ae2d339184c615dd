#pragma once

#include "engine/core/Event.h"

// The quick match as the home reaches it: the difficulty list's choice and the controller it hands it to.

// "MatchListUI": the quick-match difficulty list; the chosen difficulty (1 to 6) goes to the home controller.
class MatchDifficultyList {
public:
    virtual ~MatchDifficultyList() = default;
    static engine::Event<int>& onMatchDifficultyOnlick();
};

// "QuickAutoNetWorkBattleManager": the quick-match controller the home hands a chosen difficulty to.
class QuickMatchController {
public:
    virtual ~QuickMatchController() = default;
    // True when the coins cover the difficulty's entry fee; otherwise it offers more coins itself.
    virtual bool GotoCoinShop(int difficulty) = 0;
    virtual void StartMatch(int difficulty) = 0;
};
