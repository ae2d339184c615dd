/*
 * Lets tests treat events with different argument lists alike. MakeStaticEvent wraps an event's
 * accessor in closures without parameters, and StaticEvents collects the results in one list that
 * is built on the first call. Tests walk that list to raise every event after a screen is gone, or
 * to add handlers under one engine and count them under the next. The list outlives any single
 * engine, so its entries hold accessors and never the events themselves.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "board/BaseBattleUI.h"
#include "board/NeighbourScreens.h"
#include "board/modes/ModeScreens.h"
#include "board/modes/StandAloneGameUI.h"
#include "engine/core/Event.h"
#include "home/MainUI_Second.h"
#include "home/dialogs/PauseUI.h"
#include "home/dialogs/SettingUI.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/battle/OnlineResultScreen.h"
#include "online/quick/QuickMatchUI.h"
#include "online/quick/QuickNeighbours.h"
#include "results/LeaderBoardsUI.h"
#include "shop/ShopNeighbours.h"

// One static event of the game, reached through its class's accessor (the current engine's event).
struct StaticEvent {
    // Printed by failing checks, so it should match the accessor given beside it; the compiler
    // does not compare the two.
    std::string name;
    // Runs every handler now on the current engine's event, with value-initialized arguments: 0
    // for numbers, null for pointers, an empty string for std::string. Handlers reached this way
    // must cope with such values.
    std::function<void()> raise;
    // Counts the handlers at the time of the call, not at the time the list was built.
    std::function<std::size_t()> handlerCount;
    std::function<void()> addLoneHandler;  // a handler nobody removes
};

// Args is deduced from the accessor's return type, so an entry names no argument types. The
// std::function members then hide them, which is what allows events of different types in one
// vector.
template <typename... Args>
StaticEvent MakeStaticEvent(std::string name, engine::Event<Args...>& (*event)()) {
    // The closures capture the function pointer and call it anew each time. A captured event
    // reference would dangle as soon as the engine that owned the event was destroyed. Args{}...
    // also requires every argument type to be default constructible. The values are given in the
    // order of StaticEvent's fields.
    return {std::move(name), [event] { event().Raise(Args{}...); }, [event] { return event().Count(); },
            [event] { event().Add([](Args...) {}); }};
}

// Every static event of the game, once: a new one is added here and the tests over it check it too.
inline const std::vector<StaticEvent>& StaticEvents() {
    // Built once per process and shared by all test files that include this header, because the
    // function is inline. No engine is touched while it is built: only the accessors' addresses
    // are stored.
    static const std::vector<StaticEvent> events{
        MakeStaticEvent("MainUI_Second::settingButtonOnclick", &MainUI_Second::settingButtonOnclick),
        MakeStaticEvent("MainUI_Second::fbLoginBtnOnlick", &MainUI_Second::fbLoginBtnOnlick),
        MakeStaticEvent("MainUI_Second::playWithFriendsBtnOnlick", &MainUI_Second::playWithFriendsBtnOnlick),
        MakeStaticEvent("MainUI_Second::onInfoBtnOnlick", &MainUI_Second::onInfoBtnOnlick),
        MakeStaticEvent("PauseUI::backBtnOnclick", &PauseUI::backBtnOnclick),
        MakeStaticEvent("MatchDifficultyList::onMatchDifficultyOnlick", &MatchDifficultyList::onMatchDifficultyOnlick),
        MakeStaticEvent("SettingUI::backBtnOnclick", &SettingUI::backBtnOnclick),
        MakeStaticEvent("SettingUI::onTimeBtnOnlick", &SettingUI::onTimeBtnOnlick),
        MakeStaticEvent("SettingUI::onGridBtnOnlick", &SettingUI::onGridBtnOnlick),
        MakeStaticEvent("SettingUI::onSoundBtnOnlick", &SettingUI::onSoundBtnOnlick),
        MakeStaticEvent("ShopSpending::onCoinChange", &ShopSpending::onCoinChange),
        MakeStaticEvent("LeaderBoardsUI::onBackBtnOnclick", &LeaderBoardsUI::onBackBtnOnclick),
        MakeStaticEvent("ShopPage::onRedPointNeedRefresh", &ShopPage::onRedPointNeedRefresh),
        MakeStaticEvent("BaseBattleUI::onHide", &BaseBattleUI::onHide),
        MakeStaticEvent("BaseBattleUI::pasueBtnOnclick", &BaseBattleUI::pasueBtnOnclick),
        MakeStaticEvent("BaseBattleUI::settingBtnOnclick", &BaseBattleUI::settingBtnOnclick),
        MakeStaticEvent("CategoriesResultScreen::backBtnOnclick", &CategoriesResultScreen::backBtnOnclick),
        MakeStaticEvent("CategoriesResultScreen::nextBtnOnclick", &CategoriesResultScreen::nextBtnOnclick),
        MakeStaticEvent("StandAloneGameUI::onBackBtnOnclick", &StandAloneGameUI::onBackBtnOnclick),
        MakeStaticEvent("StandAloneGameUI::onStandBtnOnclick", &StandAloneGameUI::onStandBtnOnclick),
        MakeStaticEvent("StandAloneGameUI::onRelaxBtnOnclick", &StandAloneGameUI::onRelaxBtnOnclick),
        MakeStaticEvent("StandAloneGameUI::onCategoriesBtnOnlick", &StandAloneGameUI::onCategoriesBtnOnlick),
        MakeStaticEvent("QuickMatchUI::backBtnOnclick", &QuickMatchUI::backBtnOnclick),
        MakeStaticEvent("AutoNetWorkBattleUI::onBackBtnOnclick_BattleUI",
                        &AutoNetWorkBattleUI::onBackBtnOnclick_BattleUI),
        MakeStaticEvent("AutoNetWorkBattleUI::onEmojiBtnOnlick_BattleUI",
                        &AutoNetWorkBattleUI::onEmojiBtnOnlick_BattleUI),
        MakeStaticEvent("OnlineResultScreen::backBtnOnclick", &OnlineResultScreen::backBtnOnclick),
        MakeStaticEvent("OnlineResultScreen::newOpponentBtnOnclick", &OnlineResultScreen::newOpponentBtnOnclick),
        MakeStaticEvent("OnlineResultScreen::settingBtnOnclick", &OnlineResultScreen::settingBtnOnclick),
        MakeStaticEvent("OnlineResultScreen::rematchBtnOnclick", &OnlineResultScreen::rematchBtnOnclick),
        MakeStaticEvent("OnlineResultScreen::onEmojiBtnOnlick_ResultUI",
                        &OnlineResultScreen::onEmojiBtnOnlick_ResultUI),
    };
    return events;
}
