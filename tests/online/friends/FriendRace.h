#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "online/friends/FriendItem.h"
#include "online/friends/FriendListUI.h"
#include "online/friends/FriendSelectDifficultyUI.h"
#include "tests/common/TwoGames.h"
#include "tests/online/friends/FriendClient.h"

namespace friendtest {

constexpr int kVeteran = 4;

// Ann (this side) and Bob (the other process), friends on the local service, both logged in with the friend login
// type; the service draws the seed on the challenged side's or the challenger's game as the test asks.
class FriendRace : public onlinetest::TwoGames<FriendClient> {
protected:
    onlinetest::PeerProcess& bob = peer;
    std::unique_ptr<FriendClient>& ann = me;
    uint64_t annId = 0, bobId = 0;

    void StartFriends(bool challengedHosts) {
        ASSERT_TRUE(StartGames([&] {
            annId = service.AddFacebookAccount("token-ann", "Ann");
            bobId = service.AddFacebookAccount("token-bob", "Bob");
            return service.MakeFriends(annId, bobId) &&
                   service.Control("challenge-host", {{"host", challengedHosts ? "challenged" : "challenger"}});
        }));
        bob.Send("login token-bob");
        ASSERT_TRUE(ann->LoginWithFacebook("token-ann"));
        ASSERT_TRUE(Wait("connected "));
    }

    double Now() const { return ann->rig().engine().time().time; }
    // Ann's SDK hands nothing on while held: what the service sends her waits in its queue, as on a slow network.
    static void HoldAnnsMail(bool hold) { HoldArrivals(hold); }

    // Ann opens her friends, picks Bob and Veteran, and plays: Bob is asked. `beforePlay` runs just before the tap.
    void AskBob(const std::function<void()>& beforePlay = {}) {
        GameData::Instance().matchType = 2;
        ann->controller().OpenFriendListUI();
        FriendListUI* list = nullptr;
        ASSERT_TRUE(ann->Pump([&] {
            list = dynamic_cast<FriendListUI*>(UIManager::GetUIInstance("FriendListUI"));
            return list && list->isActive() && list->friendContent.Get() &&
                   list->friendContent.Get()->childCount() == 1;
        }));
        auto row =
            dynamic_cast<FriendItem*>(list->friendContent.Get()->GetChild(0)->GetComponent<ItemHolder>()->item());
        ASSERT_NE(row, nullptr);
        row->PlayBtnOnlick();
        ann->rig().RunFor(0.5);
        auto picker = dynamic_cast<FriendSelectDifficultyUI*>(UIManager::GetUIInstance("FriendSelectDifficultyUI"));
        ASSERT_TRUE(picker && picker->isActive());
        picker->OnDifficultyBtnOnlick(kVeteran - 1);
        if (beforePlay) beforePlay();
        picker->PlayBtnOnclick();
    }
};

}  // namespace friendtest
