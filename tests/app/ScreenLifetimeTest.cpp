#include <functional>
#include <string>
#include <vector>

#include "app/ui/ClassRegistry.h"
#include "app/ui/UIManager.h"
#include "tests/app/AppFixture.h"
#include "tests/app/StaticEvents.h"

namespace {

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
        for (const StaticEvent& event : StaticEvents()) event.raise();
        rig.Steps(3);
    }
    // The three classes the game registers without a template of their own.
    EXPECT_EQ(notShown, (std::vector<std::string>{"FreeCoinUI", "OpenLockUI", "PauseUI"}));
}

}  // namespace
