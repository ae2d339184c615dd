/*
 * Follows the game from the splash scene into Main and checks what each stage leaves behind. The
 * splash tests load kSplashScene themselves and step the rig frame by frame or by seconds, because
 * they are about timing. The table tests call StartMain and then read the filled GameData.
 * Whatever the start reads, such as a stored player record, an Android answer or the load length,
 * has to be set before the scene is loaded.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/AppScenes.h"
#include "app/GameManager.h"
#include "app/SplashManager.h"
#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/app/AppFixture.h"

namespace {

class StartUpTest : public AppFixture {};

// GameManager's instance serves as the sign that Main has taken over from the splash; the one step
// after it lets the home screen appear before it is checked.
TEST_F(StartUpTest, SplashReachesMainAndTheHomeControllerShowsTheHome) {
    rig.engine().LoadScene(kSplashScene);
    ASSERT_TRUE(rig.RunUntil([] { return GameManager::Instance() != nullptr; }, 400));
    rig.Step();
    EXPECT_TRUE(rig.log().Contains("SplashManager: splash started"));
    EXPECT_TRUE(rig.log().Contains("GameManager: scene Main started"));
    EXPECT_NE(UIManager::allManagers().Find("MainManager"), nullptr);
    EXPECT_EQ(UIManager::GetCurrentShowUI(), "MainUI_Second");
    for (const char* root : {"Canvas/NormalRoot", "Canvas/FixedRoot", "Canvas/PopupRoot", "ShareCanvas/ShareRoot"})
        EXPECT_TRUE(rig.IsActive(root)) << root;
    EXPECT_EQ(rig.engine().targetFrameRate(), 100);
}

TEST_F(StartUpTest, MainActivatesExactlyOneHundredFramesAfterTheLoadReachedNinetyPercent) {
    // However long the load takes, the counter holds at 0 below 0.9 and then needs 100 frames.
    for (int loadFrames : {3, 40}) {
        // A short and a long load must give the same wait, which shows that the count starts at
        // 0.9 and not when the splash starts.
        rig.engine().SetSceneLoadFrames(loadFrames);
        rig.engine().LoadScene(kSplashScene);
        rig.Step();  // the splash starts: its load begins
        auto splash = rig.Find("SplashManager")->GetComponent<SplashManager>();
        ASSERT_TRUE(splash->async);
        int framesAtNinety = -1;
        int frame = 0;
        // The scene is tested first, so splash is not read any more once Main has replaced it. The
        // limit of 1000 frames ends the loop if Main never comes, and the assertion after it then
        // fails.
        while (rig.engine().activeScene()->name() != kMainScene && frame < 1000) {
            // Noted only once and before the step, so it holds the number of steps already done
            // when 0.9 was first seen. If that is 5, Main has to be active when frame is 105.
            if (framesAtNinety < 0 && splash->async->progress >= 0.9f) framesAtNinety = frame;
            if (splash->async->progress < 0.9f) {
                EXPECT_EQ(splash->nowProcess, 0);
            }
            rig.Step();
            ++frame;
        }
        ASSERT_EQ(rig.engine().activeScene()->name(), kMainScene);
        // The frame that reaches 0.9 counts the first step; the 100th releases the activation, which happens
        // at the start of the frame after it.
        EXPECT_EQ(frame - framesAtNinety, 100) << "load frames " << loadFrames;
    }
}

// One row of the table: what is stored, which side exists, and how many interstitial requests must
// follow.
struct InterstitialCase {
    const char* name;
    bool storeRecord;
    bool removeads;
    bool withAndroid;
    int expectedCalls;
};

class SplashInterstitial : public AppFixture, public ::testing::WithParamInterface<InterstitialCase> {
protected:
    // The Android side is chosen when the rig is made, so the parameter is read in the
    // initializer; GoogleTest sets it before it constructs the fixture.
    SplashInterstitial() : AppFixture(rig::RigOptions{.android = GetParam().withAndroid}) {}
};

TEST_P(SplashInterstitial, AskedOnlyForAStoredRecordWithAdvertsAndAnAndroidSide) {
    const auto& c = GetParam();
    // Stored before the splash loads. Without a record, removeads has no effect, so that case
    // shows that the missing record alone prevents the request.
    if (c.storeRecord) {
        GamePlayer player;
        player.removeads = c.removeads;
        store->SetString("infos", player.ToJson());
    }
    rig.engine().SetSceneLoadFrames(200);  // keep the splash up past its 0.5 s wait
    rig.engine().LoadScene(kSplashScene);
    // The two checks at 0.45 s and 0.55 s enclose the 0.5 s wait: nothing may be asked before it,
    // and the expected count must be reached just after.
    rig.RunFor(0.45);
    EXPECT_EQ(rig.android().CountOf("showHomeInterstitial"), 0);
    rig.RunFor(0.1);
    EXPECT_EQ(rig.android().CountOf("showHomeInterstitial"), c.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(Records, SplashInterstitial,
                         ::testing::Values(InterstitialCase{"StoredWithAdverts", true, false, true, 1},
                                           InterstitialCase{"AdvertsRemoved", true, true, true, 0},
                                           InterstitialCase{"NothingStored", false, false, true, 0},
                                           InterstitialCase{"NoAndroidSide", true, false, false, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(StartUpTest, GameManagerLoadsEveryTableSeedsTheStreamAndReadsTheVersion) {
    // The answer has to be in place before StartMain, since the version is read while the game
    // starts.
    rig.android().SetStringAnswer("getVersionForZubra", "2.3.1");
    StartMain();
    auto& data = GameData::Instance();
    EXPECT_EQ(data.app_Version, "2.3.1");
    EXPECT_GT(data.targetWords_all.size(), 2000u);
    EXPECT_GE(data.StandAloneLevelcofig.Size(), 56u);  // at least 55 levels and the header row
    ASSERT_NE(data.StandAloneLevelcofig.Find("55"), nullptr);
    EXPECT_GE(data.categoriesList.size(), 3u);
    EXPECT_EQ(data.categoriesList.front(), "Animals");  // the order indexes the owned-category list
    // Equal sizes also mean that no category name is listed twice, because the dictionary holds a
    // key once.
    EXPECT_EQ(data.GameWordDic.Size(), data.categoriesList.size());
    EXPECT_EQ(data.giftListDic.Size(), 45u);
    EXPECT_GT(data.countryDic.Size(), 240u);
    EXPECT_FALSE(data.ColorConfigDic.Empty());
    ASSERT_FALSE(data.needAsynLoadingPrefabName.empty());
    EXPECT_EQ(data.needAsynLoadingPrefabName.front(), "LoadingUI");  // the first screen any load shows
    EXPECT_NE(data.gameSeed, 1);
    ASSERT_TRUE(GameManager::currentRandom());
    EXPECT_FALSE(rig.log().ContainsPart("binAsset is NULL"));
}

TEST_F(StartUpTest, TableWordsAreUpperCaseLettersWithoutDuplicates) {
    StartMain();
    auto& words = GameData::Instance().targetWords_all;
    std::set<std::string> seen;
    for (auto& w : words) {
        EXPECT_FALSE(w.empty());
        for (char ch : w) ASSERT_TRUE(ch >= 'A' && ch <= 'Z') << w;
        // insert returns false in second when the word is already in the set, so the failing word
        // itself is printed.
        EXPECT_TRUE(seen.insert(w).second) << w;
    }
    // The list is not in alphabetical order, so code that uses it must not rely on a binary
    // search.
    EXPECT_FALSE(std::is_sorted(words.begin(), words.end()));
    EXPECT_GT(GameData::Instance().targetWords_4.size(), 500u);
}

}  // namespace
