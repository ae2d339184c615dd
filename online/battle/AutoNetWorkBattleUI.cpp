/*
 * Runs the screen of a two-player word battle: the board, the race clock, the score bars and the
 * banners. OnCreated binds the parts once, Active resets their look, and Refresh takes the
 * battle's settings, builds the board and the word list and starts the clock. From then on Timing
 * turns real time into ClockTick calls until zero drops the banner, after which the controller is
 * told to end the game. `timeLeft` is the switch they share: below zero the clock stands still, so
 * Refresh has to come after Active, which sets it to -1. Hide stops the clock and the banner
 * before it clears the screen.
 */
#include "online/battle/AutoNetWorkBattleUI.h"

#include <algorithm>
#include <cmath>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/items/AvatarItem.h"
#include "app/platform/FBHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "app/widgets/CanvuiSpriteAnimation.h"
#include "board/BoardGeometry.h"
#include "board/NeighbourScreens.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/battle/BaseAutoNetWorkBattleManager.h"
#include "online/battle/BattleWordChoice.h"
#include "online/bridge/NetWorkManager.h"

using engine::SceneObject;

namespace {

// Takes the last child each time and ends when the count is zero, so it relies on Destroy taking
// the child off its parent at once. A null object is left alone.
void DestroyChildren(SceneObject* obj) {
    if (!obj) return;
    while (obj->childCount() > 0) SceneObject::Destroy(obj->GetChild(obj->childCount() - 1));
}

void SetWidth(SceneObject* obj, float width) {
    if (auto rect = obj ? obj->rectTransform() : nullptr) rect->sizeDelta.x = width;
}

// A missing object or one without a rect reads as width 0.
float WidthOf(SceneObject* obj) {
    auto rect = obj ? obj->rectTransform() : nullptr;
    return rect ? rect->sizeDelta.x : 0;
}

const engine::Color kRingGreen{0.424f, 0.851f, 0.079f, 1};
const engine::Color kRingBack{0.922f, 0.922f, 0.922f, 1};
const engine::Color kRingRed{0.957f, 0.22f, 0.22f, 1};

// Indexed by difficulty less one, so the order has to follow NetWorkBattleDifficulty: Student is 1
// and takes entry 0.
const char* kStartEvents[] = {"2_Student_startmatch_act_0_0", "2_Amateur_startmatch_act_0_0",
                              "2_Skilled_startmatch_act_0_0", "2_Veteran_startmatch_act_0_0",
                              "2_Expert_startmatch_act_0_0",  "2_Genius_startmatch_act_0_0"};

}  // namespace

namespace {
// The screen's static events belong to the engine that runs the game.
struct OnlineBattleEvents {
    engine::Event<> onBackBtnOnclick_BattleUI, onEmojiBtnOnlick_BattleUI;
};
OnlineBattleEvents& Events() { return engine::CurrentLocal<OnlineBattleEvents>(); }
}  // namespace

engine::Event<>& AutoNetWorkBattleUI::onBackBtnOnclick_BattleUI() { return Events().onBackBtnOnclick_BattleUI; }
engine::Event<>& AutoNetWorkBattleUI::onEmojiBtnOnlick_BattleUI() { return Events().onEmojiBtnOnlick_BattleUI; }

// Match type 1 gets the quick-match manager, any other value the friend one. It is looked up at
// each call rather than kept, and callers check for null.
BaseAutoNetWorkBattleManager* AutoNetWorkBattleUI::CurrentController() {
    const char* name =
        GameData::Instance().matchType == 1 ? "QuickAutoNetWorkBattleManager" : "FriendAutoBattleManager";
    return UIManager::FindManager<BaseAutoNetWorkBattleManager>(name);
}

