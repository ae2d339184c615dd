#pragma once

#include <string>

#include "app/GameManager.h"
#include "app/ui/BaseItem.h"

// One country of the country list.
struct CountryInfo {
    CountryInfo() = default;
    CountryInfo(std::string fullName, std::string code, bool selected)
        : allName(std::move(fullName)), shortName(std::move(code)), isSelected(selected) {}
    std::string allName;    // the full name, shown and searched
    std::string shortName;  // the code stored in the record; in lower case it names the flag
    bool isSelected = false;
};

// A row of the country list: the name and a check mark; a tap on the row raises itemOnClick with the row.
class CountryItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "CountryItem";
    engine::ObjectRef nameText, gouTransform, itemBtn;
    CountryInfo info;
    GameManager::FunctionBaseItem itemOnClick;

    void OnCreated() override;
    void SetData(const CountryInfo& newInfo);
    void SetSelected(bool selected);
    void ItemOnlick();
};
