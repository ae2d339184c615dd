/*
 * Holds the result screen's button events in one struct per engine. Each accessor returns a
 * reference into the current engine's struct, so a subscriber and the code raising the event reach
 * the same object without either needing an instance of the screen.
 */
#include "online/battle/OnlineResultScreen.h"

#include "engine/core/Engine.h"

namespace {
// The result screen's static events belong to the engine that runs the game.
struct ResultEvents {
    engine::Event<> backBtnOnclick, newOpponentBtnOnclick, settingBtnOnclick, rematchBtnOnclick,
        onEmojiBtnOnlick_ResultUI;
};
ResultEvents& Events() { return engine::CurrentLocal<ResultEvents>(); }
}  // namespace

engine::Event<>& OnlineResultScreen::backBtnOnclick() { return Events().backBtnOnclick; }
engine::Event<>& OnlineResultScreen::newOpponentBtnOnclick() { return Events().newOpponentBtnOnclick; }
engine::Event<>& OnlineResultScreen::settingBtnOnclick() { return Events().settingBtnOnclick; }
engine::Event<>& OnlineResultScreen::rematchBtnOnclick() { return Events().rematchBtnOnclick; }
engine::Event<>& OnlineResultScreen::onEmojiBtnOnlick_ResultUI() { return Events().onEmojiBtnOnlick_ResultUI; }
