/*
 * Plays one main clip and any number of one-shots over it, judging by the engine's unscaled clock
 * when each is over. Play and PlayOneShot get a voice from the backend and note its end time;
 * Refresh, run on ticks and before the playing state is reported, lets go of voices whose time has
 * passed. The backend hears Stop for a voice cut short and Release for one that ran out. Volume
 * and mute combine into one effective volume, which is sent to the live voices when either
 * changes.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
// An end time the clock never reaches, so Refresh does not release a looping voice.
constexpr double kForever = std::numeric_limits<double>::infinity();
}

// The voices stay behind: with copied ids, two sources would each stop the same voice.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      m_clip(other.m_clip),
      m_loop(other.m_loop),
      m_volume(other.m_volume),
      m_mute(other.m_mute) {}

AudioSource::~AudioSource() {
    // Normally OnDestroyed has stopped everything; an object freed without being destroyed lands here, its object
    // half gone: the live engine's sound is the one it played on.
    if (!m_mainActive && m_oneShots.empty()) return;
    auto& backend = AudioBackend::Current();
    if (m_mainActive) backend.Stop(m_main.id);
    for (auto& v : m_oneShots) backend.Stop(v.id);
}

AudioBackend& AudioSource::Backend() const {
    if (Engine* e = engine()) return *e->services().audio;
    return AudioBackend::Current();
}

void AudioSource::RegisterType(ComponentRegistry& registry) {
    registry.Register("AudioSource", [](const ComponentRegistry::Json& p) -> std::unique_ptr<Component> {
        auto source = std::make_unique<AudioSource>();
        // A template is read by the live engine's resources; its clips come from there too.
        if (auto it = p.find("clip"); it != p.end() && it->is_string())
            if (Engine* e = Engine::Current()) source->m_clip = e->resources().LoadAudioClip(it->get<std::string>());
        if (auto it = p.find("loop"); it != p.end() && it->is_boolean()) source->m_loop = it->get<bool>();
        // Goes through the setter, so a template value of 1.5 becomes 1.
        if (auto it = p.find("volume"); it != p.end() && it->is_number()) source->SetVolume(it->get<float>());
        if (auto it = p.find("mute"); it != p.end() && it->is_boolean()) source->m_mute = it->get<bool>();
        return source;
    });
}

// With no engine the time stands at 0, so a voice begun then does not run out by the clock.
double AudioSource::Now() const {
    const Engine* e = engine();
    return e ? e->time().unscaledTime : 0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    if (m_mainActive) {
        Backend().Stop(m_main.id);
        m_mainActive = false;
    }
    m_clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == m_loop) return;
    m_loop = loop;
    // Releases a voice already past its end first, so that turning the loop on cannot revive it.
    Refresh();
    if (!m_mainActive) return;
    // Positive while the main voice is active: Play refuses a clip without length and SetClip
    // stops the voice before changing clips. The division below relies on it.
    double length = m_clip ? m_clip->lengthSec : 0;
    if (loop) {
        m_main.endSec = kForever;
    } else {
        // The pass in progress plays to its end.
        double passes = std::floor((Now() - m_mainStartSec) / length) + 1;
        // A 2-second clip started at 10 and unlooped at 15 gets floor(5 / 2) + 1 = 3 passes and
        // ends at 16.
        m_main.endSec = m_mainStartSec + passes * length;
    }
    Backend().SetLoop(m_main.id, loop);
}

void AudioSource::SetVolume(float volume) {
    m_volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (m_mainActive) Backend().SetVolume(m_main.id, EffectiveVolume());
    for (auto& v : m_oneShots) Backend().SetVolume(v.id, EffectiveVolume() * v.volumeScale);
}

void AudioSource::SetMute(bool mute) {
    if (mute == m_mute) return;
    m_mute = mute;
    // The stored volume stays the same; the call sends the new effective volume to the voices.
    SetVolume(m_volume);
}

void AudioSource::Play() {
    auto& backend = Backend();
    if (m_mainActive) {
        backend.Stop(m_main.id);
        m_mainActive = false;
    }
    // The old voice has been stopped by now, so Play without a usable clip leaves the main voice
    // silent. The negated comparison also turns away a NaN length.
    if (!m_clip || !(m_clip->lengthSec > 0)) return;
    m_mainStartSec = Now();
    m_main.id = backend.Play(*m_clip, EffectiveVolume(), m_loop, AudioBackend::Kind::Main);
    m_main.endSec = m_loop ? kForever : m_mainStartSec + m_clip->lengthSec;
    m_mainActive = true;
}

void AudioSource::Stop() {
    auto& backend = Backend();
    // Voices that have run out are released here, so only those really cut short get a Stop.
    Refresh();
    if (m_mainActive) backend.Stop(m_main.id);
    m_mainActive = false;
    auto shots = std::move(m_oneShots);
    m_oneShots.clear();
    for (auto& v : shots) backend.Stop(v.id);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !(clip->lengthSec > 0)) return;
    Refresh();
    Voice v;
    // Kept for later volume changes: at volume 0.5 a scale of 0.4 sounds at 0.2.
    v.volumeScale = volumeScale;
    v.id = Backend().Play(*clip, EffectiveVolume() * volumeScale, false, AudioBackend::Kind::OneShot);
    v.endSec = Now() + clip->lengthSec;
    m_oneShots.push_back(v);
}

bool AudioSource::isPlaying() {
    Refresh();
    // Needs both the clock and the backend to agree, so it is false on the null backend even while
    // the clip's time runs.
    return m_mainActive && Backend().IsPlaying(m_main.id);
}

size_t AudioSource::oneShotCount() {
    Refresh();
    return m_oneShots.size();
}

void AudioSource::Refresh() {
    auto& backend = Backend();
    double now = Now();
    if (m_mainActive && now >= m_main.endSec) {
        m_mainActive = false;
        backend.Release(m_main.id);
    }
    for (size_t i = 0; i < m_oneShots.size();) {
        if (now >= m_oneShots[i].endSec) {
            backend.Release(m_oneShots[i].id);
            // The next voice moves into slot i, so the index stays put.
            m_oneShots.erase(m_oneShots.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace engine
