/*
 * Checks how resources are found, decoded and shared, using small files built by hand in a
 * temporary folder next to the fixed test data. A name is looked up in the roots in order, the
 * bytes found are decoded by kind, and the caller receives a shared pointer, or null together with
 * a log line. Background loads in manual mode need two steps, CompletePendingLoads and then an
 * engine Step, before a request is done.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/TempFolder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteResolver.h"
#include "tests/rig/LogCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Appends the lowest bytes first, as WAV requires: Put(out, 300, 2) writes 2c 01. PNG stores
// numbers the other way round, which is why PngHeader has a loop of its own.
void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A WAV file built by hand: 16-bit PCM, with a LIST chunk of odd size (padded) before the data.
std::string Wav(int channels, int rate, uint32_t frames) {
    std::string fmt, data(frames * channels * 2, '\0');
    // The fields are, in order, the format (1 is PCM), channels, rate, bytes per second, bytes per
    // frame and bits per sample. They add up to the 16 bytes declared below. For 2 channels at
    // 22050 Hz the bytes per second are 22050*2*2 = 88200.
    Put(fmt, 1, 2);
    Put(fmt, channels, 2);
    Put(fmt, rate, 4);
    Put(fmt, rate * channels * 2, 4);
    Put(fmt, channels * 2, 2);
    Put(fmt, 16, 2);
    std::string body = "WAVE";
    body += "fmt ";
    Put(body, 16, 4);
    body += fmt;
    body += "LIST";
    // The declared size is 3 but four bytes follow, since the pad byte isn't counted. A reader
    // that skips only 3 looks for the next chunk one byte too early and misses "data".
    Put(body, 3, 4);
    body += std::string("abc\0", 4);
    body += "data";
    Put(body, static_cast<uint32_t>(data.size()), 4);
    body += data;
    std::string file = "RIFF";
    // The RIFF size counts everything after itself, from "WAVE" on, and leaves out the 8 bytes of
    // tag and size.
    Put(file, static_cast<uint32_t>(body.size()), 4);
    return file + body;
}

// Only the start of a PNG, up to the fields of its header chunk, with no checksum and no pixels.
// That is enough for tests that ask only for width and height.
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // The explicit length is needed because the literal starts with zero bytes, which would
    // otherwise end the string at once. 0x0d is 13, the size of the header's data: 4 for the
    // width, 4 for the height and 5 more.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {w, h})
        for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::TempFolder::Make("res-");
        ASSERT_FALSE(root.empty());
        fs::path data = WS_ENGINE_TEST_DATA;
        // The temporary folder comes first, so a file written by a test hides a fixed one with the
        // same resource name.
        engine.resources().SetRoots({root, data / "resources", data / "resources2"});
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& bytes) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    Engine engine;
    fs::path root;
};

TEST_F(ResourcesTest, OutsideNamesMustBePlain) {
    Write("Texture/Avatar/Avator_3.png", PngHeader(128, 96));
    Write("Texture/secret.png", PngHeader(1, 1));
    // Several of these would reach a real file if they were let through: "../secret" leads to
    // Texture/secret.png, and the name with a zero byte becomes Avator_3 once it is cut there.
    const std::string refused[] = {
        "../secret", "..", ".", "a/b", "/etc/passwd", "a\\b", std::string("Avator_3\0x", 10), "", "Avator..3"};
    for (const auto& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Resources::IsPlainName(name));
        rig::LogCapture log;
        EXPECT_TRUE(engine.resources().LoadFromFolder(ResourceKind::Image, "Texture/Avatar", name).IsNull());
        std::string printable = name;
        // The log shows a zero byte as the two characters \0, so the expected text is changed in
        // the same way.
        if (auto nul = printable.find('\0'); nul != std::string::npos) printable.replace(nul, 1, "\\0");
        EXPECT_EQ(log.Lines(LogKind::Warning),
                  std::vector<std::string>{"Resource not found: Texture/Avatar/" + printable});
    }
    auto hit = engine.resources().LoadFromFolder(ResourceKind::Image, "Texture/Avatar", "Avator_3");
    ASSERT_TRUE(hit.image);
    EXPECT_EQ(hit.image->width, 128);
    EXPECT_EQ(hit.image->height, 96);
    // Our own paths may have folders but never "..".
    rig::LogCapture log;
    EXPECT_EQ(engine.resources().LoadImage("Texture/Avatar/../secret"), nullptr);
    EXPECT_EQ(engine.resources().LoadImage("/Texture/secret"), nullptr);
    EXPECT_EQ(log.Count("Resource not found: Texture/Avatar/../secret"), 1);
    // The file does load by its direct path, which shows that the two nulls above come from the
    // form of the path and not from a missing file.
    EXPECT_NE(engine.resources().LoadImage("Texture/secret"), nullptr);
}

TEST_F(ResourcesTest, TextAssetsByExtensionAndRootOrder) {
    auto csv = engine.resources().LoadText("OtherData/Table");  // .csv in the second root beats .txt in the third
    ASSERT_TRUE(csv);
    EXPECT_EQ(csv->name, "Table");
    EXPECT_EQ(csv->text, "name,level\nAnn,5\n");
    // The byte order mark is taken off the text but stays in the bytes.
    EXPECT_EQ(csv->bytes, "\xef\xbb\xbfname,level\nAnn,5\n");
    EXPECT_EQ(engine.resources().LoadText("OtherData/Notes")->text, "plain text");
    // The order of roots counts before the extension: .bytes in the first root beats .csv in the
    // second. The new file is found even though csv still holds the earlier asset.
    Write("OtherData/Table.bytes", "first root");
    EXPECT_EQ(engine.resources().LoadText("OtherData/Table")->text, "first root");
    rig::LogCapture log;
    EXPECT_EQ(engine.resources().LoadText("OtherData/None"), nullptr);
    EXPECT_TRUE(log.Contains("Resource not found: OtherData/None"));
}

TEST_F(ResourcesTest, ImagesGoThroughTheDecoderHook) {
    Write("Texture/a.png", PngHeader(3, 2));
    Write("Texture/b.png", PngHeader(3, 2).substr(0, 12));  // cut inside the header chunk
    // A JPEG with one segment to skip before the frame header. The header gives the height first,
    // 0x012c = 300, and then the width, 0x00c8 = 200, so a reader that mixes them up fails here.
    Write("Texture/c.jpg", std::string("\xff\xd8\xff\xe0\x00\x04xx\xff\xc0\x00\x11\x08\x01\x2c\x00\xc8", 17));
    // The extension says PNG but the bytes start like a GIF, so the content decides and the load
    // fails.
    Write("Texture/d.png", "GIF89a");
    EXPECT_EQ(engine.resources().LoadImage("Texture/c")->width, 200);
    EXPECT_EQ(engine.resources().LoadImage("Texture/c")->height, 300);
    for (const char* bad : {"Texture/b", "Texture/d"}) {
        rig::LogCapture log;
        EXPECT_EQ(engine.resources().LoadImage(bad), nullptr);
        ASSERT_EQ(log.Lines(LogKind::Error).size(), 1u) << bad;
        EXPECT_NE(log.Lines(LogKind::Error)[0].find("cannot be decoded"), std::string::npos);
    }
    // An engine made with a resolver of its own decodes with it.
    struct Counting : SpriteResolver {
        std::optional<ImageData> Decode(std::string_view bytes, std::string*) const override {
            return ImageData{1, 1, {1, 2, 3, static_cast<uint8_t>(bytes.size())}};
        }
    };
    Services services;
    services.sprites = std::make_shared<Counting>();
    Engine decoding(std::move(services));
    // Both engines read the same files, so only the resolver can account for a different picture.
    decoding.resources().SetRoots(engine.resources().roots());
    auto image = decoding.resources().LoadImage("Texture/a");
    ASSERT_TRUE(image);
    // The last value is the number of bytes handed to Decode: 8+4+4+8+5 = 29, the whole file made
    // by PngHeader.
    EXPECT_EQ(image->rgba, (std::vector<uint8_t>{1, 2, 3, 29}));
}

// A picture is decoded once while anything holds it, however it is asked for (now or in the background, once
// or in flight twice); once the last holder lets go it is read again.
TEST_F(ResourcesTest, APictureIsDecodedOnceWhileHeld) {
    Write("Texture/p.png", PngHeader(4, 4));
    Write("Texture/q.png", PngHeader(2, 2));
    engine.resources().SetBackgroundMode(Resources::BackgroundMode::Manual);
    // The counter is static and also includes decodes made by earlier tests, so only differences
    // from this value mean anything.
    const size_t before = Resources::imageDecodeCount();
    auto first = engine.resources().LoadImage("Texture/p");
    ASSERT_TRUE(first);
    EXPECT_EQ(engine.resources().LoadImage("Texture/p"), first);
    auto kept = engine.resources().LoadAsync(ResourceKind::Image, "Texture/p");
    auto twiceA = engine.resources().LoadAsync(ResourceKind::Image, "Texture/q");
    auto twiceB = engine.resources().LoadAsync(ResourceKind::Image, "Texture/q");
    engine.resources().CompletePendingLoads();
    engine.Step(0.1f);
    ASSERT_TRUE(kept->isDone && twiceA->isDone && twiceB->isDone);
    EXPECT_EQ(kept->asset.image, first);
    ASSERT_TRUE(twiceA->asset.image);
    EXPECT_EQ(twiceB->asset.image, twiceA->asset.image);
    EXPECT_EQ(Resources::imageDecodeCount() - before, 3u);  // p once; q twice in flight, one kept

    // Both holders have to go, as the finished request keeps its asset too. If either stayed, the
    // next load would return the held picture and the count would remain 3.
    first.reset();
    kept.reset();
    EXPECT_TRUE(engine.resources().LoadImage("Texture/p"));
    EXPECT_EQ(Resources::imageDecodeCount() - before, 4u);
    engine.resources().SetBackgroundMode(Resources::BackgroundMode::Thread);
}

TEST_F(ResourcesTest, SoundClipsFromWav) {
    Write("Sound/btnBack.wav", Wav(2, 22050, 11025));
    auto clip = engine.resources().LoadAudioClip("Sound/btnBack");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "btnBack");
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->sampleFrames, 11025u);
    // 11025 frames at 22050 per second last half a second; each frame takes 4 bytes, two channels
    // of 16 bits.
    EXPECT_FLOAT_EQ(clip->lengthSec, 0.5f);
    EXPECT_EQ(clip->samples.size(), 11025u * 4);

    std::string noData = Wav(1, 8000, 10);
    // Cuts the file just before the data chunk: the format can still be read, but there is no
    // sound to go with it.
    noData.resize(noData.find("data"));
    Write("Sound/noData.wav", noData);
    Write("Sound/text.wav", "not a sound at all");
    for (const char* bad : {"Sound/noData", "Sound/text"}) {
        rig::LogCapture log;
        EXPECT_EQ(engine.resources().LoadAudioClip(bad), nullptr);
        EXPECT_EQ(log.Lines(LogKind::Error).size(), 1u) << bad;
    }
}

TEST_F(ResourcesTest, BackgroundTextLoadCompletesOnCommand) {
    engine.resources().SetBackgroundMode(Resources::BackgroundMode::Manual);
    auto withEngine = engine.resources().LoadAsync(ResourceKind::Text, "OtherData/Notes");
    // In manual mode the request stays open until the test asks for it, so this check doesn't
    // depend on thread timing.
    EXPECT_FALSE(withEngine->isDone);
    engine.resources().CompletePendingLoads();
    engine.Step(0.1f);
    ASSERT_TRUE(withEngine->isDone);
    EXPECT_EQ(withEngine->asset.text->text, "plain text");
}

}  // namespace
