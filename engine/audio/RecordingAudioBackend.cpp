/*
 * Turns backend calls into a list of events, which Lines renders as text. A voice id is an index
 * into m_clipOfVoice, which starts with an empty entry for voice 0 and only grows, so ids aren't
 * reused and a late event can still name its clip. The sounding voices are kept apart from the
 * events, so clearing the events silences nothing.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <charconv>

#include "engine/audio/AudioClip.h"

namespace engine {

// An id that was never handed out gets the empty name of entry 0.
const std::string& RecordingAudioBackend::ClipOf(Voice voice) const {
    return voice < m_clipOfVoice.size() ? m_clipOfVoice[voice] : m_clipOfVoice[0];
}

AudioBackend::Voice RecordingAudioBackend::Play(const AudioClip& clip, float volume, bool loop, Kind kind) {
    // The size before the push is the new entry's index, so the first voice is 1.
    Voice voice = m_clipOfVoice.size();
    m_clipOfVoice.push_back(clip.name);
    m_sounding.insert(voice);
    m_events.push_back({kind == Kind::OneShot ? EventKind::OneShot : EventKind::Play, clip.name, loop, volume, voice});
    return voice;
}

void RecordingAudioBackend::Stop(Voice voice) {
    // Erasing a voice that isn't sounding does nothing, but the event is recorded all the same.
    m_sounding.erase(voice);
    m_events.push_back({EventKind::Stop, ClipOf(voice), false, 0, voice});
}

void RecordingAudioBackend::Release(Voice voice) {
    m_sounding.erase(voice);
    m_events.push_back({EventKind::Release, ClipOf(voice), false, 0, voice});
}

void RecordingAudioBackend::SetVolume(Voice voice, float volume) {
    m_events.push_back({EventKind::SetVolume, ClipOf(voice), false, volume, voice});
}

void RecordingAudioBackend::SetLoop(Voice voice, bool loop) {
    m_events.push_back({EventKind::SetLoop, ClipOf(voice), loop, 0, voice});
}

std::vector<std::string> RecordingAudioBackend::Lines() const {
    std::vector<std::string> out;
    for (const auto& e : m_events) {
        switch (e.kind) {
            // The starting volume is left out of the text for clips and one-shots; only the event
            // has it.
            case EventKind::Play:
                out.push_back("play " + e.clip + (e.loop ? " loop" : ""));
                break;
            case EventKind::OneShot:
                out.push_back("oneshot " + e.clip);
                break;
            case EventKind::Stop:
                out.push_back("stop " + e.clip);
                break;
            case EventKind::Release:
                out.push_back("release " + e.clip);
                break;
            case EventKind::SetLoop:
                out.push_back("loop " + e.clip + (e.loop ? " on" : " off"));
                break;
            case EventKind::SetVolume: {
                char buf[32];
                // Gives the shortest text that reads back as the same float, whatever the locale.
                // No terminator is written, hence the end pointer below.
                auto res = std::to_chars(buf, buf + sizeof buf, e.volume);
                out.push_back("volume " + e.clip + " " + std::string(buf, res.ptr));
                break;
            }
        }
    }
    return out;
}

}  // namespace engine
