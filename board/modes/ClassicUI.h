#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ui/BaseItem.h"
#include "app/ui/BaseUI.h"
#include "board/CategoriesInfo.h"
#include "engine/core/Math.h"

// One category tile: picture, name, progress at the chosen difficulty, five stars and the lock.
class CategoriesItem : public BaseItem {
public:
    static constexpr const char* kTemplateName = "CategoriesItem";
    engine::ObjectRef levelNameText, levalAvator, lockImage, scheduleText, itemBtn, itemMask, starGrid;
    std::vector<engine::ObjectRef> stars;
    CategoriesInfo itemInfo;
    std::function<void(BaseItem*)> onItemOnlick;

    void OnCreated() override;
    void InitItem();
    // Shows a record at its difficulty; a category without its picture keeps a placeholder and is drawn in full.
    void SetItemData(const CategoriesInfo& info);
    void ShowStars(int schedule, int total);
    void ShowLock();
    void ShowColorShine(engine::Color targetColor);
    void ItemOnlick();
};

// The classic mode's category list: four difficulty tabs and one tile per category, made 0.01 s apart on the
// first opening and redrawn afterwards.
class ClassicUI : public BaseUI {
public:
    static constexpr const char* kTemplateName = "ClassicUI";
    engine::ObjectRef ClassicUI_TitleFont, backBtn, categoriesScrollView, guideImage, guideBg, relaxContent, relaxView;
    std::vector<engine::ObjectRef> c_ClassicBtns;
    engine::Color SelectedColor{1, 1, 1, 1};
    engine::Color unSelecteColor{0, 0, 0, 0};
    engine::Color textColor{0x69 / 255.0f, 0x69 / 255.0f, 0x69 / 255.0f, 1};
    std::vector<CategoriesInfo> categoriesInfoList;
    std::function<void()> onCategoriesLoadingCompleted;

    void OnCreated() override;
    // Tile i shows record i. While the first tiles are still being made, a new list redraws the tiles made so
    // far and the others show it when they come: nothing is made twice.
    void RefreshCategoriesUI(const std::vector<CategoriesInfo>& itemInfoList);
    // Redraws the tile of the category named like `info` with its found count at its difficulty.
    void RefreshCategoriesUI(const CategoriesInfo& info);
    // Every tile's record unlocked and redrawn (all categories were bought).
    void UnlockAllCategoriesUI();
    void EasyBtnOnlick();
    void MediumBtnOnlick();
    void HardBtnOnlick();
    void ExtremeBtnOnlick();
    void SelectClassic(bool isShowEffect);
    void CategoriesShowColorShine(engine::Color targetColor);
    void GuideBgOnclick();
    // The time spent in single-player play for the "SingleDuring" event: seconds since local midnight minus
    // GameData::enterSingleTime, or 0.
    static std::map<std::string, std::string> SingleDuringParameter();
    void BackBtnOnlick() override;

    // The live tiles in record order.
    std::vector<CategoriesItem*> Tiles() const;
    bool creatingTiles() const { return m_creating; }

protected:
    // The difficulty the tiles show, kept by the controller of the list.
    virtual CategoriesDifficulty CurrentDifficulty() const;
    virtual void SetDifficulty(CategoriesDifficulty difficulty);
    // The tab buttons, in difficulty order, and their flash and sound.
    void BindTabs(const engine::ObjectRef& tabRoot, const std::vector<std::string>& names);

private:
    void SelectDifficulty(CategoriesDifficulty difficulty);
    void CreateTile(size_t index);
    std::vector<engine::ObjectRef> m_tiles;
    bool m_creating = false;
};
