#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound clip read from the resource folder: uncompressed PCM from a WAV file.
struct AudioClip {
    std::string name;
    float lengthSec = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint64_t sampleFrames = 0;
    std::vector<uint8_t> samples;  // interleaved PCM as stored in the file

    // Parses a RIFF/WAVE file (PCM or IEEE float, any chunk order); null with the reason in *error otherwise.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::string_view bytes, std::string* error = nullptr);
};

}  // namespace engine
