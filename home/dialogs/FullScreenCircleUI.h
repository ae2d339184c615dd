#pragma once

#include "app/ui/BaseUI.h"

// The full-screen wait overlay with a turning ring, up while a store purchase is under way. A tap closes it.
class FullScreenCircleUI : public BaseUI {
public:
    engine::ObjectRef loadingQuan, backGround;

    // Starts the ring's endless turn, which runs on while the overlay is hidden.
    void OnCreated() override;
    void BackBtnOnclick() override;
};
