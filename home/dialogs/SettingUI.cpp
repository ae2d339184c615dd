/*
 * Shows the stored settings and writes each change back to GameData at once, so there is no
 * separate save step. Showing runs in two stages: Active refreshes the marks and the scroll
 * position before the screen appears, and the end of the entrance switches off the screen
 * underneath. The back button reverses that second stage, while quitting a level drops the
 * set-aside screen and opens a home screen instead. The switches share one pattern: flip the
 * stored value, redraw the marks, raise the event, play the click.
 */
#include "home/dialogs/SettingUI.h"

#include "app/EngineSlot.h"
#include "app/data/GameData.h"
#include "app/data/GameSettings.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ChallengeBattleManager.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace {

// The four events live in one state object and not in the dialog, so the static accessors below
// can be used by listeners that hold no SettingUI.
struct SettingEvents {
    engine::Event<> backBtnOnclick;
    engine::Event<> onTimeBtnOnlick;
    engine::Event<> onGridBtnOnlick;
    engine::Event<> onSoundBtnOnlick;
};

}  // namespace

engine::Event<>& SettingUI::backBtnOnclick() { return GameState<SettingEvents>().backBtnOnclick; }
engine::Event<>& SettingUI::onTimeBtnOnlick() { return GameState<SettingEvents>().onTimeBtnOnlick; }
engine::Event<>& SettingUI::onGridBtnOnlick() { return GameState<SettingEvents>().onGridBtnOnlick; }
engine::Event<>& SettingUI::onSoundBtnOnlick() { return GameState<SettingEvents>().onSoundBtnOnlick; }

namespace {

// 0 is on, 1 is off; the marks show the value.
void ShowSwitch(int value, const engine::ObjectRef& on, const engine::ObjectRef& off) {
    // Only the value 1 counts as off. A stored 0 shows the on mark and hides the off mark, and an
    // unexpected value such as 2 is shown as on too, so one mark is visible in each case.
    BaseUI::SetActive(on, value != 1);
    BaseUI::SetActive(off, value == 1);
}

}  // namespace

const std::vector<std::string>& SettingUI::ThemeNames() {
    // The position in this list is the stored theme value: "White" is 0, "DarkBlue" is 3 and
    // "Purple" is 7. Moving a name would change the meaning of values already stored, and it would
    // also have to match the order of the toggles in the template.
    static const std::vector<std::string> names{"White", "Brown", "Gray",  "DarkBlue",
                                                "Black", "Pink",  "Green", "Purple"};
    return names;
}

void SettingUI::OnCreated() {
    BaseUI::OnCreated();
    titleFont = Bind(sceneObject, "SettingUI_TitleFont");
    scrollView = Bind(sceneObject, "SettingUI_ScrollView");
    backBtn = Bind(sceneObject, "SettingUI_BackBtn");
    const engine::ObjectRef content = Bind(scrollView, "SettingUI_Viewport/SettingUI_Content");
    timeBtn = Bind(content, "SettingUI_TimeItem");
    gridBtn = Bind(content, "SettingUI_GridItem");
    soundBtn = Bind(content, "SettingUI_SoundItem");
    timeOptionOn = Bind(timeBtn, "SettingUI_OptionOn");
    timeOptionOff = Bind(timeBtn, "SettingUI_OptionOff");
    gridOptionOn = Bind(gridBtn, "SettingUI_OptionOn");
    gridOptionOff = Bind(gridBtn, "SettingUI_OptionOff");
    soundOptionOn = Bind(soundBtn, "SettingUI_OptionOn");
    soundOptionOff = Bind(soundBtn, "SettingUI_OptionOff");
    fbBtn = Bind(content, "SettingUI_FaceBookItem");
    twitterBtn = Bind(content, "SettingUI_TwitterItem");
    rateUsBtn = Bind(content, "SettingUI_RateUsItem");
    emailBtn = Bind(content, "SettingUI_MailUsItem");
    shareBtn = Bind(content, "SettingUI_ShareItem");
    privacyBtn = Bind(content, "SettingUI_PrivacyItem");
    quitGameBtn = Bind(content, "SettingUI_BackItem");

    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(timeBtn, [this] { TimeBtnOnlick(); });
    OnClick(gridBtn, [this] { GridBtnOnlick(); });
    OnClick(soundBtn, [this] { SoundBtnOnlick(); });
    OnClick(fbBtn, [this] { FbBtnOnlick(); });
    OnClick(twitterBtn, [this] { TwitterBtnOnlick(); });
    OnClick(rateUsBtn, [this] { RateUsBtnOnlick(); });
    OnClick(emailBtn, [this] { EmailBtnOnlick(); });
    OnClick(shareBtn, [this] { ShareBtnOnlick(); });
    OnClick(privacyBtn, [this] { PrivacyBtnOnclick(); });
    OnClick(quitGameBtn, [this] { QuitGameBtn(); });

    // The toggles in template order, which is the themes' order; the stored one is turned on before any
    // handler listens, so nothing fires.
    if (auto holder = Bind(content, "SettingUI_ThemeItem/SettingUI_ThemeItemImages").Get()) {
        // Children without a Toggle are skipped, so an index in themeBtns counts toggles and not
        // children. ShowTheme compares that index with the stored theme value.
        for (size_t i = 0; i < holder->childCount(); ++i)
            if (auto child = holder->GetChild(i); child && child->GetComponent<engine::ui::Toggle>())
                themeBtns.emplace_back(child);
    }
    ShowTheme();
    for (auto& ref : themeBtns) {
        engine::SceneObject* obj = ref.Get();
        obj->GetComponent<engine::ui::Toggle>()->onValueChanged.Add(
            [this, obj](bool isOn) { ThemeBtnOnlick(obj, isOn); }, this);
    }

    if (UIManager::IsBangs()) {
        // Only the offsetMax y of the list changes below: a value of 0 becomes -80, which lowers
        // the top edge, while the offsetMin that sets the bottom edge is not touched.
        for (auto* ref : {&titleFont, &backBtn}) MoveDown(*ref, 80, Shift::Anchored);
        // The list starts 80 lower and still ends on the screen's foot, so its last row scrolls into view.
        if (auto rect = scrollView.Get() ? scrollView.Get()->rectTransform() : nullptr)
            rect->SetOffsetMax({rect->offsetMax().x, rect->offsetMax().y - 80});
        GrowTopBar(80);
    }
}

