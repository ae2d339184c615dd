#pragma once

#include <any>
#include <string>

#include "app/ui/BaseUI.h"

// A screenshot just taken, shown for a moment before it is shared.
class ShotEffectUI : public BaseUI {
public:
    engine::ObjectRef shotImage;

    void OnCreated() override;
    // Loads the picture file at `path` and shows it; a file that does not load leaves the picture as it was
    // and puts "WWW ERROR = " and the reason on the log panel.
    bool SetImage(const std::string& path);
    // A path given as text: the same as SetImage.
    void Refresh(const std::any& data) override;
};
