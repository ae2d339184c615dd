/*
 * Boots the app on its main scene and lets a test stand in for the network: it builds friend
 * records by hand, raises them on the bridge's own event and reads the resulting screens back.
 * Screens are looked up afresh on each call, and a lookup gives null when there is no such screen.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/data/GameData.h"
#include "app/ui/BaseUI.h"
#include "app/ui/ClassRegistry.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "engine/core/RectTransform.h"
#include "online/friends/FriendAutoBattleManager.h"
#include "online/friends/FriendItem.h"
#include "online/friends/FriendListUI.h"
#include "online/result/GameResultUI.h"
#include "tests/app/AppFixture.h"

namespace friendtest {

inline pvpsdk::SocialFriend Friend(uint64_t id, const std::string& name, int level, bool online) {
    pvpsdk::SocialFriend f;
    f.playerId = id;
    f.name = name;
    f.level = level;
    f.online = online ? 1 : 0;
    return f;
}

// The game booted on scene "Main" with the friend controller as the home made it.
class FriendFixture : public AppFixture {
protected:
    GameData& data = GameData::Instance();

    explicit FriendFixture(rig::RigOptions options = {}) : AppFixture(options) {
        StartMain();
        FinishLoads();
        rig.Steps(2);
        controller = dynamic_cast<FriendAutoBattleManager*>(UIManager::CreateManager("FriendAutoBattleManager"));
    }

    FriendAutoBattleManager* controller = nullptr;

    FriendListUI* List() { return dynamic_cast<FriendListUI*>(UIManager::GetUIInstance("FriendListUI")); }
    GameResultUI* Result() { return dynamic_cast<GameResultUI*>(UIManager::GetUIInstance("GameResultUI")); }
    PopupsUI* Dialog() { return dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI")); }
    // A dialog that is closing can still be active, so it is ruled out here; otherwise a test
    // would take a dismissed dialog for an open one.
    bool DialogUp(PopupsType kind) {
        PopupsUI* d = Dialog();
        return d && d->isActive() && !d->closing() && d->popupsType == kind;
    }

    // The list as it arrives from the bridge, the screen having been asked for.
    void Arrive(const std::vector<pvpsdk::SocialFriend>& friends) {
        // Stands for the player's request: the controller does not show a list nobody asked for.
        controller->wantsFriendList = true;
        NetWorkManager::Instance()->onUpdateFriendList(friends);
        // Gives the screen a second of game time to open and fill before the test reads its rows.
        rig.RunFor(1.0);
    }

    // Rows come in child order, so Rows()[0] is the first one still alive; with no list screen or
    // no content the result is empty.
    std::vector<FriendItem*> Rows() {
        std::vector<FriendItem*> rows;
        FriendListUI* list = List();
        engine::SceneObject* content = list ? list->friendContent.Get() : nullptr;
        if (!content) return rows;
        for (size_t i = 0; i < content->childCount(); ++i) {
            engine::SceneObject* child = content->GetChild(i);
            // A destroyed row can still be counted among the children, so without this check rows
            // of an earlier list could be returned.
            if (child->IsDestroyed()) continue;
            if (auto holder = child->GetComponent<ItemHolder>())
                if (auto row = dynamic_cast<FriendItem*>(holder->item())) rows.push_back(row);
        }
        return rows;
    }
};

}  // namespace friendtest
