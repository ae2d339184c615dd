/*
 * Runs two engines one after the other in a single process and checks that nothing the game keeps
 * behind its static accessors carries over. In each test a first rig is created in an inner block
 * and its state is filled or changed. The end of the block destroys that rig, and only then is a
 * second one made and the same accessors read again. Those accessors take no engine argument, so
 * what they return depends on which rig is alive, and the two rigs must not overlap.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/data/GameSettings.h"
#include "app/data/NetWorkBridge.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "app/widgets/AsyncImageDownload.h"
#include "app/widgets/OutLog.h"
#include "app/widgets/ScrollMenuControl.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ClassicBattleManager.h"
#include "desktop/GameBoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "home/MainManager.h"
#include "online/bridge/NetWorkManager.h"
#include "online/friends/FriendAutoBattleManager.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "shop/CoinEconomy.h"
#include "tests/app/StaticEvents.h"
#include "tests/rig/Rig.h"

namespace {

// One run of the game in this process: booted, scene "Main" started, its template pre-loads finished.
struct GameRun {
    // As a member, the rig is complete before the constructor body uses its engine, and it goes
    // away with the GameRun.
    rig::Rig rig{rig::RigOptions{.preferences = true}};

    GameRun() {
        // Set before the boot, so that loads asked for from then on wait for the
        // CompletePendingLoads calls in Start.
        rig.engine().resources().SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
        BootGame(rig.engine());
    }
    void Start() {
        rig.engine().LoadScene("Main");
        rig.Step();
        // Finished loads can lead to new ones in later frames, so the queue is drained in rounds
        // with 12 steps between them. The limit of 50 rounds, at most 600 steps, keeps a queue
        // that never empties from hanging the test.
        for (int i = 0; i < 50 && rig.engine().resources().pendingLoadCount() > 0; ++i) {
            rig.engine().resources().CompletePendingLoads();
            rig.Steps(12);
        }
    }
};

// The checks on the first run show that each store really was filled; without them the checks for
// emptiness further down could pass on a game that never loaded anything.
TEST(SecondEngineTest, StartsWithNoScreensManagersPoolsOrCachesOfTheFirst) {
    // Kept outside the block because the first run's GameData is out of reach once its engine is
    // gone.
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

    // Booted but not started: every store must still be empty here, and the boot alone must leave
    // no load waiting.
    GameRun second;
    EXPECT_TRUE(UIManager::allUIDatas().Empty());
    EXPECT_TRUE(UIManager::allManagers().Empty());
    EXPECT_TRUE(UIManager::allPrefabs().Empty());
    EXPECT_TRUE(UIManager::currentPageNodes().empty());
    EXPECT_EQ(second.rig.engine().resources().keptTemplateCount(), 0u);
    EXPECT_EQ(second.rig.engine().resources().pendingLoadCount(), 0u);
    EXPECT_TRUE(GameData::Instance().GameWordDic.Empty());
    EXPECT_TRUE(GameData::Instance().targetWords_all.empty());
    EXPECT_FALSE(GameManager::currentRandom());
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(TimeManager::Instance(), nullptr);

    // Started again, it loads its tables once, not on top of the first run's.
    second.Start();
    // Compared with the first run's sizes rather than fixed numbers, so the test holds when the
    // word tables grow.
    EXPECT_EQ(GameData::Instance().GameWordDic.Size(), categories);
    EXPECT_EQ(GameData::Instance().targetWords_all.size(), words);
    EXPECT_NE(UIManager::allManagers().Find("MainManager"), nullptr);
    EXPECT_NE(UIManager::Show("LoadingUI", UIEffect::Nothing), nullptr);
}

// Everything the game keeps beside its objects (its classes' "static" fields and events) belongs to the engine
// it ran in: the next engine, booted or not, starts from the values the fields are made with.
TEST(SecondEngineTest, SeesNoneOfTheGamesStaticFieldsOrEventHandlersOfTheFirst) {
    {
        GameRun first;
        first.Start();
        ASSERT_NE(MainManager::Instance(), nullptr);
        ASSERT_NE(NetWorkManager::Instance(), nullptr);
        ASSERT_NE(MusicManager::Instance(), nullptr);
        // The numbers differ from each other and from the 0 expected later, so a value that leaks
        // also tells which field it came from.
        StandAloneBattleUI::startTime() = 100;
        StandAloneBattleUI::hiteCount() = 2;
        StandAloneBattleUI::openShop() = 3;
        StandAloneBattleUI::buySuccess() = 4;
        GameTools::beginNum() = 5;
        GameData::onlineDic().Set("win", "7");
        ScrollMenuControl::openComingSoon() = [] {};
        BaseAutoNetWorkBattleManager::nDifficulty() = NetWorkBattleDifficulty::Genius;
        FriendAutoBattleManager::friendLeave() = true;
        QuickAutoNetWorkBattleManager::opponentLeave() = true;
        QuickAutoNetWorkBattleManager::stopAIMatching() = true;
        AsyncImageDownload::SetServiceAddress("http://127.0.0.1:1/");
        OutLog::AddLine("first run");
        for (const StaticEvent& event : StaticEvents()) {
            // Since nobody removes this handler, the count can be 0 in the second engine only if
            // the event itself is a new one.
            event.addLoneHandler();
            ASSERT_GT(event.handlerCount(), 0u) << event.name;
        }
    }

    // A bare rig without BootGame: the values below must come from the fields' own initial values,
    // not from code that resets them during the boot.
    rig::Rig second;
    EXPECT_EQ(MainManager::Instance(), nullptr);
    EXPECT_EQ(NetWorkManager::Instance(), nullptr);
    EXPECT_EQ(MusicManager::Instance(), nullptr);
    EXPECT_EQ(CoinEconomy::Instance(), nullptr);
    EXPECT_EQ(NetWorkBridge::Current(), nullptr);
    EXPECT_EQ(ClassicBattleManager::Instance(), nullptr);
    EXPECT_EQ(QuickAutoNetWorkBattleManager::Instance(), nullptr);
    EXPECT_EQ(FriendAutoBattleManager::Instance(), nullptr);
    EXPECT_FALSE(NetWorkManager::IsOnlineConfigured());
    EXPECT_EQ(StandAloneBattleUI::startTime(), 0);
    EXPECT_EQ(StandAloneBattleUI::hiteCount(), 0);
    EXPECT_EQ(StandAloneBattleUI::openShop(), 0);
    EXPECT_EQ(StandAloneBattleUI::buySuccess(), 0);
    EXPECT_EQ(GameTools::beginNum(), 0);
    EXPECT_TRUE(GameData::onlineDic().Empty());
    EXPECT_FALSE(ScrollMenuControl::openComingSoon());
    EXPECT_EQ(BaseAutoNetWorkBattleManager::nDifficulty(), NetWorkBattleDifficulty::Student);
    EXPECT_FALSE(FriendAutoBattleManager::friendLeave());
    EXPECT_FALSE(QuickAutoNetWorkBattleManager::opponentLeave());
    EXPECT_FALSE(QuickAutoNetWorkBattleManager::stopAIMatching());
    EXPECT_EQ(AsyncImageDownload::ServiceAddress(), "");
    EXPECT_TRUE(OutLog::Lines().empty());
    for (const StaticEvent& event : StaticEvents()) EXPECT_EQ(event.handlerCount(), 0u) << event.name;
}

TEST(SecondEngineTest, ReadsTheSettingsFileOfItsOwnDataFolder) {
    {
        rig::Rig first;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the next line reads the setting.
        std::ofstream(first.dataFolder() / "settings.conf") << "store_page = https://first.example/store\n";
        // Reading here also gives any remembered value the chance to form, which the second rig
        // must then not see.
        EXPECT_EQ(GameSettings::StorePageUrl(), "https://first.example/store");
    }
    rig::Rig second;
    // No settings file is written for this rig, so the built-in address is expected.
    EXPECT_EQ(GameSettings::StorePageUrl(), "https://wordsearch-puzzle.example.com/store");
}

}  // namespace
