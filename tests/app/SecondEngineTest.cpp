#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/data/GameSettings.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "desktop/GameBoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "tests/rig/Rig.h"

namespace {

// One run of the game in this process: booted, scene "Main" started, its template pre-loads finished.
struct GameRun {
    rig::Rig rig{rig::RigOptions{.preferences = true}};

    GameRun() {
        rig.engine().resources().SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
        BootGame(rig.engine());
    }
    void Start() {
        rig.engine().LoadScene("Main");
        rig.Step();
        for (int i = 0; i < 50 && rig.engine().resources().pendingLoadCount() > 0; ++i) {
            rig.engine().resources().CompletePendingLoads();
            rig.Steps(12);
        }
    }
};

TEST(SecondEngineTest, StartsWithNoScreensManagersPoolsOrCachesOfTheFirst) {
    size_t categories = 0, words = 0;
    {
        GameRun first;
        first.Start();
        ASSERT_NE(UIManager::Show("LoadingUI", UIEffect::Nothing), nullptr);
        ASSERT_NE(UIManager::Show("StandAloneBattleUI", UIEffect::Nothing), nullptr);
        EXPECT_FALSE(UIManager::allUIDatas().Empty());
        EXPECT_NE(UIManager::allManagers().Find("MainManager"), nullptr);
        EXPECT_FALSE(UIManager::allPrefabs().Empty());
        EXPECT_FALSE(UIManager::currentPageNodes().empty());
        EXPECT_GT(first.rig.engine().resources().keptTemplateCount(), 0u);
        categories = GameData::Instance().GameWordDic.Size();
        words = GameData::Instance().targetWords_all.size();
        ASSERT_GT(categories, 0u);
        ASSERT_NE(GameManager::Instance(), nullptr);
    }

    GameRun second;
    EXPECT_TRUE(UIManager::allUIDatas().Empty());
    EXPECT_TRUE(UIManager::allManagers().Empty());
    EXPECT_TRUE(UIManager::allPrefabs().Empty());
    EXPECT_TRUE(UIManager::currentPageNodes().empty());
    EXPECT_EQ(second.rig.engine().resources().keptTemplateCount(), 0u);
    EXPECT_EQ(second.rig.engine().resources().pendingLoadCount(), 0u);
    EXPECT_TRUE(GameData::Instance().GameWordDic.Empty());
    EXPECT_TRUE(GameData::Instance().targetWords_all.empty());
    EXPECT_FALSE(GameManager::currentRandom);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(TimeManager::Instance(), nullptr);

    // Started again, it loads its tables once, not on top of the first run's.
    second.Start();
    EXPECT_EQ(GameData::Instance().GameWordDic.Size(), categories);
    EXPECT_EQ(GameData::Instance().targetWords_all.size(), words);
    EXPECT_NE(UIManager::allManagers().Find("MainManager"), nullptr);
    EXPECT_NE(UIManager::Show("LoadingUI", UIEffect::Nothing), nullptr);
}

TEST(SecondEngineTest, ReadsTheSettingsFileOfItsOwnDataFolder) {
    {
        rig::Rig first;
        std::ofstream(first.dataFolder() / "settings.conf") << "store_page = https://first.example/store\n";
        EXPECT_EQ(GameSettings::StorePageUrl(), "https://first.example/store");
    }
    rig::Rig second;
    EXPECT_EQ(GameSettings::StorePageUrl(), "https://wordsearch-puzzle.example.com/store");
}

}  // namespace
