/*
 * Plays clips by wrapping their samples as WAV data in memory, loading that as an SDL_mixer chunk
 * and starting it on a mixer channel. Play hands out a voice number mapped to the channel and
 * chunk it started. Stop, SetVolume and IsPlaying look the number up and act only while that
 * channel still plays that chunk, since the mixer reuses channels. Open starts SDL audio before
 * the mixer, and the destructor takes them down in reverse.
 */
#include "engine/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

// Owns one mixer chunk. The name and frame count record which clip it was made from, so ChunkFor
// can tell when it is out of date.
struct MixerAudioBackend::Chunk {
    std::string name;
    uint64_t frames = 0;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) { b.push_back(v & 255), b.push_back((v >> 8) & 255); }
void Put32(std::vector<uint8_t>& b, uint32_t v) { Put16(b, v & 0xFFFF), Put16(b, v >> 16); }

// The clip again as a WAV file in memory, which the mixer converts to the device's format.
std::vector<uint8_t> AsWav(const AudioClip& clip) {
    std::vector<uint8_t> b;
    const uint32_t bytesPerFrame = static_cast<uint32_t>(clip.channels * clip.bitsPerSample / 8);
    const uint32_t dataSize = static_cast<uint32_t>(clip.samples.size());
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format block and 8
    // for the data header make 36.
    Put32(b, 36 + dataSize);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    // Format tag 3 is IEEE float and 1 is integer PCM, so 32-bit clips are taken as float.
    Put16(b, clip.bitsPerSample == 32 ? 3 : 1);
    Put16(b, static_cast<uint32_t>(clip.channels));
    Put32(b, static_cast<uint32_t>(clip.sampleRate));
    // For 16-bit stereo at 44100 Hz a frame is 2 * 16 / 8 = 4 bytes, giving 176400 bytes per
    // second.
    Put32(b, static_cast<uint32_t>(clip.sampleRate) * bytesPerFrame);
    Put16(b, bytesPerFrame);
    Put16(b, static_cast<uint32_t>(clip.bitsPerSample));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataSize);
    b.insert(b.end(), clip.samples.begin(), clip.samples.end());
    return b;
}

}  // namespace

std::shared_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::shared_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    // Freeing a chunk calls into the mixer, so this comes before the mixer closes.
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    auto& slot = m_chunks[&clip];
    // The key is an address that another clip may later occupy, so name and length must match too.
    // A failed load stays cached as null and is neither retried nor logged again.
    if (slot && slot->name == clip.name && slot->frames == clip.sampleFrames) return slot->chunk;
    slot = std::make_unique<Chunk>();
    slot->name = clip.name;
    slot->frames = clip.sampleFrames;
    auto wav = AsWav(clip);
    slot->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!slot->chunk) Log::Warning("sound could not be played: " + clip.name + " (" + Mix_GetError() + ")");
    return slot->chunk;
}

bool MixerAudioBackend::Owns(const Playing& p) const {
    return p.channel >= 0 && Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == p.chunk;
}

AudioBackend::Voice MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop, Kind) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
    // A channel keeps the volume of its previous sound, so it is set on every play: 0.75 becomes
    // 96 of 128.
    Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
    // A channel taken over from an older voice ends that voice.
    for (auto it = m_voices.begin(); it != m_voices.end();)
        it = it->second.channel == channel ? m_voices.erase(it) : std::next(it);
    Voice v = m_nextVoice++;
    m_voices[v] = {channel, chunk};
    return v;
}

void MixerAudioBackend::Stop(Voice voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    if (Owns(it->second)) Mix_HaltChannel(it->second.channel);
    m_voices.erase(it);
}

void MixerAudioBackend::Release(Voice voice) { Stop(voice); }

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    auto it = m_voices.find(voice);
    if (it != m_voices.end() && Owns(it->second))
        Mix_Volume(it->second.channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

// The mixer cannot change a playing channel's loop count; the source releases a voice whose last pass ended.
void MixerAudioBackend::SetLoop(Voice, bool) {}

bool MixerAudioBackend::IsPlaying(Voice voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && Owns(it->second);
}

}  // namespace engine
