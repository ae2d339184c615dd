#pragma once

#include <string>

#include "engine/core/Event.h"

// The button states of the online result screen.
enum class GameResultShowType : int32_t {
    Rematch_NewOpponent = 0,
    NewOpponent = 1,
    Accept_Decline = 2,
    Waiting_Rematch = 3,
    Leave = 4,
    Rematch_Only = 5,
};

// What the battle controllers need of the online result screen "GameResultUI": the screen derives from this
// beside its screen base, and its follow-up buttons raise these events, which every battle controller holds a
// subscription to (each checks the match kind before acting).
class OnlineResultScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "GameResultUI";
    virtual ~OnlineResultScreen() = default;
    virtual void Refresh(int myScore, int enemyScore, bool isFb) = 0;
    virtual void ShowUIByType(GameResultShowType type, const std::string& info) = 0;
    // Redraws the balance from the record.
    virtual void OnCoinChange() = 0;

    static engine::Event<>& backBtnOnclick();
    static engine::Event<>& newOpponentBtnOnclick();
    static engine::Event<>& settingBtnOnclick();
    static engine::Event<>& rematchBtnOnclick();
    static engine::Event<>& onEmojiBtnOnlick_ResultUI();
};
