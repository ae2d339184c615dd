/*
 * Starts the main scene and then serves as its hub for input, timers, random numbers and calls
 * from Android. OnStarted restores the player, loads the tables, seeds the random stream and only
 * then creates the main manager. Each tick turns the Back key into an action of the top screen and
 * advances the timers. Messages from Android arrive by method name and are passed on as events.
 * The live instance and the random stream are held per engine, not per process.
 */
#include "app/GameManager.h"

#include "app/EngineSlot.h"
#include "app/data/CSVUtil.h"
#include "app/data/GameData.h"
#include "app/data/LocalPrefsHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/ResourcesManager.h"
#include "app/services/Timer.h"
#include "app/ui/BaseUI.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"

using engine::Log;

namespace {

// A coroutine: it gives control back at the wait and plays the sound when resumed, so the caller
// is not held up.
engine::Routine OpenSoundAfterADelay() {
    co_await engine::WaitSeconds{0.1};
    MusicManager::Play(MusicType::gameOpen);
}

using BackAction = std::function<void(BaseUI*)>;

// Screen on top -> what the Back key does. Built on the first press and kept.
const engine::OrderedMap<std::string, BackAction>& BackTable() {
    static const engine::OrderedMap<std::string, BackAction> table = [] {
        engine::OrderedMap<std::string, BackAction> t;
        // BackBtnOnclick and BackBtnOnlick are two different methods. A screen has to be listed
        // with the one it implements, or its Back key does not reach its handler.
        BackAction backOnclick = [](BaseUI* ui) { ui->BackBtnOnclick(); };
        BackAction backOnlick = [](BaseUI* ui) { ui->BackBtnOnlick(); };
        t.Set("SettingUI", backOnclick);
        t.Set("PauseUI", backOnclick);
        t.Set("AutoNetWorkBattleUI", backOnclick);
        t.Set("PopupsUI", backOnclick);
        t.Set("QuickMatchUI", backOnclick);
        t.Set("FriendListUI", backOnclick);
        // On this screen Back is handed to the Android side; without a bridge the press does
        // nothing.
        t.Set("MainUI_Second", [](BaseUI*) {
            auto manager = GameManager::Instance();
            if (manager && manager->jo) manager->jo->Call("onBackPressed");
        });
        t.Set("SettlementUI", backOnclick);
        t.Set("SettlementCategoriesUI", backOnclick);
        t.Set("GameResultUI", backOnclick);
        t.Set("RateUI", backOnclick);
        t.Set("StandAloneGameUI", backOnlick);
        t.Set("InformationUI", backOnlick);
        t.Set("LeaderBoardsUI", backOnlick);
        // The Back key opens the settings over the single-player board rather than leaving the game.
        t.Set("StandAloneBattleUI", [](BaseUI* ui) { ui->SettingBtnOnclick(); });
        t.Set("OpenLockUI", backOnlick);
        t.Set("ShopUI", backOnlick);
        t.Set("CoinUI", backOnclick);
        t.Set("FreeCoinUI", backOnclick);
        t.Set("UnlockCategoriesUI", backOnclick);
        t.Set("FriendSelectDifficultyUI", backOnclick);
        t.Set("FullScreenCircleUI", backOnclick);
        t.Set("DailyUI", backOnclick);
        t.Set("DailyGiftUI", backOnclick);
        t.Set("DailyGetGiftUI", backOnclick);
        t.Set("CountryUI", backOnclick);
        t.Set("PopupTimeOutUI", backOnclick);
        t.Set("SettlementFailedUI", backOnclick);
        return t;
    }();
    return table;
}

}  // namespace

namespace {
// Wrapped in its own type because GameState finds the per-engine copy by type.
struct BoardStream {
    std::unique_ptr<SeededRandom> random;
};
}  // namespace

std::unique_ptr<SeededRandom>& GameManager::currentRandom() { return GameState<BoardStream>().random; }

GameManager* GameManager::Instance() { return InstanceSlot<GameManager>(); }

// Makes a new generator, so the sequence starts over: the same seed followed by the same draws
// gives the same numbers.
void GameManager::SetRandomBySeed(int32_t seed) {
    GameData::Instance().gameSeed = seed;
    currentRandom() = std::make_unique<SeededRandom>(seed);
}

// Picks and records a seed but leaves the running stream alone; it takes effect once passed to
// SetRandomBySeed, as OnStarted does.
int32_t GameManager::GetRandSeed() {
    int32_t seed = engine::Random::Range(0, 2147483647);
    GameData::Instance().gameSeed = seed;
    return seed;
}

int32_t GameManager::GetPseudoRandom() {
    if (!currentRandom()) {
        Log::Error("the shared random stream is drawn before it was seeded");
        return 0;
    }
    // Each call moves the shared stream on, so an added or dropped draw changes every later result
    // for that seed.
    return currentRandom()->Next(0, 2147483647);
}

void GameManager::OnCreated() { InstanceSlot<GameManager>() = this; }

void GameManager::OnDestroyed() {
    // Clears the slot only if it still holds this object, so a newer manager that has taken it
    // over stays registered.
    if (InstanceSlot<GameManager>() == this) InstanceSlot<GameManager>() = nullptr;
}