void SettingUI::Init() {
    GameData& data = GameData::Instance();
    ShowSwitch(data.timeType(), timeOptionOn, timeOptionOff);
    ShowSwitch(data.gridType(), gridOptionOn, gridOptionOff);
    ShowSwitch(data.musicType(), soundOptionOn, soundOptionOff);
    // The button starts each showing hidden, because Active calls Init. An opener that wants it
    // has to call ShowQuitGameBtn(true) after the show, or this line hides it again.
    ShowQuitGameBtn(false);
}

// Exactly one theme shows its check: the theme in use.
void SettingUI::ShowTheme() {
    const int theme = GameData::Instance().colorType();
    // The marks are set without notification; otherwise each showing would run ThemeBtnOnlick,
    // which stores the theme, recolours the screens and plays the click.
    for (size_t i = 0; i < themeBtns.size(); ++i)
        if (auto toggle = themeBtns[i].Get() ? themeBtns[i].Get()->GetComponent<engine::ui::Toggle>() : nullptr)
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == theme);
}

void SettingUI::Active() {
    Init();
    ShowTheme();
    // Every showing starts at the top of the list.
    if (auto view = scrollView.Get() ? scrollView.Get()->GetComponent<engine::ui::ScrollRect>() : nullptr) {
        // The movement is stopped first, since a list still gliding from the last showing would
        // drift away from the top again. In this scale 1 is the top and 0 the foot.
        view->StopMovement();
        view->SetVerticalNormalizedPosition(1);
    }
    BaseUI::Active();
    GameTools::AddDesignEvent_GA("2_open_setting_act_imp_0");
}

void SettingUI::OnShowEffectComplete() {
    BaseUI::OnShowEffectComplete();
    // The name is cleared before the early returns, so a showing that sets nothing aside cannot
    // bring back the screen of an earlier one. The opener is switched off only now because it is
    // still visible behind the entrance.
    m_setAside.clear();
    if (previousUIName.empty() || previousUIName == "MainUI_Second" || previousUIName == "GameResultUI") return;
    BaseUI* opener = UIManager::GetUIInstance(previousUIName);
    if (!opener || !opener->isActive()) return;
    m_setAside = previousUIName;
    // The count serves as a stamp. If it is 3 here and 4 when the player returns, something hid
    // the opener in between, and BackBtnOnclick leaves it off.
    m_setAsideHides = opener->hides;
    if (auto obj = opener->sceneObject.Get()) obj->SetActive(false);
}

void SettingUI::ShowQuitGameBtn(bool show) { SetActive(quitGameBtn, show); }

void SettingUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    backBtnOnclick().Raise();
    UIManager::Hide("SettingUI", UIEffect::RightOut);
    // Only the screen set aside comes back, and only when nobody hid it meanwhile (its own Active is not run).
    BaseUI* opener = m_setAside.empty() ? nullptr : UIManager::GetUIInstance(m_setAside);
    if (opener && opener->hides == m_setAsideHides)
        if (auto obj = opener->sceneObject.Get()) obj->SetActive(true);
    m_setAside.clear();
}

