// Writes the game's 47 sound clips as short synthesised tones (16-bit mono WAV) into the folder given on the
// command line: one file per sound kind, "<kind>.wav". Run by the build; the clips are never committed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/services/MusicType.h"

namespace {

constexpr int kRate = 22050;

// Recipe for one clip, chosen by ToneFor and turned into samples by Render. With one note the
// pitch glides smoothly; with more, it holds steady within each note and the last one sits on
// endHz.
struct Tone {
    double startHz;
    double endHz;  // a glide from start to end
    double seconds;
    int notes;  // the tone is cut into this many equal notes, each a step up
};

// Kinds without a case of their own still get a tone from the default branch. The range test
// relies on p1 to p14 being consecutive in the enum.
Tone ToneFor(int kind) {
    auto type = static_cast<MusicType>(kind);
    if (type >= MusicType::p1 && type <= MusicType::p14) {
        // Letter tones climb a major scale as the selection grows.
        static const int steps[] = {0, 2, 4, 5, 7, 9, 11};
        int i = kind - static_cast<int>(MusicType::p1);
        // Seven scale steps make an octave, after which 12 semitones are added. For i = 9 that is
        // steps[2] + 12 = 16 semitones, about 1109 Hz.
        double semis = steps[i % 7] + 12 * (i / 7);
        double hz = 440.0 * std::pow(2.0, semis / 12.0);
        return {hz, hz, 0.12, 1};
    }
    switch (type) {
        case MusicType::btnBack:
            return {660, 440, 0.08, 1};
        case MusicType::btnButton:
        case MusicType::setting_in:
            return {880, 880, 0.06, 1};
        case MusicType::btnTab:
            return {990, 990, 0.05, 1};
        case MusicType::gameWin:
            return {523, 1046, 0.8, 4};
        case MusicType::gameLose:
            return {440, 220, 0.8, 1};
        case MusicType::drawgame:
            return {440, 440, 0.6, 2};
        case MusicType::matching:
            return {392, 523, 1.0, 4};
        case MusicType::count_up:
            return {1200, 1200, 0.25, 2};
        case MusicType::wordFound:
            return {660, 990, 0.25, 2};
        case MusicType::wordFoundError:
            return {220, 180, 0.2, 1};
        default: {
            // The pitch comes from the kind's number, so reordering the enum changes these clips.
            // Kind 10 plays 530 Hz, then 662.5 Hz.
            double hz = 300.0 + 23.0 * kind;
            return {hz, hz * 1.25, 0.2, 2};
        }
    }
}

std::vector<int16_t> Render(const Tone& t) {
    int n = static_cast<int>(t.seconds * kRate);
    std::vector<int16_t> out(static_cast<size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double progress = static_cast<double>(i) / n;
        int note = static_cast<int>(progress * t.notes);
        // Dividing by notes - 1 makes the last note land on endHz: 523 to 1046 in four notes plays
        // about 523, 697, 872 and 1046. A single note takes the other branch, which avoids
        // dividing by zero.
        double hz =
            t.startHz + (t.endHz - t.startHz) * (t.notes > 1 ? static_cast<double>(note) / (t.notes - 1) : progress);
        // Phase is accumulated rather than computed from the time, so the wave stays continuous
        // when the pitch changes. A jump there would be heard as a click.
        phase += 2 * M_PI * hz / kRate;
        // Fades in over 5 ms and out over 20 ms, so the clip starts at zero and ends close to it
        // without clicks. The peak of 9000 stays well within 16 bits.
        double attack = std::min(1.0, i / (0.005 * kRate));
        double release = std::min(1.0, (n - i) / (0.02 * kRate));
        out[static_cast<size_t>(i)] = static_cast<int16_t>(std::sin(phase) * attack * release * 9000);
    }
    return out;
}

// Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
void Put32(std::ofstream& f, uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& f, uint16_t v) {
    f.put(static_cast<char>(v & 0xFF));
    f.put(static_cast<char>(v >> 8));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size counts all that follows this field: 4 bytes for WAVE, 24 for the format chunk,
    // 8 for the data header, then the samples.
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);
    Put16(f, 1);
    Put32(f, kRate);
    // Bytes per second, then bytes per sample frame below. Both follow from one channel of 16 bits
    // and must change with the channel count or sample width.
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (int16_t s : samples) Put16(f, static_cast<uint16_t>(s));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    // The same index picks the tone and the file name, so the name table must follow the enum's
    // order. The first failed write stops the run with code 1, leaving earlier clips in place.
    for (int kind = 0; kind < kMusicTypeCount; ++kind) {
        auto path = folder / (std::string(kMusicTypeNames[static_cast<size_t>(kind)]) + ".wav");
        if (!WriteWav(path, Render(ToneFor(kind)))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
