#pragma once

#include <array>
#include <memory>

#include "app/services/MusicType.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

// Plays every sound of the game on two sources: the main one (effects and the two loops "matching" and
// "count_up") and a second one for win, loss and draw. Silent while the preference "musicType" is 1.
class MusicManager : public engine::ComponentOf<MusicManager> {
public:
    static MusicManager* Instance();
    // The sound on the scene's player; nothing in a scene without one. Screens and managers play through these.
    static void Play(MusicType type);
    static void Stop(MusicType type);
    std::string TypeName() const override { return "MusicManager"; }

    engine::Ref<engine::AudioSource> audioPlayer;
    engine::Ref<engine::AudioSource> audioPlayer2;
    // One clip per kind, indexed by MusicType (set by the scene).
    std::array<std::shared_ptr<engine::AudioClip>, kMusicTypeCount> clips;
    // Seconds since the last sound of the repeating routine, counted up to 5.
    float duration = 0;
    engine::RoutineHandle conditionCoroutine;

    // Any sound switches looping off on the main source, so a running loop ends after its current pass.
    void PlaySound(MusicType type);
    // The letter tone of a selection of `index` cells (1 to 14); anything else does nothing.
    void PlaySound(int index);
    // endCount - startCount sounds at least `interval` seconds apart, checked every 0.02 s.
    void PlaySound(MusicType type, int startCount, int endCount, float interval);
    engine::Routine PlaySoundByCondition(MusicType type, int startCount, int endCount, float interval);
    // Works with sound off too: loops are switched off, and "count_up" or "matching" stop at once.
    void StopSound(MusicType type);

    const std::shared_ptr<engine::AudioClip>& clip(MusicType type) const { return clips[static_cast<size_t>(type)]; }

    void OnCreated() override;
    void OnTick() override;
    void OnDestroyed() override;

private:
    void Once(engine::AudioSource* source, MusicType type);
};
