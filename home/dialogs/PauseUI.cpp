/*
 * Announces a press of the back button and then hides the screen. The event is held in the game
 * state, not in the dialog, so listeners can subscribe without an instance.
 */
#include "home/dialogs/PauseUI.h"

#include "app/EngineSlot.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"

namespace {

struct PauseEvents {
    engine::Event<> backBtnOnclick;
};

}  // namespace

engine::Event<>& PauseUI::backBtnOnclick() { return GameState<PauseEvents>().backBtnOnclick; }

void PauseUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    backBtnOnclick().Raise();
    UIManager::Hide("PauseUI", UIEffect::RightOut);
}
