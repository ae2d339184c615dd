#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"

// The first scene's object: fades the logo in, reads the saved record, asks for the home interstitial and loads
// scene "Main" in the background, letting it activate 100 frames after the load reached 90 %.
class SplashManager : public engine::ComponentOf<SplashManager> {
public:
    std::string TypeName() const override { return "SplashManager"; }

    std::shared_ptr<engine::SceneLoadOperation> async;
    engine::Ref<engine::ui::Image> logo;
    engine::AndroidBridge* jo = nullptr;
    int32_t nowProcess = 0;

    void OnStarted() override;
    // Counts toward 100 once the load reached 0.9 (not before), and from 100 on releases the activation.
    void OnTick() override;

private:
    engine::Routine ReadRecordAndAskForInterstitial();
    engine::Routine LoadMain();
};
