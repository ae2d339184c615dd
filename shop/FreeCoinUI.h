#pragma once

#include "app/ui/BaseUI.h"

// The free-coin list. No screen opens it in this build; it keeps its Back action for the Back-key table.
class FreeCoinUI : public BaseUI {
public:
    void BackBtnOnclick() override;
};
