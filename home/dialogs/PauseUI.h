#pragma once

#include "app/ui/BaseUI.h"
#include "engine/core/Event.h"

// The pause screen. Nothing opens it in this game; the Back key table still knows it.
class PauseUI : public BaseUI {
public:
    static engine::Event<>& backBtnOnclick();
    void BackBtnOnclick() override;
};
