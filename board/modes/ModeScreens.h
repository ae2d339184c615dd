#pragma once

#include <functional>
#include <string>

#include "app/data/GamePlayer.h"
#include "app/ui/BaseUI.h"
#include "app/ui/PopupsType.h"
#include "app/ui/UIManager.h"
#include "board/CategoriesInfo.h"
#include "board/NeighbourScreens.h"
#include "board/StandLevelItemInfo.h"
#include "engine/core/Event.h"

// What the single-player controllers need of screens that live in other parts of the game (result screens,
// daily calendar, dialogs, home). Those screens derive from these alongside their screen base; the controllers
// reach them with UIManager::Get<T>() by the name each declares, so a missing screen answers null and nothing runs.

// "SettlementUI": the success screen. The opener assigns the three delegates each time it opens it.
class SuccessScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "SettlementUI";
    virtual ~SuccessScreen() = default;
    std::function<void()> backBtnOnclick, nextBtnOnclick, restartBtnOnclick;
    // Challenge: on a first win pays the level reward; the screen saves the record.
    virtual void SaveData(bool addExp, const std::string& levelName, const StandLevelItemInfo& info) = 0;
    // Daily: pays `exp` and `coin` when exp is above 0.
    virtual void SaveData(int exp, int coin, const std::string& levelName) = 0;
    virtual void HideRestartBtn() = 0;
};

// "SettlementFailedUI": the failure screen.
class FailureScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "SettlementFailedUI";
    virtual ~FailureScreen() = default;
    std::function<void()> backBtnOnclick, restartBtnOnclick;
    virtual void RefreshUI(const SettlementUIInfo& info) = 0;
};

// "SettlementCategoriesUI": the categories result screen; it reloads the progress into `info` and pays the
// one-time completion reward. Its Back and Next raise the two static events.
class CategoriesResultScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "SettlementCategoriesUI";
    virtual ~CategoriesResultScreen() = default;
    virtual void Refresh(CategoriesInfo& info) = 0;
    static engine::Event<>& backBtnOnclick();
    static engine::Event<>& nextBtnOnclick();
};

// "DailyUI": the daily calendar.
class DailyCalendar {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "DailyUI";
    virtual ~DailyCalendar() = default;
    // The medal of the chosen day: -1 none, 0 Easy, 1 Medium, 2 Hard.
    virtual int TargetMedals() const = 0;
    virtual void SaveItemInfo() = 0;
    virtual void ShowReward() = 0;
};

// "UnlockCategoriesUI": the shop's offer over the category list for a locked category.
class CategoriesUnlockDialog {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "UnlockCategoriesUI";
    virtual ~CategoriesUnlockDialog() = default;
    virtual void SetTargetCategories(const CategoriesInfo& info) = 0;
};

// "MainUI_Second": the home screen.
class HomeScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "MainUI_Second";
    virtual ~HomeScreen() = default;
    bool isAloneBack = false;
    virtual void OnCoinChange() = 0;
    // Redraws the flag after the player chose a country.
    virtual void RefreshCountry() {}
    // The daily button's dot goes once the calendar was seen.
    virtual void HideBluePoint() {}
    // The coin block the sign-in coins fly to ("MainUI_CoinImage" and "MainUI_CoinText" in it); null when none.
    virtual engine::SceneObject* GetCoinTransform() const { return nullptr; }
    // Redraws coins, cups, level and avatar from the record.
    virtual void Refresh(const GamePlayer& player) { (void)player; }
};

// The live screen of a name given as data, as one of the interfaces above (or any screen class); null when there
// is none.
template <typename T>
T* ScreenAs(const std::string& name) {
    return UIManager::Get<T>(name);
}
