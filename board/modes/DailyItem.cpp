/*
 * Draws one day of the daily calendar: its number, at most one of three medals, and a highlight
 * when it is the chosen day. SetData stores the record and draws number and medal from it, while
 * SetCurrent changes the highlight separately. The number's colour depends on both the chosen
 * state and today, so it is worked out in both paths.
 */
#include "board/modes/DailyItem.h"

#include "app/services/MusicManager.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Text.h"

namespace {

const engine::Color kLater{0.56f, 0.56f, 0.56f, 1};
const engine::Color kPassed{0.27f, 0.27f, 0.27f, 1};
const engine::Color kChosen{1, 1, 1, 1};

void SetColor(const engine::ObjectRef& ref, engine::Color color) {
    engine::SceneObject* obj = ref.Get();
    if (auto text = obj ? obj->GetComponent<engine::ui::Text>() : nullptr) text->color = color;
}

}  // namespace

void DailyItem::OnCreated() {
    BaseItem::OnCreated();
    dailyBg = Bind(sceneObject, "DailyBg");
    dailyCurrentBg = Bind(sceneObject, "DailyCurrentBg");
    dailyText = Bind(sceneObject, "DailyText");
    medalsImage0 = Bind(sceneObject, "MedalsImage0");
    medalsImage1 = Bind(sceneObject, "MedalsImage1");
    medalsImage2 = Bind(sceneObject, "MedalsImage2");
    itemBtn = sceneObject;
    // Reads info at the moment of the tap, so a tile that was given new data reports the new day.
    OnClick(itemBtn, [this] {
        if (onclick) onclick(info);
    });
}

void DailyItem::SetData(const DailyItemInfo& data) {
    info = data;
    SetNum(info.daily);
    Setmedals(info.medals);
}

void DailyItem::SetNum(int daily) {
    SetActive(dailyText, true);
    SetText(dailyText, std::to_string(daily));
    // Being chosen wins over the date. With today at 12, day 15 gets kLater, while days 12 and 9
    // get kPassed.
    SetColor(dailyText, m_current ? kChosen : daily > today ? kLater : kPassed);
}

// A number outside 0 to 2 gives an empty reference, which SetmedalsByEffect takes as nothing to
// animate.
engine::ObjectRef DailyItem::Medal(int medals) const {
    switch (medals) {
        case 0:
            return medalsImage0;
        case 1:
            return medalsImage1;
        case 2:
            return medalsImage2;
        default:
            return {};
    }
}

void DailyItem::Setmedals(int medals) {
    // All medals go off first, so a raise from 0 to 2 does not leave two showing; a value such as
    // -1 leaves the day without one.
    ShowMedalsImages(false);
    if (medals < 0 || medals > 2) return;
    SetActive(Medal(medals), true);
    info.medals = medals;
}

void DailyItem::ShowMedalsImages(bool show) {
    for (const auto& medal : {medalsImage0, medalsImage1, medalsImage2}) SetActive(medal, show);
}

void DailyItem::SetmedalsByEffect(int medals) {
    Setmedals(medals);
    engine::SceneObject* medal = Medal(medals).Get();
    if (!medal) return;
    // Starts at double size and settles to normal in 0.8 s; the sound and the effect wait for the
    // end of that.
    medal->SetLocalScale({2, 2, 2});
    engine::ObjectRef effect = Bind("DailyItem_Effect");
    engine::TweenScale(medal, 1, 0.8f).SetEase(engine::Ease::OutBack).OnComplete([effect] {
        MusicManager::Play(MusicType::crown);
        SetActive(effect, true);
    });
}

void DailyItem::SetCurrent(bool isCurrent) {
    // Remembered so that a later SetNum keeps the chosen colour.
    m_current = isCurrent;
    SetActive(dailyCurrentBg, isCurrent);
    if (engine::SceneObject* bg = dailyCurrentBg.Get()) {
        bg->SetLocalScale({0.8f, 0.8f, 0.8f});
        engine::TweenScale(bg, 1, 0.15f).SetEase(engine::Ease::OutBack);
    }
    SetColor(dailyText, isCurrent ? kChosen : info.daily > today ? kLater : kPassed);
}