void AutoNetWorkBattleUI::OnCreated() {
    // A second run would add the click handlers and the clock subscription again, so that each
    // frame and each click counted twice.
    if (isAwaked) return;
    BaseBattleUI::OnCreated();
    SettingBtn = Bind("SettingBtn");
    WordScrollView = Bind("WordScrollView");
    Content = Bind("WordScrollView/Viewport/Content");
    RedAlert = Bind("NetWorkBattleUI_RedAlert");
    GreenImge = Bind("NetWorkBattleUI_GreenImge");
    RedImge = Bind("NetWorkBattleUI_RedImge");
    GreenScore = Bind("NetWorkBattleUI_GreenScore");
    RedScore = Bind("NetWorkBattleUI_RedScore");
    BackBtn = Bind("NetWorkBattleUI_BackBtn");
    MyAvatarPos = Bind("NetWorkBattleUI_MyAvatarPos");
    EnemyAvatarPos = Bind("NetWorkBattleUI_EnemyAvatarPos");
    ListLine = Bind("NetWorkBattleUI_ListLine");
    EmojiBtn = Bind("NetWorkBattleUI_EmojiBtn");
    BackgroundIn = Bind("Grids/BackgroundIn");
    ModelTransform_Empty = Bind("ModelTransform_Empty");
    TimeText = Bind("NetWorkBattleUI_TimeText");
    TimeImageIn = Bind("NetWorkBattleUI_TimeImageIn");
    TimeImageBg = Bind("NetWorkBattleUI_TimeImageBg");
    TimeUp = Bind("NetWorkBattleUI_TimeUp");
    RishTimeAnimation = Bind("NetWorkBattleUI_RishTimeAnimation");
    RushInText2 = Bind("RushInText2");
    RushInImage = Bind("RushInImage");
    ScheduleText = Bind("NetWorkBattleUI_ScheduleText");
    // This screen's word bar replaces the board engine's one.
    if (ListLine.Get()) listLine = ListLine;
    OnClick(BackBtn, [this] { BackBtnOnclick(); });
    OnClick(EmojiBtn, [this] { EmojiBtnOnlick(); });
    // The pulse is built once and loops without end, 0.6 s each way; the rest of the code just
    // shows or hides RedAlert.
    if (auto image = ImageOf(RedAlert)) {
        m_alertSequence = engine::NewSequence();
        m_alertSequence
            .Append(engine::TweenColor(
                engine::TweenTarget::Of(static_cast<engine::Component*>(image)), [image] { return image->color; },
                [image](engine::Color c) { image->color = c; }, engine::Color{1, 1, 1, 0}, 0.6f))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // The race's clock is checked every frame, so a side that stalled catches up on the frame it comes back.
    if (auto clock = TimeManager::Instance()) Subscribe("realClockFrame", clock->OnUpdate, [this] { Timing(); });
    if (UIManager::IsBangs())
        for (SceneObject* obj : {SettingBtn.Get(), BackBtn.Get()})
            if (obj) {
                // The shift is relative to where the button stands, so it must happen once: a
                // repeat would lower it by another 80.
                auto p = obj->localPosition();
                obj->SetLocalPosition({p.x, p.y - 80, p.z});
            }
}

// Puts every part into its state before a battle. It leaves the clock stopped; Refresh sets it
// going.
void AutoNetWorkBattleUI::Active() {
    BaseBattleUI::Active();
    BaseUI* dialog = UIManager::GetUIInstance("PopupsUI");
    // Remembers which showing of the dialog was up at this moment, or -1 for none, so that
    // OnShowEffectComplete can tell it from one shown later.
    m_dialogAtOpen = dialog && dialog->isActive() ? dialog->effectSerial : -1;
    if (auto alert = RedAlert.Get()) alert->SetActive(false);
    if (auto rush = RishTimeAnimation.Get()) rush->SetActive(false);
    // The rush texts start at scale 0 because PlayFowardComplete grows them from there to 1.
    for (SceneObject* obj : {RushInText2.Get(), RushInImage.Get()})
        if (obj) obj->SetLocalScale({0, 0, 0});
    SetBarColours(false);
    if (auto ring = ImageOf(TimeImageIn)) ring->fillAmount = 1;
    // Parks the banner away from its resting place, with x at 0; TimeUpFalling brings y down to 0.
    if (auto banner = TimeUp.Get()) banner->SetLocalPosition({0, 1500, 0});
    ShowAvatars();
    ShowRedGreenImage();
    timeLeft = -1;
    // ShowRushTimeAnimation sets this flag and a later call clears it. Clearing it here as well
    // keeps a banner that was cut short from holding up the next battle.
    if (auto controller = CurrentController()) controller->hungDetermine = false;
    GameTools::ShowBanner();
    if (GameData::Instance().matchType == 2) {
        const char* first = "1_start_playwithfriends_level_0_0";
        // The stored value makes the first event go out once for this player's data, while the
        // second goes out at every friend battle.
        if (GameData::GetIntData(first) == 0) {
            GameData::SaveIntData(first, 1);
            GameTools::AddDesignEvent_GA(first);
        }
        GameTools::AddDesignEvent_GA("2_start_playwithfriends_level_0_0");
    }
}

void AutoNetWorkBattleUI::SetBarColours(bool alert) {
    if (auto ring = ImageOf(TimeImageIn)) ring->color = alert ? kRingRed : kRingGreen;
    if (auto back = ImageOf(TimeImageBg)) back->color = alert ? kRingRed : kRingBack;
}

// The host is entry 0 of the player list and the guest entry 1, so the opponent is 1 - own. With
// fewer than two players no badge is made. Each call adds new badges; ClearData takes them away.
void AutoNetWorkBattleUI::ShowAvatars() {
    GameData& data = GameData::Instance();
    if (data.playerList.size() < 2) return;
    const size_t own = NetWorkManager::IsPlayerHost() ? 0 : 1;
    data.playerList[own].avatorName = data.gamePlayer.avatorName;
    auto badge = [&data](const engine::ObjectRef& pos, size_t index) {
        auto item = UIManager::CreateItem<AvatarItem>(pos.Get());
        if (!item) return;
        if (auto obj = item->sceneObject.Get()) obj->SetLocalScale({0.5f, 0.5f, 1});
        item->SetItemData(data.playerList[index], true, true, true, true);
    };
    badge(MyAvatarPos, own);
    badge(EnemyAvatarPos, 1 - own);
}

// The cast succeeds only for exactly an AutoNetWorkBattleInfo. Anything else, an empty value
// included, resets `info` and leaves the board and the clock as they are.
void AutoNetWorkBattleUI::Refresh(const std::any& data) {
    const auto* given = std::any_cast<AutoNetWorkBattleInfo>(&data);
    if (!given) {
        info = AutoNetWorkBattleInfo{};
        return;
    }
    // A battle opened over the last one (a rematch before the result took the screen away) starts on an
    // empty board.
    if (auto grid = wordGrid.Get(); grid && grid->childCount() > 0) ClearBoard();
    // Has to follow the ClearBoard above, which sets timeLeft to -1: cleared afterwards, the new
    // battle's clock would stand still.
    info = *given;
    timeLeft = info.timeLimit;
    // Start time and counted seconds are reset together, because Timing compares the whole seconds
    // since the one with the other.
    m_clockStart = engine::Time::realtimeSinceStartup();
    m_secondsCounted = 0;
    SetText(TimeText, GameTools::TimeToTimeString(std::max(info.timeLimit, 0)));
    BuildGrids(info.rows, info.columns);
    BuildWords(info.wordCount, info.maxLength);
    ChangeSchedule(0, info.wordCount);
    const int d = static_cast<int>(info.difficulty);
    // A difficulty outside 1 to 6, such as the 0 of a fresh record, logs no event rather than
    // reading past the table.
    if (d >= 1 && d <= 6) GameTools::AddDesignEvent_GA(kStartEvents[d - 1]);
}

// Lays out `columns` lines of `rows` cells. For 8 across and 10 lines the cell is 125 wide, half
// is 7 * 125 / 2 = 437.5, and the first cell stands at x -437.5, y 875 - 437.5 + 150 = 587.5. The
// last line is at y -537.5, and the background is 10 * 125 + 50 = 1300 high.
void AutoNetWorkBattleUI::BuildGrids(int rows, int columns) {
    SceneObject* grid = wordGrid.Get();
    SceneObject* model = ModelTransform_Empty.Get();
    if (rows <= 0 || columns <= 0 || !grid || !model) {
        engine::Log::Error("BuildGrids: no board of " + std::to_string(rows) + " across and " +
                           std::to_string(columns) + " lines (or the template lacks WordGrid or ModelTransform_Empty)");
        return;
    }
    // The smallest board leaves room at the sides and sits a little higher.
    const bool smallest = rows == 8 && columns == 10;
    const float m = smallest ? 1030.0f : 1080.0f;
    const float offset = smallest ? 30.0f : 0.0f;
    for (SceneObject* obj : {gridLine.Get(), wordBg.Get(), grid})
        if (obj) obj->SetLocalPosition({0, offset, 0});
    float a = m / static_cast<float>(rows);
    // Rounds the cell down to a multiple of 5, so a line still fits the width: 1030 / 8 = 128.75
    // becomes 125, and 1080 / 10 = 108 becomes 105.
    a -= std::fmod(a, 5.0f);
    if (auto bg = BackgroundIn.Get())
        if (auto rect = bg->rectTransform()) rect->sizeDelta.y = static_cast<float>(columns) * a + 50;
    const float half = static_cast<float>(rows - 1) * a / 2;
    for (int line = 0; line < columns; ++line)
        for (int c = 0; c < rows; ++c) {
            SceneObject* cell = SceneObject::Instantiate(*model, grid);
            if (!cell) continue;
            cell->SetName(GridName(line, c));
            cell->SetActive(true);
            // The vertical term centres on rows - 1 too, as both clients lay the board out.
            cell->SetLocalPosition(
                {a * static_cast<float>(c) - half, a * static_cast<float>((rows - 1) - line) - half + 150, 0});
            if (auto rect = cell->rectTransform()) rect->sizeDelta = {a, a};
            // The images are collected first and moved afterwards, since giving them a new parent
            // during the walk would change the tree being walked.
            std::vector<SceneObject*> images;
            cell->ForEachDescendant([&](SceneObject& o) {
                if (o.GetComponent<engine::ui::Image>()) images.push_back(&o);
            });
            // The images end up under gridLine and no longer under their cell, so destroying the
            // cells does not remove them; ClearBoard empties both.
            if (auto lineRoot = gridLine.Get())
                for (SceneObject* image : images) {
                    if (auto rect = image->rectTransform()) {
                        // Read before the anchors change, because sizeDelta is measured against
                        // them. With both anchors at one point sizeDelta is the size itself, so
                        // the image keeps its dimensions under the new parent.
                        const engine::Vec2 size = rect->size();
                        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
                        rect->sizeDelta = size;
                    }
                    image->SetParent(lineRoot, true);
                }
        }
}

// The third pool depends on maxLength, the first two are the same for every battle. The difficulty
// comes from `info`, which Refresh must have filled before this call.
void AutoNetWorkBattleUI::BuildWords(int wordCount, int maxLength) {
    GameData& data = GameData::Instance();
    BattleWordChoice::Pools pools{&data.targetWords_4, &data.targetWords_5, &BattleWordChoice::PoolFor(maxLength)};
    wordList = BattleWordChoice::Choose([] { return GameManager::GetPseudoRandom(); }, pools, wordCount,
                                        static_cast<int32_t>(info.difficulty));
}

// Brings the clock level with real time, at most one tick a frame. With a limit of 60 and 5
// seconds counted, timeLeft is 55; if the next frame comes at 9.2 s, seconds is 9 and missed is 3,
// so timeLeft drops to 52, and the tick shows 52 and leaves 51.
void AutoNetWorkBattleUI::Timing() {
    // The race goes on under the settings screen, so both clients keep one clock; hiding the screen or the
    // end of the battle stops it.
    if (timeLeft < 0 || !sceneObject.Get()) return;
    const auto seconds = static_cast<long long>(std::floor(engine::Time::realtimeSinceStartup() - m_clockStart));
    // Most frames fall within a second already counted and end here.
    if (seconds <= m_secondsCounted) return;
    // Seconds that passed without a frame (a stall) come off before the tick, which takes off the last one.
    const long long missed = seconds - m_secondsCounted - 1;
    m_secondsCounted = seconds;
    // Held at 0 so that a stall longer than the time left still passes through the zero case of
    // ClockTick instead of jumping over it, which would leave the battle without an end.
    if (missed > 0) timeLeft = static_cast<int>(std::max<long long>(timeLeft - missed, 0));
    ClockTick();
}

// Shows the present value first and lowers it last, so the first tick shows the full limit and the
// tick at 0 ends the battle.
void AutoNetWorkBattleUI::ClockTick() {
    // Timing has checked that the screen object exists before it calls this, so it is used below
    // without another test.
    auto obj = sceneObject.Get();
    SetText(TimeText, GameTools::TimeToTimeString(timeLeft));
    // Repeated on each of the last ticks; the countdown sound plays from 10 down to 1 and gives
    // way to the time-up sound at 0.
    if (timeLeft <= 10) {
        if (auto alert = RedAlert.Get()) alert->SetActive(true);
        SetBarColours(true);
        if (timeLeft >= 1) MusicManager::Play(MusicType::countdown);
    }
    if (timeLeft == 0) {
        // Undoes the alert that the block above has just switched on, as 0 is within its range
        // too.
        if (auto alert = RedAlert.Get()) alert->SetActive(false);
        MusicManager::Play(MusicType::timeUp);
        if (GameData::Instance().matchType == 1)
            if (auto controller = CurrentController()) controller->StopAIDetermineWord();
        // Time is up under the settings too: they close and the battle ends as usual.
        if (auto settings = UIManager::GetUIInstance("SettingUI"); settings && settings->isActive()) {
            UIManager::Hide("SettingUI", UIEffect::Nothing);
            obj->SetActive(true);
        }
        TimeUpFalling();
    }
    if (auto ring = ImageOf(TimeImageIn))
        ring->fillAmount = info.timeLimit > 0 ? static_cast<float>(timeLeft) / static_cast<float>(info.timeLimit) : 0;
    // After the tick at 0 this gives -1, which Timing takes as stopped, so the end is not run
    // twice. If StopBattle has already set -1, the value just goes further below zero.
    --timeLeft;
}

// Lets the banner fall and then ends the game. Without a banner the game ends at once, since
// nothing else here would do it.
void AutoNetWorkBattleUI::TimeUpFalling() {
    SceneObject* banner = TimeUp.Get();
    if (!banner) {
        if (auto controller = CurrentController()) controller->EndGame();
        return;
    }
    m_bannerFall = engine::TweenLocalY(banner, 0, 0.5f).SetEase(engine::Ease::OutBack);
    // The banner's x is already 0, so this tween moves nothing: it serves as a one-second timer,
    // half a second longer than the fall. The controller is looked up when it fires, as it may be
    // gone by then.
    m_bannerEnd = engine::TweenLocalX(banner, 0, 1.0f).OnComplete([] {
        if (auto controller = CurrentController()) controller->EndGame();
    });
}

// Stops the clock and both banner tweens. A timer left running would call EndGame on a battle that
// was already left or replaced.
void AutoNetWorkBattleUI::StopBattle() {
    timeLeft = -1;
    m_bannerFall.Kill();
    m_bannerEnd.Kill();
}

// The bars show a share of both scores, so a change on either side redraws both.
void AutoNetWorkBattleUI::SetGreenScore(int green) {
    myScore = green;
    SetText(GreenScore, std::to_string(green));
    ShowRedGreenImage();
}

void AutoNetWorkBattleUI::SetRedScore(int red) {
    emeryScore = red;
    SetText(RedScore, std::to_string(red));
    ShowRedGreenImage();
}

void AutoNetWorkBattleUI::ChangeSchedule(int schedule, int total) {
    SetText(ScheduleText, std::to_string(schedule) + " / " + std::to_string(total));
}

// Green is the player's share and red the opponent's. At 3 to 1 with a gameWidth of 1080, whole is
// 1000, red heads for 250 and green for 750.
void AutoNetWorkBattleUI::ShowRedGreenImage() {
    const float whole = gameWidth - 80;
    SceneObject* green = GreenImge.Get();
    SceneObject* red = RedImge.Get();
    // Avoids dividing by zero and sets the halves at once. Raising both serials ends any routine
    // still moving a bar, which would otherwise pull it off the middle again.
    if (myScore == 0 && emeryScore == 0) {
        ++m_greenSerial;
        ++m_redSerial;
        SetWidth(green, whole / 2);
        SetWidth(red, whole / 2);
        return;
    }
    const float redTarget = whole * static_cast<float>(emeryScore) / static_cast<float>(myScore + emeryScore);
    auto host = TimeManager::Instance();
    if (!host) return;
    // The routines run on the TimeManager and not on this screen, so they go on while it is
    // hidden. Each takes a new serial, which retires the one before it.
    engine::StartRoutine(host, FillAmountWonEffect(RedImge, redTarget, ++m_redSerial));
    engine::StartRoutine(host, FillAmountWonEffect(GreenImge, whole - redTarget, ++m_greenSerial));
}

// Moves a bar towards its target a step each frame. From 500 to 750 it takes twelve steps of 20 to
// 740, then slower ones to 744, 748 and 750, and ends on the next frame.
engine::Routine AutoNetWorkBattleUI::FillAmountWonEffect(engine::ObjectRef part, float targetValue, int serial) {
    const bool isRed = part.Get() == RedImge.Get();
    // The screen lives for the run; the part may not, and a newer target ends this one.
    while (SceneObject* obj = part.Get()) {
        if ((isRed ? m_redSerial : m_greenSerial) != serial) co_return;
        const float width = WidthOf(obj);
        const float gap = targetValue - width;
        // Close enough counts as arrived, and the exact target is written so that rounding does
        // not add up over many changes.
        if (std::fabs(gap) <= 0.6f) {
            SetWidth(obj, targetValue);
            co_return;
        }
        const float step = std::fabs(gap) > 21 ? 20.0f : 4.0f;
        // The step is cut to the gap that is left, in either direction, so the bar cannot
        // overshoot and swing around its target.
        SetWidth(obj, width + (gap > 0 ? std::min(step, gap) : std::max(-step, gap)));
        co_await engine::NextFrame{};
    }
}

// Holds the player's claims through hungDetermine while the rush banner plays. PlayReverseComplete
// releases them, so every path from here has to reach it.
void AutoNetWorkBattleUI::ShowRushTimeAnimation() {
    if (auto controller = CurrentController()) controller->hungDetermine = true;
    MusicManager::Play(MusicType::rushTime);
    SceneObject* banner = RishTimeAnimation.Get();
    auto animation = banner ? banner->GetComponent<CanvuiSpriteAnimation>() : nullptr;
    // The banner object is kept from battle to battle, so its callbacks are set the first time
    // only.
    if (animation && !m_rushHandlersSet) {
        m_rushHandlersSet = true;
        animation->playFowardComplete = [this] { PlayFowardComplete(); };
        animation->playReverseComplete = [this] { PlayReverseComplete(); };
    }
    if (animation) animation->Play();
    // A banner without pictures still ends, or the player's claims would stay frozen.
    if (!animation || animation->FrameCount() == 0) PlayFowardComplete();
    // The banner may be destroyed within the three seconds, hence the reference that is asked
    // again. With no animation to run backwards, the closing step is called directly, so that the
    // claims are released all the same.
    After(3, [this, banner = engine::ObjectRef(banner)] {
        auto obj = banner.Get();
        auto anim = obj ? obj->GetComponent<CanvuiSpriteAnimation>() : nullptr;
        if (anim && anim->FrameCount() > 0)
            anim->PlayReverse();
        else
            PlayReverseComplete();
    });
}

void AutoNetWorkBattleUI::PlayFowardComplete() {
    m_rushSequence = engine::NewSequence();
    if (SceneObject* text = RushInText2.Get()) {
        m_rushSequence.Insert(0, engine::TweenScale(text, 1, 0.3f).SetEase(engine::Ease::OutBack));
        m_rushSequence.Insert(1.5f, engine::TweenScale(text, 0, 0.3f).SetEase(engine::Ease::InBack));
    }
    if (SceneObject* image = RushInImage.Get()) {
        m_rushSequence.Insert(0.2f, engine::TweenScale(image, 1, 0.3f).SetEase(engine::Ease::OutBack));
        m_rushSequence.Insert(1.7f, engine::TweenScale(image, 0, 0.3f).SetEase(engine::Ease::InBack));
    }
}

void AutoNetWorkBattleUI::PlayReverseComplete() {
    if (auto controller = CurrentController()) controller->hungDetermine = false;
    if (auto banner = RishTimeAnimation.Get()) banner->SetActive(false);
}

// Sizes the bar to the word being traced: five letters give 40 * 5 + 50 = 250. With `show` false
// it does nothing; ClearTopWordBar is what takes the bar away.
void AutoNetWorkBattleUI::ShowTopWordBG(bool show) {
    SceneObject* bar = ListLine.Get();
    auto text = topFont.Get();
    // An unchanged word is skipped, so the bar is resized only when a letter comes or goes.
    if (!bar || !show || !text || text->text == topLetters) return;
    topLetters = text->text;
    bar->SetActive(true);
    bar->SetLocalScale({1, 1, 1});
    SetWidth(bar, 40.0f * static_cast<float>(topLetters.size()) + 50);
}

void AutoNetWorkBattleUI::ClearTopWordBar() {
    if (SceneObject* b = ListLine.Get()) {
        SetWidth(b, 0);
        b->SetLocalScale({0, 1, 1});
    }
    if (auto t = topFont.Get()) t->text.clear();
    // Forgotten along with the text, or the same word traced again would count as unchanged and
    // its bar would stay hidden.
    topLetters.clear();
}

// Plays the same movement on the bar and on its text, then clears both. A right word takes 0.5 s,
// a wrong one 0.3 s.
void AutoNetWorkBattleUI::ShowErrorOrRightEffect(bool right) {
    SceneObject* bar = ListLine.Get();
    auto text = topFont.Get();
    SceneObject* textObj = text ? text->sceneObject() : nullptr;
    auto ending = [this] { ClearTopWordBar(); };
    bool endingSet = false;
    for (SceneObject* obj : {bar, textObj}) {
        if (!obj) continue;
        auto seq = engine::NewSequence();
        if (right) {
            // The third tween goes from 1 to 1 and is a pause, which leaves the word readable for
            // 0.3 s.
            seq.Append(engine::TweenScale(obj, 1.2f, 0.1f))
                .Append(engine::TweenScale(obj, 1, 0.1f))
                .Append(engine::TweenScale(obj, 1, 0.3f));
        } else {
            // These are fixed positions and not offsets, so both parts come to rest at x 0
            // wherever they stood.
            seq.Append(engine::TweenLocalX(obj, 10, 0.1f))
                .Append(engine::TweenLocalX(obj, -10, 0.1f))
                .Append(engine::TweenLocalX(obj, 0, 0.1f));
        }
        // The clearing hangs on the first part that exists, so it happens once; with neither part
        // there it runs directly below.
        if (!endingSet) {
            seq.AppendCallback(ending);
            endingSet = true;
        }
    }
    if (!endingSet) ending();
}

// Only raises the event: the clock keeps running until a listener acts on it.
void AutoNetWorkBattleUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    onBackBtnOnclick_BattleUI().Raise();
}

