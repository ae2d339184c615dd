/*
 * Runs the single-player board screen for timed levels, daily puzzles and untimed categories.
 * Active wipes the previous game and so has to come before Refresh, whose overloads build the
 * cells and the word list. Timing then counts timeLeft down to -1, which closes the board to input
 * and leads to the time-up dialog. The dialog's answers end in GrantTime, which restarts the
 * clock, or in the controller's FailedChallenge. Delayed work carries the gameId it was started
 * with and is ignored once ClearData has raised that number.
 */
#include "board/StandAloneBattleUI.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>

#include "app/EngineSlot.h"
#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/platform/FBHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/BaseManager.h"
#include "app/ui/UIManager.h"
#include "board/BaseBattleManager.h"
#include "board/BoardGeometry.h"
#include "board/NeighbourScreens.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

struct RunCounters {
    int startTime = 0;
    int hiteCount = 0;
    int openShop = 0;
    int buySuccess = 0;
};

}  // namespace

// The four accessors return references into one shared RunCounters, so callers can assign through
// them, as Active does when it resets the run.
int& StandAloneBattleUI::startTime() { return GameState<RunCounters>().startTime; }
int& StandAloneBattleUI::hiteCount() { return GameState<RunCounters>().hiteCount; }
int& StandAloneBattleUI::openShop() { return GameState<RunCounters>().openShop; }
int& StandAloneBattleUI::buySuccess() { return GameState<RunCounters>().buySuccess; }

using engine::Log;
using engine::SceneObject;

namespace {

// Removes from the end until the parent is empty. The loop needs Destroy to detach the child at
// once; with a deferred removal childCount would not fall and the loop would not end.
void DestroyChildren(SceneObject* obj) {
    if (!obj) return;
    while (obj->childCount() > 0) SceneObject::Destroy(obj->GetChild(obj->childCount() - 1));
}

// Works on a copy, so the word lists in GameData keep their spelling. Bytes outside a to z pass
// unchanged: "ab-c" becomes "AB-C".
std::string Upper(std::string word) {
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return word;
}

const engine::Color kBarGreen{0.424f, 0.851f, 0.079f, 1};
const engine::Color kBarBack{0.922f, 0.922f, 0.922f, 1};
const engine::Color kBarRed{0.957f, 0.22f, 0.22f, 1};

// The time-up dialog of a game falls due a second after its clock reached 0; while the screen is away (the
// settings screen deactivates it) it waits, and it is dropped once that game is over.
bool IsTheScreen(const StandAloneBattleUI* ui) { return UIManager::GetUIInstance("StandAloneBattleUI") == ui; }

// True means that waiting is over, not that the dialog will open: a replaced screen or a newer
// game also gives true, and OpenTimeUpDialog then turns the request down.
bool TimeUpDialogCanOpen(const StandAloneBattleUI* ui, int forGame) {
    if (!ui || !IsTheScreen(ui) || ui->gameId != forGame) return true;  // nothing left to wait for
    auto obj = ui->sceneObject.Get();
    return obj && obj->activeSelf();
}

// The parameters are taken by value because they must outlive the suspensions. The Ref is resolved
// again after each wait, since the screen can be destroyed in between.
engine::Routine TimeUpDialogWhenBack(engine::Ref<StandAloneBattleUI> ui, int forGame) {
    co_await engine::WaitSeconds{1};
    while (!TimeUpDialogCanOpen(ui.Get(), forGame)) co_await engine::NextFrame{};
    if (StandAloneBattleUI* screen = ui.Get(); screen && IsTheScreen(screen)) screen->OpenTimeUpDialog(forGame);
}

}  // namespace

// A missing object or a missing Text component is passed over silently, so callers need no checks
// of their own.
void StandAloneBattleUI::SetText(const engine::ObjectRef& ref, const std::string& text) {
    auto obj = ref.Get();
    if (auto t = obj ? obj->GetComponent<engine::ui::Text>() : nullptr) t->text = text;
}

