#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend for tests: records every request with the clip's name; a voice sounds from Play until it is
// stopped or released.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class EventKind { Play, OneShot, Stop, Release, SetVolume, SetLoop };
    struct Event {
        EventKind kind = EventKind::Play;
        std::string clip;
        bool loop = false;
        float volume = 1;
        Voice voice = 0;
    };

    const std::vector<Event>& events() const { return m_events; }
    // "play btnBack", "play count_up loop", "oneshot poolCoin", "stop count_up", "release poolCoin",
    // "loop count_up off", "volume btnBack 0.5": one line per event, for tests to compare.
    std::vector<std::string> Lines() const;
    void Clear() { m_events.clear(); }
    size_t soundingCount() const { return m_sounding.size(); }

    Voice Play(const AudioClip& clip, float volume, bool loop, Kind kind) override;
    void Stop(Voice voice) override;
    void Release(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;
    bool IsPlaying(Voice voice) const override { return m_sounding.count(voice) != 0; }

private:
    const std::string& ClipOf(Voice voice) const;

    std::vector<Event> m_events;
    std::vector<std::string> m_clipOfVoice{""};  // index = voice
    std::set<Voice> m_sounding;
};

}  // namespace engine
