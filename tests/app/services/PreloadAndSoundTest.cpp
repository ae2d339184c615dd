#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "app/services/MusicManager.h"
#include "app/services/ResourcesManager.h"
#include "app/ui/UIManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/app/AppFixture.h"

namespace {

class PreloadTest : public AppFixture {};

TEST_F(PreloadTest, ChainLoadsOneByOneKeepsSceneTemplatesAndRemembersMisses) {
    auto& names = GameData::Instance().needAsynLoadingPrefabName;
    StartMain();      // starts the chain on "LoadingUI", the table's first name
    names.resize(1);  // the rest of the table makes way for the names below
    // A scene template of a listed name, a name without a resource, and a last real one.
    auto sceneTemplate = engine::SceneObject::Create("LoadingUI", UIManager::LayerRoot(UIType::Normal));
    sceneTemplate->SetActive(false);
    UIManager::allPrefabs().Set("LoadingUI", engine::ObjectRef(sceneTemplate));
    names.push_back("MissingUI");
    names.push_back("LoadingUI");

    // Nothing completes until the loads are told to: the poll just waits.
    rig.RunFor(1);
    EXPECT_EQ(ResourcesManager::Instance().prefabIndex, 0);
    EXPECT_EQ(rig.engine().resources().pendingLoadCount(), 1u);

    for (int step = 0; step < 3; ++step) {
        FinishLoads();
        rig.RunFor(0.25);
    }
    EXPECT_EQ(ResourcesManager::Instance().prefabIndex, 3);
    EXPECT_EQ(UIManager::allPrefabs().Find("LoadingUI")->Get(), sceneTemplate);  // the scene's template stays
    ASSERT_NE(UIManager::allPrefabs().Find("MissingUI"), nullptr);
    EXPECT_FALSE(*UIManager::allPrefabs().Find("MissingUI"));  // remembered as missing
    EXPECT_EQ(rig.log().Count("resource is null"), 1);
    EXPECT_EQ(Timer::Count(), 0u);  // every poll ended; past the last name the chain stops quietly
    EXPECT_EQ(rig.engine().resources().pendingLoadCount(), 0u);
}

TEST_F(PreloadTest, ALoadOutlastingItsSixtySecondPollStopsTheChain) {
    GameData::Instance().needAsynLoadingPrefabName.push_back("LoadingUI");
    StartMain();
    rig.RunFor(61, 0.25f);
    EXPECT_EQ(Timer::Count(), 0u);
    FinishLoads();
    rig.RunFor(1);
    EXPECT_EQ(ResourcesManager::Instance().prefabIndex, 0);
}

TEST_F(PreloadTest, CountryFlagsComeFromTheFlagFolderAndOutsideNamesStayPlain) {
    // Found or not (the build may make the flag pictures), the path is the flag folder's.
    if (auto flag = ResourcesManager::Instance().GetCountryTexture("de")) {
        EXPECT_EQ(flag->path, "Texture/NewVersion/Flag/guoqi/de");
    } else {
        EXPECT_TRUE(rig.log().Contains("sprite is not exist:Texture/NewVersion/Flag/guoqi/de"));
    }
    EXPECT_EQ(ResourcesManager::Instance().GetAvatar("../../secret"), nullptr);
    EXPECT_TRUE(rig.log().Contains("sprite is not exist:Texture/Avatar/../../secret"));
}

class SoundTest : public AppFixture {
protected:
    std::shared_ptr<engine::RecordingAudioBackend> backend;
    SoundTest() : SoundTest(std::make_shared<engine::RecordingAudioBackend>()) {}
    explicit SoundTest(std::shared_ptr<engine::RecordingAudioBackend> sound)
        : AppFixture(rig::RigOptions{.audio = sound}), backend(std::move(sound)) {
        StartMain();
        backend->Clear();
    }
    MusicManager& music() { return *MusicManager::Instance(); }
};

TEST_F(SoundTest, SoundTable) {
    struct Case {
        MusicType type;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {MusicType::btnBack, {"oneshot btnBack"}},   {MusicType::setting_in, {"oneshot btnButton"}},
        {MusicType::p14, {"oneshot p14"}},           {MusicType::gameWin, {"oneshot gameWin"}},
        {MusicType::drawgame, {"oneshot drawgame"}}, {MusicType::shake, {"oneshot shake"}},
    };
    for (const Case& c : cases) {
        backend->Clear();
        music().PlaySound(c.type);
        auto lines = backend->Lines();
        std::vector<std::string> played;
        for (auto& l : lines)
            if (l.rfind("oneshot", 0) == 0 || l.rfind("play", 0) == 0) played.push_back(l);
        EXPECT_EQ(played, c.lines) << kMusicTypeNames[static_cast<size_t>(c.type)];
    }
    EXPECT_EQ(music().audioPlayer2->oneShotCount(), 2u);  // win and draw went to the second source
}

TEST_F(SoundTest, LoopsEndAfterAnyOtherSoundAndStopWorksWithSoundOff) {
    music().PlaySound(MusicType::matching);
    EXPECT_TRUE(music().audioPlayer->loop());
    EXPECT_TRUE(music().audioPlayer->isPlaying());
    music().PlaySound(MusicType::btnBack);
    EXPECT_FALSE(music().audioPlayer->loop());  // the matching clip ends after its pass

    music().PlaySound(MusicType::count_up);
    GameData::Instance().musicType(1);
    backend->Clear();
    music().PlaySound(MusicType::matching);
    music().PlaySound(3);
    EXPECT_TRUE(backend->Lines().empty());
    EXPECT_TRUE(music().audioPlayer->loop());  // sound off leaves the running loop alone
    music().StopSound(MusicType::count_up);
    EXPECT_FALSE(music().audioPlayer->isPlaying());
}

TEST_F(SoundTest, LetterTonesOnlyForOneToFourteen) {
    for (int index : {0, 15, -1}) music().PlaySound(index);
    EXPECT_TRUE(backend->Lines().empty());
    music().PlaySound(1);
    EXPECT_EQ(backend->Lines(), std::vector<std::string>{"oneshot p1"});
}

TEST_F(SoundTest, RepeatedCoinsComeAtLeastTheIntervalApart) {
    music().duration = 5;
    music().PlaySound(MusicType::poolCoin, 0, 5, 0.09f);
    std::vector<double> times;
    for (int i = 0; i < 100; ++i) {
        rig.Step(0.01f);
        for (auto& l : backend->Lines())
            if (l == "oneshot poolCoin") times.push_back(engine::Time::time());
        backend->Clear();
    }
    ASSERT_EQ(times.size(), 5u);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.09 - 1e-6);
}

}  // namespace
