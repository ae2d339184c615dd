/*
 * Builds one row per country on the first opening, then filters and marks those same rows instead
 * of making new ones. A tap travels from the row's callback through ItemOnlick to the RefreshUI
 * overload that takes a row, which stores the code in the player record, saves it, sends it online
 * and asks the open screens to redraw their flags. Typing only switches rows on and off. The pill
 * at the top shows the chosen name, or a globe when there is none.
 */
#include "home/dialogs/CountryUI.h"

#include "app/data/GameData.h"
#include "app/platform/FBHelper.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "home/dialogs/CountryItem.h"
#include "home/dialogs/InformationUI.h"
#include "online_sdk/state/Player.h"

namespace {

engine::ui::InputField* FieldOf(const engine::ObjectRef& ref) {
    engine::SceneObject* obj = ref.Get();
    return obj ? obj->GetComponent<engine::ui::InputField>() : nullptr;
}

}  // namespace

std::string CountryUI::LowerInvariant(std::string text) {
    // Works byte by byte, so the bytes of accented UTF-8 letters pass through unchanged and match
    // only in the same case.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void CountryUI::OnCreated() {
    BaseUI::OnCreated();
    UpLine = Bind(sceneObject, "UpLine");
    TitleFont = Bind(sceneObject, "TitleFont");
    TopCountryPos = Bind(sceneObject, "TopCountryPos");
    topCountryBg = Bind(sceneObject, "TopCountryPos/TopCountryBg");
    topCountryText = Bind(sceneObject, "TopCountryPos/TopCountryName");
    topCountryGlobe = Bind(sceneObject, "TopCountryPos/TopCountryGlobe");
    CountryView = Bind(sceneObject, "CountryView");
    content = Bind(sceneObject, "CountryView/ScrollView/Viewport/Content");
    backBtn = Bind(sceneObject, "BackBtn");
    inputField = Bind(sceneObject, "InputField");
    inputText = Bind(sceneObject, "InputField/InputText");
    magnifierImage = Bind(sceneObject, "InputField/MagnifierImage");
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    if (auto field = FieldOf(inputField))
        Subscribe(field->onValueChanged, [this](const std::string& input) { OnInputFieldChanged(input); });
    // The icon is polled each frame from the clock, because it depends on focus as well as on the
    // text.
    if (auto clock = TimeManager::Instance()) Subscribe("frames", clock->OnUpdate, [this] { CheckSearchIcon(); });
    if (UIManager::IsBangs()) {
        // The pill's background, name and globe are children of TopCountryPos and move with it, so
        // they are not listed.
        for (auto* ref : {&inputField, &UpLine, &TitleFont, &backBtn, &TopCountryPos})
            MoveDown(*ref, 80, Shift::Anchored);
        GrowTopBar(80);
        if (auto rect = CountryView.Get() ? CountryView.Get()->rectTransform() : nullptr) {
            auto top = rect->offsetMax();
            // Only the top edge comes down by 80; the bottom edge stays, so the list gets shorter
            // instead of sliding down.
            rect->SetOffsetMax({top.x, top.y - 80});
        }
    }
}

void CountryUI::CheckSearchIcon() {
    auto field = FieldOf(inputField);
    if (!field || !isActive()) return;
    // An unfocused field that still holds text matches neither branch, so the icon keeps its last
    // state and does not cover the text.
    if (field->isFocused())
        SetActive(magnifierImage, false);
    else if (field->text().empty())
        SetActive(magnifierImage, true);
}

void CountryUI::RefreshUI(const StringListMap& countryDic) {
    // Rows are built once; on later openings their marks are already current, since each choice
    // updates them.
    if (!itemList.empty()) return;
    const std::string& mine = GameData::Instance().gamePlayer.country;
    // No row may carry the record's country (none chosen yet, or a code the table lacks): the pill shows the globe.
    ShowChosen("");
    // The first entry of the table holds the column titles and makes no row.
    bool header = true;
    for (auto& [key, fields] : countryDic) {
        if (header) {
            header = false;
            continue;
        }
        // Both columns are read below, the name from 0 and the code from 1, so a shorter row is
        // logged and skipped.
        if (fields.size() < 2) {
            engine::Log::Error("Contry: row without a code: " + key);
            continue;
        }
        auto row = UIManager::CreateItem<CountryItem>(content.Get());
        if (!row) return;
        row->SetData(CountryInfo(fields[0], fields[1], false));
        row->itemOnClick = [this](BaseItem* item) { ItemOnlick(item); };
        itemList.push_back(row);
        // The record stores the code, not the name, so the match is made on the second column.
        const bool chosen = fields[1] == mine;
        row->SetSelected(chosen);
        if (chosen) ShowChosen(fields[0]);
    }
}

// Sets the pill's text and fits its background. An empty name means no country and shows the globe
// in its place.
void CountryUI::ShowChosen(const std::string& allName) {
    auto text = TextOf(topCountryText);
    if (!text) return;
    text->text = allName;
    SetActive(topCountryGlobe, allName.empty());
    // The width must be read after the new text is set. A name 140 wide gives a background of 200;
    // without a name the globe's width is used instead.
    float inside = text->preferredWidth();
    if (allName.empty())
        if (auto globe = topCountryGlobe.Get() ? topCountryGlobe.Get()->rectTransform() : nullptr)
            inside = globe->sizeDelta.x;
    if (auto rect = topCountryBg.Get() ? topCountryBg.Get()->rectTransform() : nullptr) rect->sizeDelta.x = inside + 60;
}

// An item of another type casts to null, which the overload below ignores.
void CountryUI::ItemOnlick(BaseItem* item) { RefreshUI(dynamic_cast<CountryItem*>(item)); }

void CountryUI::RefreshUI(CountryItem* targetItem) {
    if (!targetItem) return;
    // A copy of the name, compared with every row so that the old mark is cleared in the same pass
    // that sets the new one.
    const std::string chosenName = targetItem->info.allName;
    GameData& data = GameData::Instance();
    for (const engine::Ref<CountryItem>& ref : itemList) {
        CountryItem* row = ref.Get();
        if (!row) continue;
        if (row->info.allName != chosenName) {
            row->SetSelected(false);
            continue;
        }
        row->SetSelected(true);
        ShowChosen(row->info.allName);
        // The record must be updated before the screens refresh: the profile reads its flag from
        // there, not from the row.
        data.gamePlayer.country = row->info.shortName;
        data.Save();
        pvpsdk::Player::OpUpdateUserCountry(row->info.shortName);
        if (auto home = UIManager::Get<HomeScreen>()) home->RefreshCountry();
        if (auto profile = UIManager::Get<InformationUI>()) profile->RefreshCountry();
        FBHelper::FBLogEvent("ChangeCountry", false, 0, {{"Country", row->info.allName}});
    }
}

void CountryUI::OnInputFieldChanged(const std::string& input) {
    const std::string needle = LowerInvariant(input);
    // Matches anywhere in the name: typing "AN" becomes "an" and keeps "France" and "Japan".
    // Hidden rows stay in itemList, so a shorter search brings them back.
    for (const engine::Ref<CountryItem>& row : itemList)
        if (auto obj = row ? row->sceneObject.Get() : nullptr)
            obj->SetActive(needle.empty() || LowerInvariant(row->info.allName).find(needle) != std::string::npos);
}

void CountryUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("CountryUI", UIEffect::RightOut);
}

void CountryUI::Hide() {
    BaseUI::Hide();
    // Clearing the search here lets the next opening start with the full list.
    ClearData();
}

void CountryUI::ClearData() {
    if (auto field = FieldOf(inputField)) field->SetText("");
}
