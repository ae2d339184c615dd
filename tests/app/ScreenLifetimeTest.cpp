#include <functional>
#include <string>
#include <vector>

#include "app/ui/ClassRegistry.h"
#include "app/ui/UIManager.h"
#include "board/BaseBattleUI.h"
#include "board/modes/ModeScreens.h"
#include "board/modes/StandAloneGameUI.h"
#include "home/MainUI_Second.h"
#include "home/dialogs/PauseUI.h"
#include "home/dialogs/SettingUI.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/battle/OnlineResultScreen.h"
#include "online/quick/QuickMatchUI.h"
#include "online/quick/QuickNeighbours.h"
#include "results/LeaderBoardsUI.h"
#include "results/ResultNeighbours.h"
#include "shop/ShopNeighbours.h"
#include "shop/ShopUI.h"
#include "tests/app/AppFixture.h"

namespace {

// Every static event of the game, once: a new one is added here and every screen class is checked against it.
const std::vector<std::function<void()>>& StaticEvents() {
    static const std::vector<std::function<void()>> events{
        [] { MainUI_Second::settingButtonOnclick.Raise(); },
        [] { MainUI_Second::fbLoginBtnOnlick.Raise(); },
        [] { MainUI_Second::playWithFriendsBtnOnlick.Raise(); },
        [] { MainUI_Second::onInfoBtnOnlick.Raise(); },
        [] { PauseUI::backBtnOnclick.Raise(); },
        [] { MatchDifficultyList::onMatchDifficultyOnlick.Raise(0); },
        [] { SettingUI::backBtnOnclick.Raise(); },
        [] { SettingUI::onTimeBtnOnlick.Raise(); },
        [] { SettingUI::onGridBtnOnlick.Raise(); },
        [] { SettingUI::onSoundBtnOnlick.Raise(); },
        [] { ShopUI::onCoinChange.Raise(); },
        [] { LeaderBoardsUI::onBackBtnOnclick.Raise(); },
        [] { ShopPage::onRedPointNeedRefresh.Raise(); },
        [] { BaseBattleUI::onHide().Raise(); },
        [] { BaseBattleUI::pasueBtnOnclick().Raise(); },
        [] { BaseBattleUI::settingBtnOnclick().Raise(); },
        [] { CategoriesResultScreen::backBtnOnclick.Raise(); },
        [] { CategoriesResultScreen::nextBtnOnclick.Raise(); },
        [] { StandAloneGameUI::onBackBtnOnclick.Raise(); },
        [] { StandAloneGameUI::onStandBtnOnclick.Raise(); },
        [] { StandAloneGameUI::onRelaxBtnOnclick.Raise(); },
        [] { StandAloneGameUI::onCategoriesBtnOnlick.Raise(); },
        [] { QuickMatchUI::backBtnOnclick.Raise(); },
        [] { AutoNetWorkBattleUI::onBackBtnOnclick_BattleUI().Raise(); },
        [] { AutoNetWorkBattleUI::onEmojiBtnOnlick_BattleUI().Raise(); },
        [] { OnlineResultScreen::backBtnOnclick().Raise(); },
        [] { OnlineResultScreen::newOpponentBtnOnclick().Raise(); },
        [] { OnlineResultScreen::settingBtnOnclick().Raise(); },
        [] { OnlineResultScreen::rematchBtnOnclick().Raise(); },
        [] { OnlineResultScreen::onEmojiBtnOnlick_ResultUI().Raise(); },
    };
    return events;
}

class ScreenLifetimeTest : public AppFixture {};

// A screen's handlers on events it does not own end with it: each screen class is shown, destroyed and freed,
// then every static event is raised. A handler left behind would run on freed memory (AddressSanitizer says so).
TEST_F(ScreenLifetimeTest, NoHandlerOfADestroyedScreenRunsOnTheGamesStaticEvents) {
    StartMain();
    const std::vector<std::string> names = ClassRegistry::UINames();
    ASSERT_GT(names.size(), 30u);
    std::vector<std::string> notShown;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        UIManager::Show(name, UIEffect::Nothing);
        FinishLoads();
        rig.Step();
        if (UIManager::GetUIInstance(name))
            UIManager::Destroy(name);
        else
            notShown.push_back(name);
        rig.Step();
        for (const auto& raise : StaticEvents()) raise();
        rig.Steps(3);
    }
    // The three classes the game registers without a template of their own.
    EXPECT_EQ(notShown, (std::vector<std::string>{"FreeCoinUI", "OpenLockUI", "PauseUI"}));
}

}  // namespace
