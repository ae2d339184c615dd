/*
 * Binds the objects of a battle screen once, when it is created, and keeps them as references that
 * the later methods test for null before use. From then on two clock subscriptions drive it: the
 * seconds tick calls Timing, and the frame tick compares the stored theme and the grid-line state
 * with GameData and refreshes what differs. Button clicks and hiding go out through static event
 * accessors, so a listener needs no reference to the screen itself. Showing restarts the time
 * count, and hiding announces itself before it empties the board.
 */
#include "board/BaseBattleUI.h"

#include "app/data/GameData.h"
#include "app/services/MusicManager.h"
#include "app/services/ResourcesManager.h"
#include "app/services/TimeManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

template <typename T>
engine::Ref<T> ComponentAt(engine::SceneObject* root, const char* path) {
    // A null root or a missing object gives an empty reference, so a template without that part
    // still loads.
    engine::SceneObject* obj = root ? root->Find(path) : nullptr;
    return engine::Ref<T>(obj ? obj->GetComponent<T>() : nullptr);
}

}  // namespace

namespace {
struct BattleEvents {
    engine::Event<> onHide, pasueBtnOnclick, settingBtnOnclick;
};
BattleEvents& Events() { return engine::CurrentLocal<BattleEvents>(); }
}  // namespace

engine::Event<>& BaseBattleUI::onHide() { return Events().onHide; }
engine::Event<>& BaseBattleUI::pasueBtnOnclick() { return Events().pasueBtnOnclick; }
engine::Event<>& BaseBattleUI::settingBtnOnclick() { return Events().settingBtnOnclick; }

void BaseBattleUI::OnCreated() {
    // A second run would subscribe to the clock and bind the buttons again, so each tick and click
    // would be handled twice.
    if (isAwaked) return;
    BaseUI::OnCreated();
    if (auto clock = TimeManager::Instance()) {
        Subscribe("secondsTick", clock->OnSeconds, [this] { Timing(); });
        Subscribe("frameTick", clock->OnUpdate, [this] {
            // SetThemeBackground stores the new theme, so the next frame compares equal and the
            // sprite is loaded only on a change.
            if (GameData::Instance().colorType() != curTheme) SetThemeBackground();
            // The grid-line setting is followed here too, so a toggle in the settings shows at once.
            if (auto line = gridLine.Get(); line && line->activeSelf() != (GameData::Instance().gridType() == 0))
                RefreshGridLine();
        });
    }
    engine::SceneObject* root = transform.Get();
    Bigbackground = ComponentAt<engine::ui::Image>(root, "Bigbackground");
    parentGrid = engine::ObjectRef(root ? root->Find("Grids") : nullptr);
    wordGrid = engine::ObjectRef(root ? root->Find("Grids/WordGrid") : nullptr);
    wordBg = engine::ObjectRef(root ? root->Find("Grids/WordBg") : nullptr);
    gridLine = engine::ObjectRef(root ? root->Find("Grids/LineGrid") : nullptr);
    listLine = engine::ObjectRef(root ? root->FindDeep("ListLine") : nullptr);
    topFont = engine::Ref<engine::ui::Text>(nullptr);
    if (auto obj = root ? root->FindDeep("TopFont") : nullptr)
        topFont = engine::Ref<engine::ui::Text>(obj->GetComponent<engine::ui::Text>());
    if (auto obj = root ? root->FindDeep("LevelNameText") : nullptr)
        levelNameText = engine::Ref<engine::ui::Text>(obj->GetComponent<engine::ui::Text>());
    pauseBtn = engine::ObjectRef(root ? root->FindDeep("PauseBtn") : nullptr);
    settingBtn = engine::ObjectRef(root ? root->FindDeep("SettingBtn") : nullptr);
    // This only logs; creation goes on, and ClearData skips whichever of the two is missing.
    if (!wordGrid.Get() || !wordBg.Get())
        engine::Log::Error("battle screen template lacks Grids/WordGrid or Grids/WordBg");
    OnClick(pauseBtn, [] {
        pasueBtnOnclick().Raise();
        MusicManager::Play(MusicType::btnButton);
    });
    OnClick(settingBtn, [this] { SettingBtnOnclick(); });
    // Has to follow the binding of Bigbackground: run earlier, it would store the theme without
    // setting a sprite, and the frame tick would then see no change to react to.
    SetThemeBackground();
}

void BaseBattleUI::Active() {
    MusicManager::Play(MusicType::gameStart);
    time = 0;
    RefreshGridLine();
    BaseUI::Active();
}

void BaseBattleUI::Hide() {
    BaseUI::Hide();
    // Listeners are called before this screen's ClearData, so they can still reach the letters and
    // capsules of the board being left.
    onHide().Raise();
    ClearData();
}

void BaseBattleUI::ClearData() {
    auto destroyChildren = [](engine::SceneObject* obj) {
        // The loop relies on Destroy lowering childCount at once; with a delayed removal it would
        // not end.
        if (!obj) return;
        while (obj->childCount() > 0) engine::SceneObject::Destroy(obj->GetChild(obj->childCount() - 1));
    };
    // The cells under wordGrid stay and only lose their children, whereas the children of wordBg
    // go themselves.
    if (auto grid = wordGrid.Get())
        for (size_t i = 0; i < grid->childCount(); ++i) destroyChildren(grid->GetChild(i));
    destroyChildren(wordBg.Get());
    if (auto line = listLine.Get()) engine::TweenScaleY(line, 1, 0.15f);
    if (auto text = topFont.Get()) text->text.clear();
    GameData::Instance().ClearAllWordBgImage();
}

void BaseBattleUI::SettingBtnOnclick() {
    settingBtnOnclick().Raise();
    MusicManager::Play(MusicType::setting_in);
}

void BaseBattleUI::ShowTopWordBG(bool show) {
    auto line = listLine.Get();
    if (!line) return;
    if (show) {
        line->SetActive(true);
        engine::TweenScaleY(line, 1, 0.15f);
        return;
    }
    line->SetActive(false);
    // Flattened to zero height so that the next show grows the line from nothing to full height in
    // 0.15 seconds.
    line->SetLocalScale({1, 0, 1});
    if (auto text = topFont.Get()) text->text.clear();
}

std::string BaseBattleUI::GetLevelName() const {
    auto text = levelNameText.Get();
    return text ? text->text : std::string();
}

void BaseBattleUI::RefreshGridLine() {
    // The frame tick tests this same condition; if the two differed, it would refresh the line on
    // every frame.
    if (auto line = gridLine.Get()) line->SetActive(GameData::Instance().gridType() == 0);
}

void BaseBattleUI::SetThemeBackground() {
    // Stored before the null check, so a screen without a background does not try again each
    // frame.
    curTheme = GameData::Instance().colorType();
    auto bg = Bigbackground.Get();
    if (!bg) return;
    const char* path = curTheme == 5   ? "Texture/UI2.0/1V1Gaming/redBg"
                       : curTheme == 6 ? "Texture/UI2.0/1V1Gaming/greenBg"
                       : curTheme == 7 ? "Texture/UI2.0/1V1Gaming/purpleBg"
                                       : nullptr;
    // Themes other than 5, 6 and 7 clear the sprite instead of keeping the previous one.
    bg->sprite = path ? ResourcesManager::Instance().LoadSprite(path) : nullptr;
}
