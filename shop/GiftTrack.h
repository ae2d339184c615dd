#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/data/CSVUtil.h"
#include "shop/GiftItemInfo.h"

class GamePlayer;

// The rules of the sign-in gift track, apart from its screens: which 15 table days show for a claim number, which
// of them is today's, and what a claim puts into the record.
class GiftTrack {
public:
    static constexpr int kBlock = 15;
    static constexpr int kTableDays = 45;

    // Drops (with a log line) table rows that cannot be granted: fewer than four fields, a kind that is no
    // number or none of the four kinds, a coin amount that does not parse or is below 0.
    static void RefuseBadRows(StringListMap& table);
    // The claim number the record stands at: below 1 reads as 1.
    static int32_t ClaimNumber(int32_t dailyGiftCount);
    // The 15 cells for that claim number, today's marked selected. A day without a usable row is a gift of no
    // coins, so its claim grants nothing and the track moves on.
    static std::vector<GiftItemInfo> Block(int32_t dailyGiftCount, const StringListMap& table);

    // The coins of a coin gift (its data), 0 when it is not a number.
    static int32_t Coins(const GiftItemInfo& info, int multiple);
    // Puts a non-coin gift into the record: the avatar, the emoji set, or up to three locked categories drawn with
    // `draw(n)` (an integer in [0, n)). Answers the category positions unlocked, in the order drawn.
    static std::vector<int> GrantInto(GamePlayer& player, const GiftItemInfo& info,
                                      const std::function<int(int)>& draw);
    // The emoji set whose pictures a prefix names ("emoji_8_" is set 12); -1 for none.
    static int EmojiSetOf(const std::string& prefix);
};