void AutoNetWorkBattleUI::EmojiBtnOnlick() {
    onEmojiBtnOnlick_BattleUI().Raise();
    FBHelper::FBLogEvent("EmojiBtn_game", false, 0, {});
}

void AutoNetWorkBattleUI::SettingBtnOnclick() {
    BaseBattleUI::SettingBtnOnclick();
    if (auto settings = UIManager::Show<SettingScreen>(UIEffect::RightIn))
        settings->previousUIName = "AutoNetWorkBattleUI";
}

void AutoNetWorkBattleUI::OnShowEffectComplete() {
    BaseBattleUI::OnShowEffectComplete();
    // Screens already gone are left alone (hiding the result again would forget that the friend left).
    for (const char* behind : {"MainUI_Second", "SigleGameUI", "GameResultUI", "FriendListUI"})
        if (BaseUI* screen = UIManager::GetUIInstance(behind); screen && screen->isActive())
            UIManager::Hide(behind, UIEffect::Nothing);
    // Only a dialog left over from before the battle goes; one shown during the slide (the friend left) stays.
    BaseUI* dialog = UIManager::GetUIInstance("PopupsUI");
    // The serial is the one noted in Active, so this matches the same showing of the dialog and
    // not a later one.
    if (dialog && dialog->isActive() && dialog->effectSerial == m_dialogAtOpen)
        UIManager::Hide("PopupsUI", UIEffect::Nothing);
}

