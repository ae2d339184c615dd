#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/GamePlayer.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "tests/common/HeadlessGame.h"

class QuickAutoNetWorkBattleManager;

namespace quicktest {

// The headless game with the real quick controller, battle screen and result screen. The home stays idle, so the
// test alone decides when to log in and what to match.
class QuickClient : public onlinetest::HeadlessGame {
public:
    explicit QuickClient(const pvpsdk::SdkSettings& settings);

    QuickAutoNetWorkBattleManager& controller();

    // A guest login up to the game-server connection, then the record reconciled with the account's online copy
    // as the home does after its login; the player id, or 0.
    uint64_t LoginAsGuest(int timeoutMs = 20000);
    // Coins and cups of the record, saved.
    void SetPurse(int coin, int cups);
    // The home's quick-match route: the fee check, then the match.
    bool Match(int difficulty);

    // Matched, both start messages in: the matching screen waits out its seconds before the battle opens. Nothing
    // travels between the two games meanwhile.
    static bool WaitingToOpen();
    // The battle is open, not yet ended, its screen has slid in and takes drags.
    bool BattleReady() const;
    bool ResultShowing() const;
    // The result slides in over the battle: its frames run at once, as nothing but this side's own slide is waited
    // for; then the game runs on as real time passes until the battle screen is gone.
    void SlideIn();
    // Whether the result screen shows a control (by its template name).
    bool ResultControlShown(const std::string& name) const;
    // Claims one open word of the battle by dragging across it, once the battle is ready; the word, or empty.
    std::string ClaimOneWord();
    // A hostile player's pace: every open word claimed one after the other at once, as finished drags, the rush
    // banner ignored; the number of claims sent.
    int ClaimEveryWordAtOnce();
    // The record as this device last wrote it.
    static std::optional<GamePlayer> SavedRecord();
};

}  // namespace quicktest
