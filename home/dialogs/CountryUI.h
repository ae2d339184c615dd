#pragma once

#include <string>
#include <vector>

#include "app/data/CSVUtil.h"
#include "app/ui/BaseUI.h"
#include "engine/core/Subscription.h"

class BaseItem;
class CountryItem;

// The country list: every country of the country table with a search field. Choosing a row makes its country
// the player's: stored, saved, sent to the online service, and the flags of the home and the profile redrawn.
// The rows are built on the first opening and kept.
class CountryUI : public BaseUI {
public:
    static constexpr const char* kTemplateName = "CountryUI";
    engine::ObjectRef UpLine, TitleFont, TopCountryPos, CountryView, backBtn, inputField, inputText, content,
        topCountryBg, topCountryText, topCountryGlobe, magnifierImage;
    std::vector<engine::Ref<CountryItem>> itemList;

    void OnCreated() override;
    void RefreshUI(const StringListMap& countryDic);
    void RefreshUI(CountryItem* targetItem);
    void ItemOnlick(BaseItem* item);
    void OnInputFieldChanged(const std::string& input);
    void BackBtnOnclick() override;
    void Hide() override;
    // Empties the search field, which shows every row again.
    void ClearData();

    // Lower case of ASCII letters only, the same on every device whatever its language settings.
    static std::string LowerInvariant(std::string text);

private:
    void ShowChosen(const std::string& allName);
    // Every frame: the search icon hides while the field has the focus and shows when it is empty again.
    void CheckSearchIcon();
};
