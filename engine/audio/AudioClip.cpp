/*
 * Turns the bytes of a WAV file into a clip by walking its chunks once, from offset 12 to the end,
 * and keeping what the format and data chunks hold. The byte readers check no bounds, so the walk
 * compares each chunk's size with the bytes left before it reads the body. The values are checked
 * and the length worked out only after the walk, which lets the two chunks come in either order.
 */
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Little-endian, built from single bytes so that alignment and the host's byte order don't matter;
// the caller makes sure four bytes are there.
uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

std::shared_ptr<AudioClip> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes, std::string* error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return Fail(error, "not a RIFF/WAVE file");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    bool haveFormat = false, haveData = false;
    uint16_t blockAlign = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string_view id = bytes.substr(at, 4);
        uint64_t size = U32(bytes, at + 4);
        size_t body = at + 8;
        // The loop condition keeps body within bytes.size(), so the subtraction can't wrap.
        if (size > bytes.size() - body) {
            if (id != "data") return Fail(error, "chunk runs past the end of the file");
            size = bytes.size() - body;  // a truncated data chunk keeps what is there
        }
        if (id == "fmt ") {
            if (size < 16) return Fail(error, "format chunk too short");
            uint16_t format = U16(bytes, body);
            // The sub-format begins with the ordinary format code at offset 24; a size of 26 is
            // the least that covers it.
            if (format == 0xFFFE && size >= 26) format = U16(bytes, body + 24);  // extensible: sub-format
            if (format != 1 && format != 3) return Fail(error, "not PCM");
            clip->channels = U16(bytes, body + 2);
            clip->sampleRate = static_cast<int>(U32(bytes, body + 4));
            blockAlign = U16(bytes, body + 12);
            clip->bitsPerSample = U16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            clip->samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(body + size));
            haveData = true;
        }
        // Chunks are padded to an even size: a 5-byte body at 20 puts the next header at 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (!haveData) return Fail(error, "no data chunk");
    if (clip->channels <= 0 || clip->sampleRate <= 0 || blockAlign == 0) return Fail(error, "bad format values");
    // A partial frame at the end isn't counted: 10 bytes in blocks of 4 make 2 frames.
    clip->sampleFrames = clip->samples.size() / blockAlign;
    clip->lengthSec = static_cast<float>(static_cast<double>(clip->sampleFrames) / clip->sampleRate);
    return clip;
}

}  // namespace engine
