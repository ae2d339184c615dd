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
class HomeControllerDouble : public BaseManager, public HomeController {
public:
    static inline bool redPoint = false;
    bool ShowShopRedPoint() const override { return redPoint; }
};

inline void Register() {
    ClassRegistry::RegisterUI<RateDouble>("RateUI");
    ClassRegistry::RegisterUI<HomeDouble>("MainUI_Second");
    ClassRegistry::RegisterUI<SettingDouble>("SettingUI");
    ClassRegistry::RegisterManager<HomeControllerDouble>("MainManager");
}

// Bare templates for the doubles, after scene "Main" is loaded.
inline void AddBareTemplates() {
    for (const char* name : {"RateUI", "MainUI_Second", "SettingUI"}) {
        engine::SceneObject* bare = engine::SceneObject::Create(std::string(name) + "Template");
        bare->AddComponent<engine::RectTransform>();
        bare->SetActive(false);
        UIManager::allPrefabs().Set(name, engine::ObjectRef(bare));
    }
}

}  // namespace result_doubles