void SettingUI::ThemeBtnOnlick(engine::SceneObject* toggle, bool isOn) {
    // Choosing a theme can report two changes, the old toggle going off and the new one going on.
    // Only the second one counts, so the theme is stored and the click played once.
    if (!isOn) return;
    const auto& names = ThemeNames();
    // The toggle's name, not its position, picks the value, so a toggle called "Gray" stores 2. A
    // name outside the list stores nothing.
    for (size_t i = 0; i < names.size(); ++i)
        if (toggle && toggle->name() == names[i]) GameData::Instance().colorType(static_cast<int32_t>(i));
    GameTools::ChangeColor(nullptr, true);
    MusicManager::Play(MusicType::btnButton);
}

namespace {

// Flips a stored switch and returns the value it had.
int Flip(int (GameData::*get)() const, void (GameData::*set)(int)) {
    // Getter and setter share one name in GameData; the two parameter types pick the right
    // overload when the caller passes the same expression twice. A value other than 0 becomes 0,
    // so the result is 0 or 1.
    GameData& data = GameData::Instance();
    const int v = (data.*get)();
    (data.*set)(v == 0 ? 1 : 0);
    return v;
}

}  // namespace

void SettingUI::TimeBtnOnlick() {
    const int v = Flip(&GameData::timeType, &GameData::timeType);
    // Flip returned the old value, so the mark needs its opposite: 0 before the tap means 1 now,
    // and the off mark appears. The event follows the store, so a listener that reads GameData
    // sees the new value.
    ShowSwitch(v == 0 ? 1 : 0, timeOptionOn, timeOptionOff);
    onTimeBtnOnlick().Raise();
    MusicManager::Play(MusicType::btnButton);
}

void SettingUI::GridBtnOnlick() {
    const int v = Flip(&GameData::gridType, &GameData::gridType);
    ShowSwitch(v == 0 ? 1 : 0, gridOptionOn, gridOptionOff);
    onGridBtnOnlick().Raise();
    MusicManager::Play(MusicType::btnButton);
}

void SettingUI::SoundBtnOnlick() {
    const int v = Flip(&GameData::musicType, &GameData::musicType);
    ShowSwitch(v == 0 ? 1 : 0, soundOptionOn, soundOptionOff);
    onSoundBtnOnlick().Raise();
    MusicManager::Play(MusicType::btnButton);  // silent once the sound is off
}

void SettingUI::FbBtnOnlick() {
    GameTools::AddDesignEvent_Adjust("2_likeus_video_ad_click_0");
    GameTools::AddDesignEvent_GA("2_likeus_video_ad_click_0");
    GameTools::OpenIntent(GameSettings::FacebookUrl());
}

void SettingUI::TwitterBtnOnlick() {
    GameTools::AddDesignEvent_Adjust("2_followus_video_ad_click_0");
    GameTools::AddDesignEvent_GA("2_followus_video_ad_click_0");
    GameTools::OpenIntent(GameSettings::TwitterUrl());
}

void SettingUI::RateUsBtnOnlick() { GameTools::OpenIntent(GameSettings::StorePageUrl()); }

void SettingUI::EmailBtnOnlick() { GameTools::SendEmail(GameSettings::FeedbackEmail()); }

void SettingUI::PrivacyBtnOnclick() { GameTools::OpenIntent(GameSettings::PrivacyUrl()); }

void SettingUI::ShareBtnOnlick() {
    GameTools::AddDesignEvent_Adjust("2_share_video_ad_click_0");
    GameTools::AddDesignEvent_GA("2_share_video_ad_click_0");
    GameTools::ShareGame();
}

void SettingUI::QuitGameBtn() {
    GameTools::ShowInterstitial("settingQuit");
    MusicManager::Play(MusicType::btnButton);
    auto battle = UIManager::Get<StandAloneBattleUI>();
    // The interstitial and the click come with each press, but leaving a level needs the battle
    // screen as the opener and an instance of it. In other cases the settings stay open.
    if (previousUIName != "StandAloneBattleUI" || !battle) return;
    UIManager::HideAll();
    // The battle is being left, so its name is forgotten; a later back press must not switch its
    // object on over the home screen.
    m_setAside.clear();
    switch (battle->aloneType) {
        case AloneType::StandLevel: {
            // The level-fail analytics only while the challenge mode plays a level; the home in every case.
            auto challenge = ChallengeBattleManager::Instance();
            if (challenge && challenge->battleType == StandAloneBattleType::LevelType)
                GameTools::UmenLevelFail(battle->info.levelName);
            UIManager::Show("MainUI_Second", UIEffect::Nothing);
            break;
        }
        case AloneType::Categories:
            UIManager::Show("ClassicUI", UIEffect::Nothing);
            break;
        default:
            UIManager::Show("DailyUI", UIEffect::Nothing);
            break;
    }
}
