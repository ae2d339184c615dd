#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/BaseItem.h"
#include "board/StandLevelItemInfo.h"
#include "board/modes/ClassicUI.h"
#include "engine/core/Event.h"

// A level record of the level-select list items (nothing makes one).
struct StandAloneInfo {
    int gridCount = 0, wordCount = 0, maxLength = 0;
    std::string levelName;
    int aloneType = 0, levelIndex = 0, rows = 0, columns = 0;
};

// One button of the level map: won, next to play, or locked.
class StandLevelItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "StandLevelItem";
    engine::ObjectRef avatorIn, avatorIn_Complete, avatorIn_NoComplete, avatorLock, bgBai, bgHei, itemBtn;
    StandLevelItemInfo itemInfo;
    std::function<void(BaseItem*)> onItemOnlick;

    void OnCreated() override;
    // The type follows the highest level won: below it won, at it next, above it locked.
    void SetItemData(const StandLevelItemInfo& info);
    void SetType(StandLevelItemType type);
    // A locked button does nothing.
    void ItemOnlick();
};

// A level list item (nothing makes one).
class StandAloneItem : public BaseItem {
public:
    engine::ObjectRef nameText, rightNameText, name2Text, infoText, starImage, shineStar, lockImage, itemBtn;
    StandLevelItemInfo itemInfo;
    int itemIndex = 0;
    std::function<void(BaseItem*)> onItemOnlick;

    void OnCreated() override;
    void SetItemData(const StandLevelItemInfo& info, bool showRightName, bool showStar, const std::string& rightName,
                     int index);
    void ShowStart(bool show);
    void ItemOnlick();
};

// The separate single-player entry that no button opens: a level map and a category list with tabs.
class StandAloneGameUI : public ClassicUI {
public:
    static constexpr const char* kTemplateName = "StandAloneGameUI";
    engine::ObjectRef standBtn, relaxBtn, standView, standContent, emptyItem, blueItemBg;
    // The tabs' highlights ("TabBG" under each) and labels.
    engine::ObjectRef standBlueImage, relaxBlueImage, standText, relaxText;
    std::vector<StandLevelItemInfo> standAloneInfoList;
    std::function<void()> onStandListLoadingCompleted;
    static engine::Event<>& onBackBtnOnclick();
    static engine::Event<>& onStandBtnOnclick();
    static engine::Event<>& onRelaxBtnOnclick();
    static engine::Event<>& onCategoriesBtnOnlick();

    void OnCreated() override;
    void OnShowEffectComplete() override;
    void Active() override;
    // Keeps the levels; the buttons show them from the level tab on.
    void RefreshAloneUI(const std::vector<StandLevelItemInfo>& levels);
    void StandBtnOnlick();
    void CategoriesBtnOnlick();
    void RelaxBtnOnlick();
    void BackBtnOnlick() override;
    std::vector<StandLevelItem*> LevelButtons() const;
    // Shows the highlight of the level tab (true) or of the category tab, and hides the other.
    void HighlightTab(bool levels);

protected:
    CategoriesDifficulty CurrentDifficulty() const override;
    void SetDifficulty(CategoriesDifficulty difficulty) override;

private:
    std::vector<engine::ObjectRef> m_levelButtons;
};