void StandAloneBattleUI::OnCreated() {
    // A second pass would bind and subscribe again, and would move the layout below down by
    // another 80 units.
    if (isAwaked) return;
    BaseBattleUI::OnCreated();
    Subscribe("shopSpent", ShopSpending::onCoinChange(), [this] { OnCoinChange(); });
    StandAloneBattleUI_CoinPos = Bind("StandAloneBattleUI_CoinPos");
    SettingBtn = Bind("SettingBtn");
    Grids = Bind("Grids");
    NetWorkBattleUI_TimeView = Bind("NetWorkBattleUI_TimeView");
    aimsWordGrid = Bind("WordScrollView/Viewport/Content");
    aimsWordGrid2 = Bind("AimsWordGrid");
    aimsWordGrid3 = Bind("AimsWordGrid0");
    promptBtn = Bind("PromptBtn");
    modelTransform_Empty = Bind("ModelTransform_Empty");
    coinText = Bind("StandAloneBattleUI_CoinText");
    coinShopBtn = Bind("StandAloneBattleUI_CoinAdd");
    backgroundIn = Bind("Grids/BackgroundIn");
    scheduleText = Bind("ScheduleText");
    timeText = Bind("NetWorkBattleUI_TimeText");
    timeImageIn = Bind("NetWorkBattleUI_TimeImageIn");
    timeImageIn1 = Bind("NetWorkBattleUI_TimeImageBg");
    redAlert = Bind("NetWorkBattleUI_RedAlert");
    timeUpTransform = Bind("NetWorkBattleUI_TimeUp");
    OnClick(promptBtn, [this] { PromptBtnOnclick(); });
    OnClick(coinShopBtn, [this] { CoinShopBtnOnlick(); });
    // The pulse is set up once and repeats without end. Active, Timing and GrantTime just switch
    // the alert object on or off and leave the sequence alone.
    if (auto image = ImageOf(redAlert)) {
        redAlertSequence = engine::NewSequence();
        redAlertSequence
            .Append(engine::TweenColor(
                engine::TweenTarget::Of(static_cast<engine::Component*>(image)), [image] { return image->color; },
                [image](engine::Color c) { image->color = c; }, engine::Color{1, 1, 1, 0}, 0.6f))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (UIManager::IsBangs()) {
        auto title = levelNameText.Get();
        for (SceneObject* obj : {StandAloneBattleUI_CoinPos.Get(), title ? title->sceneObject() : nullptr,
                                 scheduleText.Get(), SettingBtn.Get(), Grids.Get(), NetWorkBattleUI_TimeView.Get()})
            if (obj) {
                // The shift is relative to the template position, for example y 700 becomes 620,
                // so it belongs in one-time setup and not in Active.
                auto p = obj->localPosition();
                obj->SetLocalPosition({p.x, p.y - 80, p.z});
            }
    }
}

void StandAloneBattleUI::OnStarted() {
    BaseBattleUI::OnStarted();
    // The saved flag limits this statistic to the first start recorded in the player's data.
    if (GameData::GetIntData("FirstLevelSelect") == 0) {
        GameTools::UmenStatistics("firstLevel");
        GameData::SaveIntData("FirstLevelSelect", 1);
    }
}

void StandAloneBattleUI::Active() {
    // Clearing comes first: it raises gameId and drops the old video request before the new run
    // resets its counters and clock display.
    ClearData();
    BaseBattleUI::Active();
    hiteCount() = 0;
    openShop() = 0;
    buySuccess() = 0;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds since local midnight: 14:05:30 gives 50400 + 300 + 30 = 50730. The value starts
    // again from 0 at midnight.
    startTime() = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    if (auto bar = ImageOf(timeImageIn)) {
        bar->color = kBarGreen;
        bar->fillAmount = 1;
    }
    if (auto back = ImageOf(timeImageIn1)) back->color = kBarBack;
    // The banner is parked at y 1500. Timing tweens it to 0 when time runs out, and GrantTime
    // sends it back to 1500.
    if (auto banner = timeUpTransform.Get()) banner->SetLocalPosition({0, 1500, 0});
    if (auto alert = redAlert.Get()) alert->SetActive(false);
    FBHelper::FBLogEvent("SingleRound", false, 0, {});
    GameTools::ShowBanner();
}

void StandAloneBattleUI::ClearData() {
    BaseBattleUI::ClearData();
    // BuildGrids moves the line images out of the cells into gridLine, so destroying the cells
    // alone would leave the old lines behind.
    DestroyChildren(gridLine.Get());
    DestroyChildren(aimsWordGrid.Get());
    DestroyChildren(aimsWordGrid2.Get());
    DestroyChildren(aimsWordGrid3.Get());
    DestroyChildren(wordGrid.Get());
    // A new game or the end of this one: no earlier clock or video reward may reach it.
    ++gameId;
    // Clearing the flag also stops a time-up dialog that is still waiting to open.
    m_timeUpPending = false;
    DropVideoRequest();
}

void StandAloneBattleUI::Hide() {
    BaseBattleUI::Hide();
    // Clearing on hide as well raises gameId, so a delayed callback from the closed game no longer
    // matches.
    ClearData();
}

void StandAloneBattleUI::OnShowEffectComplete() {
    BaseBattleUI::OnShowEffectComplete();
    // The level screen is hidden after the show effect has finished, so it stays in place while
    // this screen comes in.
    if (auto level = UIManager::GetUIInstance("StandAloneGameUI"); level && level->isActive())
        UIManager::Hide("StandAloneGameUI", UIEffect::Nothing);
}

void StandAloneBattleUI::Refresh(const StandLevelItemInfo& level) {
    // info is what TimeOutBackOnclick later reports for a lost level, while battleInfo, set below,
    // supplies the clock length, coin price and extra time.
    info = level;
    hasLevelInfo = true;
    if (auto view = NetWorkBattleUI_TimeView.Get()) view->SetActive(true);
    aloneType = AloneType::StandLevel;
    timeLeft = level.time;
    SetTimeText();
    const std::map<std::string, std::string> levelParameter{{"level", GameTools::NumToString_00(level.levelIndex + 1)}};
    FBHelper::FBLogEvent("FB_FirstChallengeLevel", true, 0, levelParameter);
    FBHelper::FBLogEvent("FB_EveryTimeChallengeLevel", false, 0, levelParameter);
    BuildGrids(level.rows, level.columns);
    BuildWords(level.wordCount, level.maxLength);
    if (auto t = levelNameText.Get()) t->text = "Level - " + level.levelName;
    battleInfo = level;
    // The total is taken from wordList after BuildWords, not from wordCount, because a small pool
    // can yield fewer words than were asked for.
    ChangeSchedule(0, static_cast<int>(wordList.size()));
    GameTools::UmenLevelStart(level.levelName);
    if (level.levelName == "1")
        After(0.5f, [this, forGame = gameId] {
            // Only over the game it explains, if the player is still in it.
            if (IsRunning(forGame)) UIManager::Show("HowToPlayUI", UIEffect::RightIn);
        });
    OnCoinChange();
    // The "1_" event is sent once per saved data, whichever level comes first; the "2_" event
    // below is sent at each level start.
    if (GameData::GetIntData("startlevel_level_0_0") == 0) {
        GameData::SaveIntData("startlevel_level_0_0", 1);
        GameTools::AddDesignEvent_GA("1_" + level.levelName + "_startlevel_level_0_0");
    }
    GameTools::AddDesignEvent_GA("2_" + level.levelName + "_startlevel_level_0_0");
}

void StandAloneBattleUI::Refresh(const CategoriesInfo& category) {
    // A category game has no clock: the view is hidden, Timing returns at once for this type and
    // BoardTakesInput ignores timeLeft.
    if (auto view = NetWorkBattleUI_TimeView.Get()) view->SetActive(false);
    aloneType = AloneType::Categories;
    static const char* kDifficulty[] = {"Easy", "Medium", "Hard", "Extreme"};
    // The clamp keeps the index inside the four names even if the difficulty holds a value outside
    // the enum.
    const int d = std::clamp(static_cast<int>(category.battleInfo.difficulty), 0, 3);
    const std::map<std::string, std::string> parameters{{"difficulty", kDifficulty[d]}, {"name", category.name}};
    FBHelper::FBLogEvent("FB_FirstCategories", true, 0, parameters);
    FBHelper::FBLogEvent("FB_EveryTimeCategories", false, 0, parameters);
    // This has to precede BuildWords, because GetStartIndex compares the saved count with
    // categoriesInfo.total.
    categoriesInfo = category;
    BuildGrids(category.battleInfo.rows, category.battleInfo.columns);
    BuildWords(category);
    if (auto t = levelNameText.Get()) t->text = category.name;
    OnCoinChange();
    ChangeSchedule(0, static_cast<int>(wordList.size()));
    FBHelper::FBLogEvent(std::string("Single_") + kDifficulty[d] + "Round", false, 0, {});
}

void StandAloneBattleUI::Refresh(const StandLevelItemInfo& level, const DailyBattleInfo& dailyInfo) {
    if (auto view = NetWorkBattleUI_TimeView.Get()) view->SetActive(true);
    aloneType = AloneType::Daily;
    timeLeft = level.time;
    SetTimeText();
    BuildGrids(level.rows, level.columns);
    BuildWords(level.wordCount, level.maxLength);
    if (auto t = levelNameText.Get()) t->text = dailyInfo.name;
    // battleInfo is filled as for a level, so Timing and GrantTime work unchanged; info is left
    // alone, and a lost daily game reports an empty SettlementUIInfo.
    battleInfo = level;
    ChangeSchedule(0, static_cast<int>(wordList.size()));
    OnCoinChange();
}

// Here rows is the number of cells across and columns the number of rows down, so the outer loop
// over r runs to columns and the inner one over c to rows.
void StandAloneBattleUI::BuildGrids(int rows, int columns) {
    gridRows = rows;
    gridColumns = columns;
    SceneObject* grid = wordGrid.Get();
    SceneObject* model = modelTransform_Empty.Get();
    if (rows <= 0 || columns <= 0 || !grid || !model) {
        Log::Error("BuildGrids: no board of " + std::to_string(rows) + " across and " + std::to_string(columns) +
                   " rows (or the template lacks WordGrid or ModelTransform_Empty)");
        return;
    }
    // The cell size fills a width of 1080 and is rounded down to a multiple of 5: 7 across gives
    // 154.28, then 150. The outer cell centres then lie at x -450 and 450.
    float s = 1080.0f / static_cast<float>(rows);
    s -= std::fmod(s, 5.0f);
    if (auto bg = backgroundIn.Get())
        if (auto rect = bg->rectTransform()) rect->sizeDelta.y = static_cast<float>(columns) * s + 50;
    const float half = static_cast<float>(rows - 1) * s / 2;
    for (int r = 0; r < columns; ++r) {
        for (int c = 0; c < rows; ++c) {
            SceneObject* cell = SceneObject::Instantiate(*model, grid);
            if (!cell) continue;
            cell->SetName(GridName(r, c));
            cell->SetActive(true);
            // The first row's height depends on the cells across, and further rows grow downward.
            // With 7 across, row 0 is at 900 - 450 + 150 = 600 and row 7 at -150 - 450 + 150 =
            // -450.
            cell->SetLocalPosition(
                {s * static_cast<float>(c) - half, s * static_cast<float>((rows - 1) - r) - half + 150, 0});
            if (auto rect = cell->rectTransform()) rect->sizeDelta = {s, s};
            // The lines go to "LineGrid" so they can be hidden as a whole; the cell keeps only its letter.
            std::vector<SceneObject*> lines;
            // The images are collected first and moved afterwards, because SetParent changes the
            // hierarchy that this walk is going through.
            cell->ForEachDescendant([&](SceneObject& o) {
                if (o.GetComponent<engine::ui::Image>()) lines.push_back(&o);
            });
            if (auto lineRoot = gridLine.Get())
                for (SceneObject* line : lines) {
                    // The line keeps its size too: stretched across the container it would cover the whole board.
                    if (auto rect = line->rectTransform()) {
                        // The size is read before the anchors change, since a stretched rect takes
                        // its size from its parent. With both anchors at one point, sizeDelta is
                        // the size itself.
                        const engine::Vec2 size = rect->size();
                        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
                        rect->sizeDelta = size;
                    }
                    // Passing true keeps the line where it stands on the board although its parent
                    // changes.
                    line->SetParent(lineRoot, true);
                }
        }
    }
}

const std::vector<std::string>& StandAloneBattleUI::LevelPool(int maxLength) {
    GameData& data = GameData::Instance();
    const std::vector<std::string>* pools[] = {&data.targetWords_3, &data.targetWords_4, &data.targetWords_5,
                                               &data.targetWords_6, &data.targetWords_7};
    // Lengths 3 to 7 map to indexes 0 to 4, so 5 picks targetWords_5. Other values, including 0,
    // fall back to the full list. The result refers to GameData's own list and is not a copy.
    return maxLength >= 3 && maxLength <= 7 ? *pools[maxLength - 3] : data.targetWords_all;
}

// The same draw on the same pools gives the same candidates in the same order; the random order of
// a game is added later by BuildWords.
std::vector<std::string> StandAloneBattleUI::LevelCandidates(int wordCount, int maxLength, int32_t draw) {
    const std::vector<std::string>& pool = LevelPool(maxLength);
    std::vector<std::string> candidates;
    if (pool.empty()) return candidates;
    GameData& data = GameData::Instance();
    const std::vector<std::string>& shortWords = data.targetWords_4.empty() ? pool : data.targetWords_4;
    // The draw becomes a start offset in the pool: draw 23 with 10 entries gives 3. take applies
    // its own modulo, so the offset also works for a short list of another size.
    const size_t o = static_cast<size_t>(draw) % pool.size();
    // A candidate already taken is replaced by the next unused entry of its list, without drawing; a list that
    // runs out lowers the count.
    auto take = [&candidates](const std::vector<std::string>& list, size_t from) {
        // At most one full turn through the list is made, so an exhausted list ends in false and
        // not in an endless search.
        for (size_t step = 0; step < list.size(); ++step) {
            std::string word = Upper(list[(from + step) % list.size()]);
            if (word.empty() || std::find(candidates.begin(), candidates.end(), word) != candidates.end()) continue;
            candidates.push_back(word);
            return true;
        }
        return false;
    };
    for (int i = 0; i < wordCount; ++i) {
        // The first half, rounded down, comes from the short list: of 5 words, numbers 0 and 1 are
        // short and 2 to 4 come from the pool.
        const bool isShort = i < wordCount / 2;
        // A short slot that finds nothing new tries the pool before giving up. When the pool has
        // nothing new either, later slots could not be filled, so the loop stops.
        if (!take(isShort ? shortWords : pool, o + static_cast<size_t>(i)) && !(isShort && take(pool, o + i))) {
            Log::Warning("BuildWords: only " + std::to_string(candidates.size()) + " different words for " +
                         std::to_string(wordCount));
            break;
        }
    }
    return candidates;
}

void StandAloneBattleUI::BuildWords(int wordCount, int maxLength) {
    // The list is emptied before the checks, so a failed build leaves no words from the previous
    // game.
    wordList.clear();
    if (LevelPool(maxLength).empty()) {
        Log::Error("BuildWords: the word pool of length " + std::to_string(maxLength) + " is empty");
        return;
    }
    std::vector<std::string> candidates = LevelCandidates(wordCount, maxLength, GameManager::GetPseudoRandom());
    while (!candidates.empty()) {
        const int remaining = static_cast<int>(candidates.size());
        // Taking a random candidate and erasing it changes the order but keeps the number of words
        // and adds no duplicates.
        const int k = remaining == 1 ? 0 : engine::Random::Range(0, remaining - 1);
        wordList.push_back(candidates[static_cast<size_t>(k)]);
        candidates.erase(candidates.begin() + k);
    }
}

void StandAloneBattleUI::BuildWords(const CategoriesInfo& category) {
    wordList.clear();
    const auto* words = GameData::Instance().GameWordDic.Find(category.name);
    if (!words) {
        Log::Error("BuildWords: no word list for category " + category.name);
        return;
    }
    std::vector<std::string> targetList;
    const int maxLength = category.battleInfo.maxLength;
    // A maxLength of 0 lets every non-empty word through; otherwise the length is counted in
    // bytes.
    for (const std::string& w : *words)
        if (!w.empty() && (maxLength == 0 || static_cast<int>(w.size()) <= maxLength)) targetList.push_back(w);
    if (targetList.empty()) {
        Log::Error("BuildWords: category " + category.name + " has no word of the length asked");
        return;
    }
    const size_t start = static_cast<size_t>(std::max(0, GetStartIndex(category, targetList)));
    // A negative word count is raised to 0 before the cast, as it would otherwise wrap to a huge
    // unsigned number.
    for (size_t i = 0; i < static_cast<size_t>(std::max(0, category.battleInfo.wordCount)); ++i) {
        // The index wraps at the end of the list: start 8 in a list of 10 gives entries 8, 9, 0,
        // 1.
        std::string word = Upper(targetList[(start + i) % targetList.size()]);
        // A short list would repeat a word that could then never be completed: the game gets fewer words.
        if (std::find(wordList.begin(), wordList.end(), word) != wordList.end()) break;
        wordList.push_back(word);
    }
}

// Looks for the first word whose saved flag for this difficulty is 0 and starts a little before
// it, so that found words are mixed with new ones. If the count equals the total, or no unflagged
// word remains in the filtered list, the start is random.
int StandAloneBattleUI::GetStartIndex(const CategoriesInfo& category, const std::vector<std::string>& targetList) {
    static const char* kFlag[] = {"_E", "_M", "_H", "_"};
    static const char* kCount[] = {"_ECount", "_MCount", "_HCount", "_Count"};
    const int d = std::clamp(static_cast<int>(category.battleInfo.difficulty), 0, 3);
    const int found = GameData::GetIntData(category.name + kCount[d]);
    if (found != categoriesInfo.total) {
        const int half = category.battleInfo.wordCount / 2;
        // The step back is limited to half the word count, which keeps the unfound word inside the
        // run. With 10 words, an unfound word at 12 and a step of 3, the run covers 9 to 18. A
        // half of 0 skips the draw.
        const int r = half > 0 ? engine::Random::Range(0, half) : 0;
        for (size_t p = 0; p < targetList.size(); ++p)
            if (GameData::GetIntData(category.name + kFlag[d] + Upper(targetList[p])) == 0)
                return std::max(static_cast<int>(p) - r, 0);
    }
    return engine::Random::Range(0, static_cast<int>(targetList.size()));
}

void StandAloneBattleUI::ChangeSchedule(int schedule, int total) {
    SetText(scheduleText, std::to_string(schedule) + " / " + std::to_string(total));
}

void StandAloneBattleUI::OnCoinChange() { SetText(coinText, std::to_string(GameData::Instance().gamePlayer.coin)); }

void StandAloneBattleUI::SetTimeText() { SetText(timeText, GameTools::TimeToTimeString(std::max(timeLeft, 0))); }

// timeLeft 0 still accepts input; the board closes when Timing takes it to -1, and GrantTime opens
// it again.
bool StandAloneBattleUI::BoardTakesInput() const { return aloneType == AloneType::Categories || timeLeft >= 0; }

void StandAloneBattleUI::Timing() {
    auto obj = sceneObject.Get();
    // A negative timeLeft means that the time-up step has already run. An inactive screen also
    // returns here, so its clock stands still.
    if (aloneType == AloneType::Categories || timeLeft < 0 || !obj || !obj->activeInHierarchy()) return;
    SetTimeText();
    auto bar = ImageOf(timeImageIn);
    auto back = ImageOf(timeImageIn1);
    // From 10 down the display turns red, and the countdown sound plays for 10 to 1; at 0 the
    // time-up sound takes its place.
    if (timeLeft <= 10) {
        if (auto alert = redAlert.Get()) alert->SetActive(true);
        if (bar) bar->color = kBarRed;
        if (back) back->color = kBarRed;
        if (timeLeft >= 1) MusicManager::Play(MusicType::countdown);
    }
    if (timeLeft == 0) {
        if (auto alert = redAlert.Get()) alert->SetActive(false);
        MusicManager::Play(MusicType::timeUp);
        if (auto banner = timeUpTransform.Get()) engine::TweenLocalY(banner, 0, 0.5f).SetEase(engine::Ease::OutBack);
        // The flag is set before the routine starts, because OpenTimeUpDialog refuses to run
        // without it.
        m_timeUpPending = true;
        if (auto host = TimeManager::Instance())
            engine::StartRoutine(host, TimeUpDialogWhenBack(engine::Ref<StandAloneBattleUI>(this), gameId));
    }
    // The share is measured against the original time, so 30 of 120 gives 0.25. A time of 0 gives
    // an empty bar and avoids the division.
    if (bar)
        bar->fillAmount = battleInfo.time > 0 ? static_cast<float>(timeLeft) / static_cast<float>(battleInfo.time) : 0;
    // The decrement comes last, so the tick at 0 is handled once and leaves -1.
    --timeLeft;
}

// The game number is compared as well as the active state, because the same screen object can
// already be showing a later game.
bool StandAloneBattleUI::IsRunning(int forGame) const {
    auto obj = sceneObject.Get();
    return forGame == gameId && obj && obj->activeSelf();
}

void StandAloneBattleUI::OpenTimeUpDialog(int forGame) {
    // Only for the game that ran out, while it still runs.
    if (!m_timeUpPending || !IsRunning(forGame)) return;
    // The flag is cleared before the dialog is shown, so a repeated call for the same timeout
    // returns above.
    m_timeUpPending = false;
    auto dialog = UIManager::Show<TimeOutDialog>(UIEffect::RightIn);
    if (!dialog) return;
    dialog->RefreshUI(PopupTimeOutUIInfo(battleInfo.needCoin));
    dialog->onBackOnclick.Assign([this] { TimeOutBackOnclick(); }, this);
    dialog->onVideoBtnOnclick.Assign([this] { OnVideoBtnOnclick(); }, this);
    dialog->onCoinBtnOnclick.Assign([this] { OnCoinBtnOnclick(); }, this);
}

void StandAloneBattleUI::OnCoinBtnOnclick() {
    GameData& data = GameData::Instance();
    data.gamePlayer.coin -= battleInfo.needCoin;
    data.Save();
    // The price is taken and saved first, because GrantTime redraws the coin text: 200 coins at a
    // price of 50 then show 150.
    GrantTime();
}

namespace {

// The economy's videos; null when there is no economy.
RewardedVideos* LiveRewardedVideos() {
    engine::SceneObject* owner = engine::SceneObject::FindActive(RewardedVideos::kObjectName);
    return owner ? owner->GetComponent<RewardedVideos>() : nullptr;
}

}  // namespace

void StandAloneBattleUI::OnVideoBtnOnclick() {
    auto economy = LiveRewardedVideos();
    // While a request is pending, another tap is ignored and the stored token stays valid for
    // DropVideo.
    if (!economy || economy->IsPending(m_videoToken)) return;
    // The reward finds the screen again and pays only the game that asked; a refused video (the day's allowance
    // spent, too soon after the last, no Android side) keeps nothing.
    const int forGame = gameId;
    m_videoToken = economy->RequestVideo([forGame] {
        auto screen = UIManager::Get<StandAloneBattleUI>();
        if (screen && screen->gameId == forGame) screen->OnRewardedCallBack("");
    });
}

void StandAloneBattleUI::OnRewardedCallBack(const std::string&) {
    DropVideoRequest();
    GrantTime();
}

void StandAloneBattleUI::DropVideoRequest() {
    // The economy is looked up again on each call and no pointer to it is kept. The token is reset
    // even when no economy is found.
    if (auto economy = LiveRewardedVideos()) economy->DropVideo(m_videoToken);
    m_videoToken = 0;
}

// Common end of the coin and video paths: it undoes the time-up display, restarts the clock and
// closes the dialog.
void StandAloneBattleUI::GrantTime() {
    if (auto banner = timeUpTransform.Get()) engine::TweenLocalY(banner, 1500, 0.5f).SetEase(engine::Ease::InBack);
    if (auto alert = redAlert.Get()) alert->SetActive(false);
    if (auto bar = ImageOf(timeImageIn)) bar->color = kBarGreen;
    if (auto back = ImageOf(timeImageIn1)) back->color = kBarBack;
    // Leaving -1 makes Timing and BoardTakesInput work again. The bar keeps its old fill until the
    // next Timing call, which still divides by battleInfo.time.
    timeLeft = battleInfo.addTime;
    OnCoinChange();
    DropVideoRequest();
    UIManager::Hide("PopupTimeOutUI", UIEffect::RightOut);
}

void StandAloneBattleUI::TimeOutBackOnclick() {
    DropVideoRequest();
    // The controller that started this game takes it (the challenge mode or the level-select flow; the daily one).
    auto h = dynamic_cast<FailedChallengeHandler*>(BaseBattleManager::OwnerOf("StandAloneBattleUI"));
    if (!h) return;
    if (aloneType == AloneType::StandLevel)
        h->FailedChallenge({info.levelIndex, "Level - " + info.levelName});
    else if (aloneType == AloneType::Daily)
        h->FailedChallenge({});
    FBHelper::FBLogEvent("FB_EveryTimeChallengeFailed", false, 0, {{"levelName", battleInfo.levelName}});
}

void StandAloneBattleUI::PromptBtnOnclick() {
    // The screen just announces the tap; the hint itself is left to whoever listens to
    // promptBtnOnclick.
    promptBtnOnclick.Raise();
    MusicManager::Play(MusicType::btnButton);
}

void StandAloneBattleUI::CoinShopBtnOnlick() {
    UIManager::Show("LoadingUI", UIEffect::Nothing);
    // This subscription covers coin changes raised by the coin screen; those raised by shop
    // spending come through the one made in OnCreated.
    if (auto source = UIManager::Show<CoinChangeSource>(UIEffect::RightIn))
        Subscribe("shopCoins", source->onCoinChange, [this] { OnCoinChange(); });
    ++openShop();
}

void StandAloneBattleUI::SettingBtnOnclick() {
    BaseBattleUI::SettingBtnOnclick();
    if (auto settings = UIManager::Show<SettingScreen>(UIEffect::RightIn)) {
        // The settings screen is told which screen opened it. A time-up dialog that falls due
        // while this screen is inactive waits in TimeUpDialogWhenBack.
        settings->previousUIName = "StandAloneBattleUI";
        settings->ShowQuitGameBtn(true);
    }
}
