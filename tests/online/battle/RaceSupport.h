#pragma once

#include <string>

#include "online/battle/BaseAutoNetWorkBattleManager.h"
#include "tests/rig/Rig.h"

namespace battletest {

// The quick-match seat in a race between two processes: it opens the Student battle as soon as the
// opponent's start message is in, and reports the result it hands on.
class RaceController : public BaseAutoNetWorkBattleManager {
public:
    int opened = 0;
    // What the last claim from the other side said it had received of this side's claims.
    int lastSeenClaims = -1;
    void OnMatchComplete() override;
    // The race starts each rematch on both seats at once, as agreed: the host's seed is always welcome.
    bool WantsRematchSeed() const override { return true; }
    void DetermineClaimByNet(const std::string& word, const std::string& startName, const std::string& endName,
                             int32_t seenClaims) override;
};

// Registers the seat above and an idle home and friend seat.
void RegisterRaceClasses();

RaceController* Controller();
// Claims `word` on this side's board as a finished drag would, without running a frame, so that nothing the
// other side sent meanwhile is taken in first; whether it scored.
bool ClaimWithoutAFrame(const rig::Rig& rig, const std::string& word);
// The open words that score 2, in the battle's order, joined by ','.
std::string Doubled();

}  // namespace battletest
