#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "desktop/GameBoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "tests/rig/Rig.h"

// The game booted headless on the rig: a preference store in the rig's data folder, background loads that
// finish only when a test says so, and the game's classes, components and scenes registered.
class AppFixture : public ::testing::Test {
protected:
    rig::Rig rig;
    engine::PreferenceStore* store;  // the rig's

    explicit AppFixture(rig::RigOptions options = {}) : rig(WithStore(options)), store(&rig.preferences()) {
        rig.engine().resources().SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
        BootGame(rig.engine());
    }

    static rig::RigOptions WithStore(rig::RigOptions options) {
        options.preferences = true;
        return options;
    }

    // Loads scene "Main" directly and runs its first frame (GameManager's start-up).
    // Today's sign-in gifts count as seen, so the home does not open them over the screens a test drives (a test
    // of the gifts clears the mark).
    void StartMain() {
        rig.engine().LoadScene("Main");
        rig.Step();
        GameData::Instance().dailyGiftGetDay(GameTools::GetCurrentTime_YearMonthDay());
    }
    // Lets every waiting background load finish; they turn done during the next frame.
    void FinishLoads() { rig.engine().resources().CompletePendingLoads(); }
};
