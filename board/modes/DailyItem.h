#pragma once

#include <functional>

#include "app/ui/BaseItem.h"
#include "board/modes/DailyItemInfo.h"

// One day cell of the daily calendar: its number, the highest medal won, and the mark of the chosen day. A cell made
// without data is a leading blank.
class DailyItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "DailyItem";
    engine::ObjectRef dailyBg, dailyCurrentBg, dailyText, medalsImage0, medalsImage1, medalsImage2, itemBtn;
    DailyItemInfo info;
    // The day of the month it is today; later days show grey.
    int today = 31;
    // Raised with the cell's record when it is tapped.
    std::function<void(const DailyItemInfo&)> onclick;

    void OnCreated() override;
    void SetData(const DailyItemInfo& data);
    void SetNum(int daily);
    // Shows only the highest medal (none for -1) and keeps it in the record.
    void Setmedals(int medals);
    void ShowMedalsImages(bool show);
    // As Setmedals, the medal popping in from twice its size, then the crown sound and the cell's effect.
    void SetmedalsByEffect(int medals);
    void SetCurrent(bool isCurrent);

private:
    engine::ObjectRef Medal(int medals) const;
    bool m_current = false;
};