void GameManager::OnStarted() {
    Log::Info("GameManager: scene Main started");
    // Taken first, as the "MainUI_Second" Back action uses it; it may be null.
    jo = engine::AndroidBridge::Current();
    auto& data = GameData::Instance();
    data.ReadFromLocal();

    CSVUtil::CSVParserColor("TopicICON");
    CSVUtil::CSVParserColor("GameColor");
    CSVUtil::GetAllWordByText("NewWordData");
    CSVUtil::GetAllPrefabName("PrefabsName");
    CSVUtil::CSVParserAloneConfig("WordSearch");
    CSVUtil::CSVParserAdjust("AdjustID");
    CSVUtil::CSVParserAvator("AvatorShop");
    CSVUtil::CSVParserCategoriesList("CategoriesList");
    CSVUtil::CSVParserAllCategories();
    CSVUtil::CSVParserKey_StringList("OtherData/GiftList", data.giftListDic);
    CSVUtil::CSVParserCountry("OtherData/Contry", data.countryDic);

    auto& prefabs = UIManager::allPrefabs();
    // Cleared first, since the list is static and could still hold objects of an earlier scene.
    prefabs.Clear();
    if (auto normalRoot = UIManager::LayerRoot(UIType::Normal)) {
        for (size_t i = 0; i < normalRoot->childCount(); ++i) {
            engine::SceneObject* child = normalRoot->GetChild(i);
            prefabs.Set(child->name(), engine::ObjectRef(child));
        }
    }
    ResourcesManager::Instance().AsynLoadingPrefabToPool(0);

    data.app_Version = GameTools::GetAppVersion();
    // The stream is seeded before the main manager exists, so draws made while it starts do not
    // meet the unseeded case.
    SetRandomBySeed(GetRandSeed());
    UIManager::CreateManager("MainManager", {});
    // A phone reports the focus the game starts with; the engine reports only changes, so the first stretch
    // of the run is begun here.
    if (auto e = engine::Engine::Current(); e && e->hasFocus()) OnFocus(true);
}

void GameManager::OnTick() {
    auto engine = engine::Engine::Current();
    // The Back key arrives as Escape. GetKeyDown reports the press, not the holding, so one press
    // runs one action.
    if (engine && engine->input().GetKeyDown(engine::Key::Escape)) RunBackAction(UIManager::GetCurrentShowUI());
    Timer::Update();
}

// True means the name is in the table, even if its screen was gone and nothing ran; false means
// Back has no entry for it.
bool GameManager::RunBackAction(const std::string& screenName) {
    const auto& table = BackTable();
    const BackAction* action = table.Find(screenName);
    if (!action) return false;
    // The screen is looked up first: a name without a live screen, or one on its way out, does nothing.
    BaseUI* ui = UIManager::GetUIInstance(screenName);
    if (!ui || ui->leaving()) return true;
    (*action)(ui);
    return true;
}

void GameManager::PurchaseSuccessCallBack(const std::string& itemSku) { onPurchaseSuccessCallBack.Raise(itemSku); }

void GameManager::RewardedCallBack(const std::string& msg) { onRewardedCallBack.Raise(msg); }

void GameManager::RewardOnClickCallBack(const std::string& msg) {
    // The stored flag lets the "1_" events go out on the first click only, while the "2_" events
    // go out on each. The first click therefore sends both pairs, a later one just the second.
    if (LocalPrefsHelper::GetIntData("RewardOnClickCallBack", 0) == 0) {
        LocalPrefsHelper::SaveIntData("RewardOnClickCallBack", 1);
        GameTools::AddDesignEvent_GA("1_install_video_ad_click_0");
        GameTools::AddDesignEvent_Adjust("1_install_video_ad_click_0");
    }
    GameTools::AddDesignEvent_GA("2_install_video_ad_click_0");
    GameTools::AddDesignEvent_Adjust("2_install_video_ad_click_0");
    onRewardOnClickCallBack.Raise(msg);
}

// Names are compared exactly, case included, so they have to change together with the Android
// side. An unknown one is logged and dropped.
void GameManager::OnAndroidMessage(const std::string& method, const std::string& arg) {
    if (method == "PurchaseSuccessCallBack")
        PurchaseSuccessCallBack(arg);
    else if (method == "RewardedCallBack")
        RewardedCallBack(arg);
    else if (method == "RewardOnClickCallBack")
        RewardOnClickCallBack(arg);
    else
        Log::Warning("GameManager has no entry " + method);
}

// totleTime holds the second at which focus was gained, 0 meaning that no stretch is open. Gained
// at 1000 and lost at 1090, it reports 90.
void GameManager::OnFocus(bool hasFocus) {
    auto now = static_cast<int32_t>(GameTools::TimeDifferenceForTotalSeconds());
    if (hasFocus) {
        totleTime = now;
        return;
    }
    if (totleTime == 0) return;
    GameTools::AddDesignVelueEvent_GA("0_time_stay_act_0_0", static_cast<float>(now - totleTime));
    // Reset so that a second loss without a gain between reports nothing.
    totleTime = 0;
}

// The routine is started with this manager as its owner.
void GameManager::PlayOpenSoundSoon() { engine::StartRoutine(this, OpenSoundAfterADelay()); }
