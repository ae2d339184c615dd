#pragma once

#include "app/ui/BaseUI.h"

// The unlock notice. Nothing opens it in this game; the Back key table still knows it.
class OpenLockUI : public BaseUI {
public:
    void BackBtnOnlick() override;
};
