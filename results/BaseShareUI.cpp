/*
 * Turns a card on the Share layer into a PNG and passes it on for sharing. BeginCapture marks the
 * card pending and starts the Capture routine on the TimeManager instance. Capture waits, clears
 * the mark and calls ReadPixels, which renders the layer, cuts out the part chosen by BandOf,
 * saves it and hides the card.
 */
#include "results/BaseShareUI.h"

#include <algorithm>

#include "app/platform/GameTools.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

engine::Routine Capture(BaseShareUI* card, engine::ObjectRef self, float readHeight, double extraWaitSec,
                        std::function<void()> done) {
    co_await engine::EndOfFrame{};
    if (extraWaitSec > 0) co_await engine::WaitSeconds{extraWaitSec};
    // Checked after the last wait, because the card may be destroyed during either one. Both
    // `card` and the `this` held by `done` are raw pointers, usable only while the object exists.
    if (!self.Get()) co_return;
    done();
    card->ReadPixels(BaseShareUI::kShareFile, engine::Rect{0, 0, 1080, readHeight});
}

}  // namespace

BaseShareUI::Band BaseShareUI::BandOf(int screenWidth, int screenHeight, float readHeight) {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // The width test comes first, so the ratio never divides by zero. A 1080 x 1920 screen gives
    // 1.7778, just over the limit, and takes the band path too.
    if (screenWidth <= 0 || h / w <= 1.777f) return {0, 0, screenWidth, screenHeight};
    // For a 1080 x 2400 screen and a readHeight of 1440, the band is 0.75 * 2400 = 1800 high and
    // starts at (2400 - 1800) / 2 = 300.
    const float bandHeight = readHeight / 1920.0f * h;
    const float y = (h - bandHeight) * 0.5f;
    return {0, static_cast<int>(y), screenWidth, std::min(screenHeight, static_cast<int>(bandHeight))};
}

void BaseShareUI::AnchorUISceneObject(engine::SceneObject* ui, engine::SceneObject*) {
    type = UIType::Share;
    BaseUI::AnchorUISceneObject(ui, UIManager::LayerRoot(UIType::Share));
}

bool BaseShareUI::BeginCapture(float readHeight, double extraWaitSec) {
    if (m_pending) return false;
    auto host = TimeManager::Instance();
    if (!host) return false;
    m_pending = true;
    engine::StartRoutine(host, Capture(this, sceneObject, readHeight, extraWaitSec, [this] { m_pending = false; }));
    return true;
}

bool BaseShareUI::ReadPixels(const std::string& fileName, engine::Rect readRect) {
    engine::Engine* engine = engine::Engine::Current();
    engine::SceneObject* layer = UIManager::LayerRoot(UIType::Share);
    bool shared = false;
    if (engine && layer) {
        const int w = engine->screenWidth(), h = engine->screenHeight();
        const Band band = BandOf(w, h, readRect.height);
        engine::RenderSurface target(w, h);
        engine::UiRenderer camera(*engine);
        camera.RenderLayer(*layer, target, engine::Color{1, 1, 1, 1});
        const std::vector<uint8_t> all = target.ToRgba();
        std::vector<uint8_t> rgb(static_cast<size_t>(band.width) * static_cast<size_t>(band.height) * 4);
        // Copies the band row by row into a tightly packed buffer, four bytes a pixel. With w =
        // 1080 and band.y = 300, the first row is read from byte 300 * 1080 * 4 = 1296000.
        for (int row = 0; row < band.height; ++row)
            std::copy_n(all.data() + (static_cast<size_t>(band.y + row) * static_cast<size_t>(w) + band.x) * 4,
                        static_cast<size_t>(band.width) * 4,
                        rgb.data() + static_cast<size_t>(row) * static_cast<size_t>(band.width) * 4);
        // An opaque picture: what the share camera sees, without the layer's transparency.
        for (size_t i = 3; i < rgb.size(); i += 4) rgb[i] = 255;
        const std::string path = (engine::Device::persistentDataPath() / fileName).string();
        if (band.width > 0 && band.height > 0 && engine::SavePngFile(path, band.width, band.height, rgb.data())) {
            GameTools::ShareImage(fileName);
            shared = true;
        } else {
            engine::Log::Error("BaseShareUI: the share picture could not be written to " + path);
        }
    }
    // The card's object carries its class name.
    if (engine::SceneObject* obj = sceneObject.Get()) UIManager::Hide(obj->name(), UIEffect::Nothing);
    return shared;
}
