#pragma once

#include "board/BaseAloneBattleManager.h"
#include "board/CategoriesInfo.h"

class BaseItem;

// The classic mode: a category and a difficulty chosen on the category list, an untimed board of the
// category's words, the words found remembered per difficulty. The home screen creates it by class name once
// and calls OnClassicBtnOnclick.
class ClassicBattleManager : public BaseAloneBattleManager {
public:
    static ClassicBattleManager*& Instance();

    ~ClassicBattleManager() override;
    // Also subscribes to the categories result screen's Back and Next.
    void OnCreated() override;
    void EndOfJudgment(StandAloneBattleType type) override;

    // Shows "ClassicUI" with fresh records of every category.
    void OnClassicBtnOnclick();
    // The list's last tile exists: every tile's tap comes here.
    void OnCategoriesLoadingCompleted();
    // Starts the tile's game, or opens the unlocking dialog for a category not owned.
    void OnCategoriesItemOnlick(BaseItem* item);
    void StartCategoriesGame(CategoriesInfo& info, CategoriesDifficulty difficulty);
    int SaveCategriesData(const std::string& categriesName, const std::vector<std::string>& selectedWords);
    void OnNextBtnOnlick_SettlementCategoriesUI();
    void OnBackBtnOnlick_SettlementCategoriesUI() {}
};
