#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
}

// Plays a list of pictures on the image of its object at a fixed rate, forwards or backwards, once or looping.
class CanvuiSpriteAnimation : public engine::ComponentOf<CanvuiSpriteAnimation> {
public:
    using FunctionNoParameter = std::function<void()>;

    std::string TypeName() const override { return "CanvuiSpriteAnimation"; }

    // Raised when a run forwards (backwards) ends without looping; the last frame shown stays.
    FunctionNoParameter playFowardComplete;
    FunctionNoParameter playReverseComplete;

    engine::Ref<engine::ui::Image> ImageSource;
    int32_t mCurFrame = 0;
    float mDelta = 0;
    float FPS = 5;
    std::vector<engine::ui::SpritePtr> SpriteFrames;
    bool IsPlaying = false;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;

    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }

    // Activates the object when it is inactive, then plays forwards.
    void Play();
    // Plays backwards from the current frame; leaves the object's active flag alone.
    void PlayReverse();
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    void Stop();
    void Rewind();
    void Hide();
    // Shows picture idx; an index out of range is ignored.
    void SetSprite(int idx);

    void OnCreated() override;
    void OnStarted() override;
    void OnTick() override;
};
