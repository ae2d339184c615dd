#pragma once

#include <cstdint>
#include <memory>

namespace engine {

struct AudioClip;

// Where sound goes. AudioSource keeps the time of each voice itself (from the clip length and the engine's
// real time) and tells the backend what to start, change and end.
class AudioBackend {
public:
    using Voice = uint64_t;  // 0 is no voice
    enum class Kind { Main, OneShot };

    virtual ~AudioBackend() = default;

    virtual Voice Play(const AudioClip& clip, float volume, bool loop, Kind kind) = 0;
    // Cut short by the game.
    virtual void Stop(Voice voice) = 0;
    // The voice's last pass is over (the source no longer needs it); a backend halts it if it still sounds.
    virtual void Release(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetLoop(Voice voice, bool loop) = 0;
    // Whether the backend is sounding the voice; the null backend never is.
    virtual bool IsPlaying(Voice voice) const = 0;

    // The live engine's backend; with no engine, one that plays nothing.
    static AudioBackend& Current();
};

// Plays nothing: no device, no record; nothing is ever playing.
class NullAudioBackend : public AudioBackend {
public:
    Voice Play(const AudioClip&, float, bool, Kind) override { return 0; }
    void Stop(Voice) override {}
    void Release(Voice) override {}
    void SetVolume(Voice, float) override {}
    void SetLoop(Voice, bool) override {}
    bool IsPlaying(Voice) const override { return false; }
};

}  // namespace engine
