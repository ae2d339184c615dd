#pragma once

// Doubles of the screens and controllers around the results that other parts of the game build, registered
// under their class names with bare templates.
#include <string>
#include <vector>

#include "app/BaseManager.h"
#include "app/BaseUI.h"
#include "app/ClassRegistry.h"
#include "app/GameData.h"
#include "app/UIManager.h"
#include "board/NeighbourScreens.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "results/ResultNeighbours.h"

namespace result_doubles {

class RateDouble : public BaseUI, public RateDialog {
public:
    // The dialog drops its handlers whenever it hides.
    void Hide() override {
        BaseUI::Hide();
        onRateBtnOnlick.Clear();
        onLaterBtnOnlick.Clear();
        onNeverBtnOnlick.Clear();
    }
};
class CalendarDouble : public BaseUI, public DailyCalendar {
public:
    int medals = -1, target = 0, saved = 0, rewarded = 0;
    // What the record on disk held when the medal was raised.
    std::string infosOnDiskAtRaise;
    int TargetMedals() const override { return medals; }
    void SaveItemInfo() override {
        ++saved;
        if (medals < target) medals = target;
        GameData::SaveStringData("DailyItemInfoList", "medal " + std::to_string(medals));
    }
    void ShowReward() override { ++rewarded; }
};
class HomeDouble : public BaseUI, public HomeScreen {
public:
    int coinRedraws = 0, redraws = 0;
    void OnCoinChange() override { ++coinRedraws; }
    void Refresh(const GamePlayer&) override { ++redraws; }
};
class SettingDouble : public BaseUI, public SettingScreen {
public:
    void ShowQuitGameBtn(bool) override {}
};
class CoinDouble : public BaseUI, public CoinChangeSource {};
class ShopDouble : public BaseUI, public ShopPage {
public:
    std::vector<int> pages;
    void SetData(int type) override { pages.push_back(type); }
};
class HomeControllerDouble : public BaseManager, public HomeController {
public:
    static inline bool redPoint = false;
    bool ShowShopRedPoint() const override { return redPoint; }
};

inline void Register() {
    ClassRegistry::RegisterUI<RateDouble>("RateUI");
    ClassRegistry::RegisterUI<CalendarDouble>("DailyUI");
    ClassRegistry::RegisterUI<HomeDouble>("MainUI_Second");
    ClassRegistry::RegisterUI<SettingDouble>("SettingUI");
    ClassRegistry::RegisterUI<CoinDouble>("CoinUI");
    ClassRegistry::RegisterUI<ShopDouble>("ShopUI");
    ClassRegistry::RegisterManager<HomeControllerDouble>("MainManager");
}

// Bare templates for the doubles, after scene "Main" is loaded.
inline void AddBareTemplates() {
    for (const char* name : {"RateUI", "DailyUI", "MainUI_Second", "SettingUI", "CoinUI", "ShopUI"}) {
        engine::SceneObject* bare = engine::SceneObject::Create(std::string(name) + "Template");
        bare->AddComponent<engine::RectTransform>();
        bare->SetActive(false);
        UIManager::allPrefabs().Set(name, engine::ObjectRef(bare));
    }
}

}  // namespace result_doubles
