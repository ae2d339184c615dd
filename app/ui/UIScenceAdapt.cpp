/*
 * Rewrites the canvas scaler's reference resolution and match side once, in OnCreated, from the
 * current screen size.
 */
#include "app/ui/UIScenceAdapt.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"

void UIScenceAdapt::OnCreated() {
    auto scaler = GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) {
        engine::Log::Error("UIScenceAdapt: no canvas scaler on " + sceneObject()->name());
        return;
    }
    float refX = scaler->referenceResolution.x, refY = scaler->referenceResolution.y;
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Both heights are divisors below; the scaler then stays as it was.
    if (h <= 0 || refY <= 0) return;
    // With reference 750 x 1334, a 1080 x 2400 screen gives 0.45 < 0.56, so width is matched and
    // the reference becomes 1080 x 1334.
    if (w / h < refX / refY) {
        scaler->matchWidthOrHeight = 0;
        scaler->referenceResolution = {w, refY};
    } else {
        scaler->matchWidthOrHeight = 1;
        scaler->referenceResolution = {refX, h};
    }
}
