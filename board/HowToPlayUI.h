#pragma once

#include "app/ui/BaseUI.h"

// The instructions over the first challenge level; only its back button closes it.
class HowToPlayUI : public BaseUI {
public:
    engine::ObjectRef backBtn;

    void OnCreated() override;
    void BackBtnOnlick() override;
};
