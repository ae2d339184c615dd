#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry;

// Plays a clip, optionally looping, and one-shots over it. Time runs on the engine's real (unscaled) clock:
// a clip ends after its length; a looping clip plays until Stop, or, once loop is turned off, until the end of
// the pass it is in. Disabling or destroying the source stops everything it plays.
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // Copies the settings; the copy plays nothing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::string TypeName() const override { return "AudioSource"; }
    // Template properties: "clip" (resource path of a sound), "loop", "volume", "mute".
    static void RegisterType(ComponentRegistry& registry);

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // Setting another clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop);
    float volume() const { return m_volume; }
    void SetVolume(float volume);
    bool mute() const { return m_mute; }
    void SetMute(bool mute);

    // Starts the clip from its beginning (restarting it when it plays).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `clip` once over whatever plays, at volume * volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    // Whether the clip (not a one-shot) is playing.
    bool isPlaying();
    size_t oneShotCount();

    void OnTick() override { Refresh(); }
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override { Stop(); }

private:
    // Its engine's sound (silence for a source of no engine).
    AudioBackend& Backend() const;
    struct Voice {
        AudioBackend::Voice id = 0;
        double endSec = 0;  // real time at which it ends; infinity while looping
        float volumeScale = 1;
    };

    double Now() const;  // real seconds of this object's engine
    float EffectiveVolume() const { return m_mute ? 0 : m_volume; }
    // Releases the voices whose time is over.
    void Refresh();

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1;
    bool m_mute = false;

    bool m_mainActive = false;
    Voice m_main;
    double m_mainStartSec = 0;
    std::vector<Voice> m_oneShots;
};

}  // namespace engine
