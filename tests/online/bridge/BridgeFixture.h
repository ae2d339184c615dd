#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/GameBoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "online/bridge/NetWorkManager.h"
#include "online_sdk/client/HandlerRegister.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "tests/rig/Rig.h"

// The game booted headless (StartMain loads scene "Main", so the bridge of the scene is the one tested) with
// the SDK's login state emptied and the SDK settings of the test's choice.
class BridgeFixture : public ::testing::Test {
protected:
    rig::Rig rig{rig::RigOptions{.preferences = true}};
    engine::PreferenceStore* store = &rig.preferences();
    pvpsdk::SdkSettings savedSettings = pvpsdk::SdkSettings::Current();

    void SetUp() override {
        pvpsdk::PVPGlobal::ResetForTests();
        rig.engine().resources().SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
        BootGame(rig.engine());
    }
    void TearDown() override {
        pvpsdk::PVPGlobal::ResetForTests();
        pvpsdk::SdkSettings::SetCurrent(savedSettings);
    }

    void StartMain(const pvpsdk::SdkSettings& settings) {
        pvpsdk::SdkSettings::SetCurrent(settings);
        rig.engine().LoadScene("Main");
        rig.Step();
    }
    static pvpsdk::SdkSettings Offline() {
        pvpsdk::SdkSettings s = pvpsdk::SdkSettings::Current();
        s.appKey.clear();
        s.awsHttpUri.clear();
        return s;
    }
    NetWorkManager& net() { return *NetWorkManager::Instance(); }
    pvpsdk::HandlerRegister& sdk() { return pvpsdk::PVPGlobal::handlerRegister(); }
};
