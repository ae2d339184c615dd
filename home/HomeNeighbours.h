#pragma once

#include <string>

#include "engine/core/Event.h"

class GamePlayer;

// What the home needs of screens that live in other parts of the game (the embedded shop, the sign-in gifts,
// the profile). Those screens derive from these alongside their screen base; the home reaches them through a
// cast of the screen found by name, so a screen that is not there answers null and nothing runs.

// The shop's pages.
enum class ShopType { EMOJI = 0, AVATOR = 1 };

// "ShopUI": the emoji and avatar shop, embedded in the home's shop page.
class ShopScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "ShopUI";
    virtual ~ShopScreen() = default;
    virtual void SetData(ShopType type) = 0;
    // Redraws the balance from the record.
    virtual void OnCoinChange() = 0;
};

// "DailyGiftUI": the daily sign-in gifts, opened by the home once a day.
class DailyGiftScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "DailyGiftUI";
    virtual ~DailyGiftScreen() = default;
    virtual void ShowUI() = 0;
};

// "InformationUI": the profile, opened from the badge and redrawn after the record changes.
class ProfileScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "InformationUI";
    virtual ~ProfileScreen() = default;
    virtual void RefashUI(const GamePlayer& player) = 0;
};

// "MatchListUI": the quick-match difficulty list; the chosen difficulty (1 to 6) goes to the home controller.
class MatchDifficultyList {
public:
    virtual ~MatchDifficultyList() = default;
    static inline engine::Event<int> onMatchDifficultyOnlick;
};

// "QuickAutoNetWorkBattleManager": the quick-match controller the home hands a chosen difficulty to.
class QuickMatchController {
public:
    virtual ~QuickMatchController() = default;
    // True when the coins cover the difficulty's entry fee; otherwise it offers more coins itself.
    virtual bool GotoCoinShop(int difficulty) = 0;
    virtual void StartMatch(int difficulty) = 0;
};

// "FriendAutoBattleManager": the friend-battle controller; it requests the friend list and opens the friends
// screen when the list arrives.
class FriendBattleController {
public:
    virtual ~FriendBattleController() = default;
    virtual void OpenFriendListUI() = 0;
};
