// The booted game with both online controllers made, for the tests of the battle's dialogs and of the online result.
#pragma once

#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "online/friends/FriendAutoBattleManager.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "tests/app/AppFixture.h"

class OnlineControllersFixture : public AppFixture {
protected:
    GameData& data = GameData::Instance();
    QuickAutoNetWorkBattleManager* quick = nullptr;
    FriendAutoBattleManager* friendly = nullptr;

    OnlineControllersFixture() {
        StartMain();
        FinishLoads();
        rig.Steps(2);
        quick = dynamic_cast<QuickAutoNetWorkBattleManager*>(UIManager::CreateManager("QuickAutoNetWorkBattleManager"));
        friendly = dynamic_cast<FriendAutoBattleManager*>(UIManager::CreateManager("FriendAutoBattleManager"));
        rig.Steps(2);
    }

    bool Showing(const char* name) {
        BaseUI* ui = UIManager::GetUIInstance(name);
        return ui && ui->isActive();
    }
};
