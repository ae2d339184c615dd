#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "online/battle/AutoNetWorkBattleInfo.h"

// The numbers of quick matches and of the computer opponent, apart from any screen: the table of the six
// difficulties, the entry fee, the unlock levels of the difficulty list, the computer's pace and identity draws.
class QuickMatchRules {
public:
    // The battle settings of a difficulty; a value outside 1-6 gives the record's defaults.
    static AutoNetWorkBattleInfo BattleInfo(int difficulty);
    // Half the win coins of the difficulty, the remainder dropped; 0 outside 1-6.
    static int32_t EntryFee(int difficulty);
    // The level from which the difficulty's entry is unlocked (Student always is).
    static int32_t UnlockLevel(int difficulty);
    static bool Unlocked(int difficulty, int32_t level) { return level >= UnlockLevel(difficulty); }

    // The wait bounds before the computer's next claim, for a pace entry `t` (seconds between finds);
    // `boardEmpty` is the first step, taken before the board exists.
    static std::pair<float, float> ClaimWait(float t, bool boardEmpty);
    // The pace entry after one own find `dt` seconds after the previous one; nothing when the sample is
    // ignored (a gap 50 s or more away from the entry).
    static std::optional<float> PaceAfterSample(float entry, float dt);
    // The computer's experience from the player's and a draw in [-800, 800); `redraw` gives a draw in [1, 800)
    // when the sum is 0 or less.
    template <typename Redraw>
    static float OpponentExp(float playerExp, int offset, Redraw redraw) {
        const int sum = static_cast<int>(playerExp) + offset;
        return static_cast<float>(sum <= 0 ? redraw() : sum);
    }
};
