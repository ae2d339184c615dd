#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/GameData.h"
#include "app/ui/PopupsUI.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "online/quick/QuickMatchRules.h"
#include "tests/common/PeerCommands.h"
#include "tests/common/TwoGames.h"
#include "tests/online/quick/QuickClient.h"

namespace quicktest {

constexpr int kStudent = 1;

// A number of a report line, or a value no field holds when the line has none.
inline int Number(const std::string& line, const std::string& key) {
    const std::string text = onlinetest::Field(line, key);
    return text.empty() ? -1000000 : std::stoi(text);
}

inline std::string Dialog(PopupsType kind) { return "dialog " + std::to_string(static_cast<int>(kind)); }

// Two quick-match games: both logged in as guests, this side with 500 coins and no cups, the other with 500 coins
// and 10 cups, within matching range of each other.
class QuickRace : public onlinetest::TwoGames<QuickClient> {
protected:
    uint64_t myId = 0, peerId = 0;
    int m_lastBattle = 0;
    const AutoNetWorkBattleInfo student = QuickMatchRules::BattleInfo(kStudent);
    const int fee = QuickMatchRules::EntryFee(kStudent);

    void SetUp() override {
        ASSERT_TRUE(StartGames(nullptr));
        peer.Send("login");
        myId = me->LoginAsGuest();
        ASSERT_NE(myId, 0u);
        auto connected = Wait("connected ");
        ASSERT_TRUE(connected);
        peerId = std::stoull(connected->substr(10));
        ASSERT_NE(peerId, 0u);
        ASSERT_NE(peerId, myId);
        me->SetPurse(500, 0);
        peer.Send("purse 500 10");
    }

    QuickAutoNetWorkBattleManager& Quick() { return me->controller(); }
    GamePlayer& Mine() { return GameData::Instance().gamePlayer; }
    int Coin() const { return GameData::Instance().gamePlayer.coin; }

    // The other side's state line, this side's game kept going or standing still meanwhile.
    std::optional<std::string> PeerState(bool keepPlaying = true) {
        peer.Send("state");
        return keepPlaying ? Wait("state ") : WaitStill("state ");
    }

    // Both open a battle after the one this side had open before, on one board; the other side's "opened" line.
    // After a match both matching screens wait out their seconds with nothing on its way between the games: both
    // clocks run ahead to the battle. This side's runs ahead through its battle's slide too.
    std::optional<std::string> BothOpen() {
        const auto opened = [&] { return Quick().battleSerial() > m_lastBattle && Quick().BattleOpen(); };
        const auto ready = [&] { return me->BattleReady() && Quick().battleSerial() > m_lastBattle; };
        EXPECT_TRUE(me->Pump([&] { return opened() || QuickClient::WaitingToOpen(); }, 40000));
        if (!opened() && QuickClient::WaitingToOpen() && Wait("matched", 10000)) peer.Send("ahead 10");
        AheadUntil(ready, 10);
        EXPECT_TRUE(me->Pump(ready, 40000));
        m_lastBattle = Quick().battleSerial();
        auto theirs = Wait("opened ");
        EXPECT_TRUE(theirs);
        if (!theirs) return std::nullopt;
        EXPECT_EQ(onlinetest::Field(*theirs, "board"), me->BoardText());
        EXPECT_EQ(onlinetest::Field(*theirs, "words"), peertest::Joined(me->Words()));
        EXPECT_FALSE(NetWorkManager::IsGameBot());
        return theirs;
    }
};

}  // namespace quicktest