// The clock and the banner timer stop first, so neither can end the game while the screen is being
// taken down. ClearData then empties it for the next battle.
void AutoNetWorkBattleUI::Hide() {
    StopBattle();
    BaseBattleUI::Hide();
    ClearData();
}

void AutoNetWorkBattleUI::ClearBoard() {
    // Names the base version on purpose: this class's own ClearData calls ClearBoard, and the
    // plain call could come back here without end.
    BaseBattleUI::ClearData();
    // Comes before the banner is put back below, or a fall still under way would pull it down
    // again.
    StopBattle();
    if (auto alert = RedAlert.Get()) alert->SetActive(false);
    DestroyChildren(Content.Get());
    // Holds the cell images that BuildGrids moved out of the cells.
    DestroyChildren(gridLine.Get());
    DestroyChildren(wordGrid.Get());
    // After this call the opponent's old score may still send the bars towards all red; the next
    // one makes both scores zero, which ends that movement and sets the halves.
    SetGreenScore(0);
    SetRedScore(0);
    SetBarColours(false);
    if (auto banner = TimeUp.Get()) banner->SetLocalPosition({0, 1500, 0});
}

// Goes further than ClearBoard by removing the avatar badges. Refresh uses ClearBoard alone,
// because Active has already made the badges for the battle it is starting.
void AutoNetWorkBattleUI::ClearData() {
    ClearBoard();
    DestroyChildren(MyAvatarPos.Get());
    DestroyChildren(EnemyAvatarPos.Get());
    if (SceneObject* bar = ListLine.Get()) {
        SetWidth(bar, 0);
        bar->SetLocalScale({0, 1, 1});
    }
    topLetters.clear();
}
