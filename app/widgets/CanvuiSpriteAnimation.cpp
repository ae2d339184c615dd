/*
 * Steps a frame index in OnTick at the rate of FPS and puts that frame's sprite on the image found
 * beside it at creation. The control methods only set the flags, index and shown frame; OnTick
 * does the moving, and at either end it wraps round or stops and raises the matching callback.
 */
#include "app/widgets/CanvuiSpriteAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void CanvuiSpriteAnimation::OnCreated() { ImageSource = sceneObject()->GetComponent<engine::ui::Image>(); }

void CanvuiSpriteAnimation::OnStarted() {
    if (AutoPlay) Play();
}

void CanvuiSpriteAnimation::Play() {
    if (!sceneObject()->activeSelf()) sceneObject()->SetActive(true);
    IsPlaying = true;
    Foward = true;
}

void CanvuiSpriteAnimation::PlayReverse() {
    IsPlaying = true;
    Foward = false;
}

void CanvuiSpriteAnimation::Stop() {
    mCurFrame = 0;
    SetSprite(0);
    IsPlaying = false;
}

void CanvuiSpriteAnimation::Rewind() {
    mCurFrame = 0;
    SetSprite(0);
    Play();
}

void CanvuiSpriteAnimation::Hide() { sceneObject()->SetActive(false); }

void CanvuiSpriteAnimation::SetSprite(int idx) {
    if (idx < 0 || idx >= FrameCount()) return;
    if (auto image = ImageSource.Get()) image->sprite = SpriteFrames[static_cast<size_t>(idx)];
}

// A run that ends leaves the frame index one step past the end, so a run the other way first shows the end
// frame again.
void CanvuiSpriteAnimation::OnTick() {
    if (!IsPlaying || FrameCount() == 0) return;
    mDelta += engine::Time::deltaTime();
    // At FPS 5 a step needs more than 0.2 s. The excess is dropped, so a slow tick advances one
    // frame, not several.
    if (!(mDelta > 1.0f / FPS)) return;
    mDelta = 0;
    mCurFrame += Foward ? 1 : -1;
    if (mCurFrame >= 0 && mCurFrame < FrameCount()) {
        SetSprite(mCurFrame);
        return;
    }
    if (Foward) {
        if (Loop) {
            mCurFrame = 0;
            SetSprite(0);
            return;
        }
        // Cleared before the callback, so that a callback starting another run, such as
        // PlayReverse, is not undone.
        IsPlaying = false;
        if (playFowardComplete) playFowardComplete();
    } else {
        if (Loop) {
            mCurFrame = FrameCount() - 1;
            SetSprite(mCurFrame);
            return;
        }
        IsPlaying = false;
        if (playReverseComplete) playReverseComplete();
    }
}
