/*
 * Checks AudioSource against a backend that records what it is told as lines of text, so a test
 * can compare the exact order of plays, loop switches, volume changes and endings. Engine and test
 * share that backend, and time moves only when Run steps the engine. In the lines, "release" marks
 * a sound that ended by itself and "stop" one that was cut short.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Clip(const char* name, float lengthSec) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->lengthSec = lengthSec;
    return clip;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { source = SceneObject::Create("Sound")->AddComponent<AudioSource>(); }
    // Steps of 0.25 s are exact in a float, so the sums do not drift. Other lengths round up:
    // Run(0.3f) would step 0.5 s.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) engine.Step(0.25f);
    }
    // Must stay above the engine, whose initializer takes it: members are built in the order they
    // are declared.
    std::shared_ptr<RecordingAudioBackend> backend = std::make_shared<RecordingAudioBackend>();
    Engine engine{Services{.audio = backend}};
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, LoopPlaysUntilLoopOffThenEndsWithThePass) {
    source->SetClip(Clip("count_up", 2));
    source->SetLoop(true);
    Run(1);
    source->Play();  // at 1 s: passes end at 3, 5, 7...
    Run(4.5f);       // 5.5 s, in the third pass
    EXPECT_TRUE(source->isPlaying());
    // The pass begun at 5 s is not cut: the source still plays at 6.75 s and ends at 7 s.
    source->SetLoop(false);
    Run(1.25f);  // 6.75 s
    EXPECT_TRUE(source->isPlaying());
    Run(0.25f);  // 7 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->Lines(),
              (std::vector<std::string>{"play count_up loop", "loop count_up off", "release count_up"}));
}

TEST_F(AudioTest, LoopTurnedBackOnBeforeThePassEndsKeepsPlaying) {
    source->SetClip(Clip("count_up", 2));
    source->SetLoop(true);
    source->Play();
    Run(0.5f);
    source->SetLoop(false);
    Run(1);
    // At 1.5 s, half a second before the pass would end at 2 s; the ten seconds that follow span
    // five more passes.
    source->SetLoop(true);
    Run(10);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->Lines(), (std::vector<std::string>{"play count_up loop", "loop count_up off", "loop count_up on",
                                                          "stop count_up"}));
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopStopsThemToo) {
    auto coin = Clip("poolCoin", 0.5f);
    source->SetClip(Clip("count_up", 2));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(coin);
    Run(0.25f);
    source->PlayOneShot(coin);
    EXPECT_EQ(source->oneShotCount(), 2u);
    Run(0.25f);  // the first coin is over
    // The second coin began at 0.25 s and sounds until 0.75 s.
    EXPECT_EQ(source->oneShotCount(), 1u);
    EXPECT_TRUE(source->isPlaying());  // one-shots never touch the clip
    // Two coins sound again when Stop comes, hence the two "stop poolCoin" lines after the clip's
    // own.
    source->PlayOneShot(coin);
    source->Stop();
    EXPECT_EQ(source->oneShotCount(), 0u);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->Lines(), (std::vector<std::string>{"play count_up loop", "oneshot poolCoin", "oneshot poolCoin",
                                                          "release poolCoin", "oneshot poolCoin", "stop count_up",
                                                          "stop poolCoin", "stop poolCoin"}));
    EXPECT_EQ(backend->soundingCount(), 0u);
}

TEST_F(AudioTest, PlainClipEndsAfterItsLengthAndPlayRestarts) {
    source->SetClip(Clip("btnBack", 0.5f));
    source->Play();
    Run(0.25f);
    source->Play();  // restart: a full length again from here
    // At 0.5 s the first play would have ended; the restarted one lasts until 0.75 s.
    Run(0.25f);
    EXPECT_TRUE(source->isPlaying());
    Run(0.25f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->Lines(),
              (std::vector<std::string>{"play btnBack", "stop btnBack", "play btnBack", "release btnBack"}));
}

TEST_F(AudioTest, MuteAndVolumeReachEveryVoice) {
    source->SetClip(Clip("bgm", 10));
    source->SetVolume(0.5f);
    source->Play();
    // A one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25, the value that also
    // returns after the mute.
    source->PlayOneShot(Clip("poolCoin", 1), 0.5f);
    source->SetMute(true);
    source->SetMute(false);
    EXPECT_EQ(backend->Lines(),
              (std::vector<std::string>{"play bgm", "oneshot poolCoin", "volume bgm 0", "volume poolCoin 0",
                                        "volume bgm 0.5", "volume poolCoin 0.25"}));
    EXPECT_EQ(backend->events()[0].volume, 0.5f);
    EXPECT_EQ(backend->events()[1].volume, 0.25f);
}

TEST_F(AudioTest, DisablingTheObjectStopsItsSound) {
    source->SetClip(Clip("bgm", 10));
    source->SetLoop(true);
    source->Play();
    // No step follows, so the stop has to come from SetActive itself.
    source->sceneObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->Lines(), (std::vector<std::string>{"play bgm loop", "stop bgm"}));
}

TEST(AudioNullBackendTest, PlaysNothing) {
    Engine engine;
    auto* source = SceneObject::Create("Sound")->AddComponent<AudioSource>();
    source->SetClip(Clip("bgm", 10));
    source->Play();
    // With no backend given, even a ten-second clip does not count as playing; the calls after
    // this only have to return.
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(Clip("poolCoin", 1));
    source->Stop();
}

}  // namespace
