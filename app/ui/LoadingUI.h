#pragma once

#include "app/ui/BaseUI.h"

// The input-blocking overlay put up while a screen opens; it always sits under "PopupRoot".
class LoadingUI : public BaseUI {
public:
    bool canHide = true;

    void AnchorUISceneObject(engine::SceneObject* ui, engine::SceneObject* parent) override;
    void Active() override;
    void Hide() override;
};
