#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: each clip becomes a mixer chunk once, each voice a mixer channel.
class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (and a log line) when there is none.
    static std::shared_ptr<MixerAudioBackend> Open();
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;
    ~MixerAudioBackend() override;

    Voice Play(const AudioClip& clip, float volume, bool loop, Kind kind) override;
    void Stop(Voice voice) override;
    void Release(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;
    bool IsPlaying(Voice voice) const override;

private:
    MixerAudioBackend() = default;
    struct Chunk;
    struct Playing {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    bool Owns(const Playing& p) const;

    std::map<const AudioClip*, std::unique_ptr<Chunk>> m_chunks;
    std::map<Voice, Playing> m_voices;
    Voice m_nextVoice = 1;
};

}  // namespace engine
