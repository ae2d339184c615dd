#pragma once

#include <string>

#include "app/ui/BaseUI.h"

// Base of the share cards: screens laid out for a picture, on the Share layer, drawn offscreen by the share
// camera rather than on the screen. A card's RefreshUI fills it and, at the end of the frame, photographs it
// into the PNG file "MainUIShare" of the persistent data folder, hands that file to the Android side's
// "ShareShot" and hides again. While a capture is pending the card takes no second RefreshUI.
class BaseShareUI : public BaseUI {
public:
    static constexpr const char* kShareFile = "MainUIShare";

    // The part of a W x H screen a card of `readHeight` reference units is read from: on screens taller than
    // 16:9 a band of the card's height scaled to the screen, vertically centred; otherwise the whole screen.
    struct Band {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static Band BandOf(int screenWidth, int screenHeight, float readHeight);

    BaseShareUI() { type = UIType::Share; }
    // Every card hangs under the Share layer root, whatever parent is passed.
    void AnchorUISceneObject(engine::SceneObject* ui, engine::SceneObject* parent) override;
    // Draws the Share layer offscreen, writes the band as PNG to `name` and shares it; only readRect's height
    // is read. The card hides in any case; false when the picture could not be drawn, encoded or written, and
    // then nothing is shared.
    bool ReadPixels(const std::string& name, engine::Rect readRect);
    bool CapturePending() const { return m_pending; }

protected:
    // Starts the capture after the end of the frame (and `extraWaitSec` more); false, doing nothing, while
    // one is pending.
    bool BeginCapture(float readHeight, double extraWaitSec = 0);

private:
    bool m_pending = false;
};
