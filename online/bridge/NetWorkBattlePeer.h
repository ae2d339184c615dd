#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the online bridge needs of the two-player battle controllers ("QuickAutoNetWorkBattleManager" and
// "FriendAutoBattleManager"). The controllers derive from it beside their controller base; the bridge finds
// them by class name among the live controllers, so a controller that does not exist yet receives nothing.
class NetWorkBattlePeer {
public:
    virtual ~NetWorkBattlePeer() = default;

    // A word the opponent claimed, with the names of the cells where its drag began and ended (already
    // checked to be cell names).
    virtual void DetermineWordByNet(const std::string& searchWord, const std::string& startName,
                                    const std::string& endName) = 0;
    // The same claim with what its WORD message said besides: the number of this side's claims the opponent
    // had received when it sent it (0 from a peer that does not say).
    virtual void DetermineClaimByNet(const std::string& searchWord, const std::string& startName,
                                     const std::string& endName, int32_t seenClaims) {
        DetermineWordByNet(searchWord, startName, endName);
    }
    // Friend controller, while this side's start message is built: when this player issued the challenge,
    // clears that mark and answers the chosen difficulty (1 to 6); otherwise nothing.
    virtual std::optional<int32_t> TakeSponsorDifficulty() { return std::nullopt; }
    // Friend controller: the challenger's start message named the difficulty of this friend match (1 to 6).
    virtual void AdoptDifficulty(int32_t difficulty) {}
    // Quick controller: the opponent's start message arrived, so no computer opponent takes the seat.
    virtual void StopAIMatching() {}
};
