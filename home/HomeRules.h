#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

// The home's rules, kept apart from its screen and controller so they can be read and tested on plain values:
// how a player's name is shown, the classic star count, the connection indicator's cycle, the daily dot, the
// shop's red dot and the emoji prices.
namespace HomeRules {

// A name containing "guest" shows as "Guest_" and the name from its sixth character on (characters are UTF-8
// code points, so a multi-byte letter is never cut in half); any other name shows unchanged.
std::string DisplayName(const std::string& name);

// Stars of one category at one difficulty: 5 when every word was found, else found / (total / 5) in 32-bit
// floats, truncated. There is no cap, so a count above the total gives more than 5. A total of 0 (the category
// has no word of that length) is never complete and gives 0, as the category result counts it; a negative count
// gives 0, and no count gives more than a million.
int StarsOf(int found, int total);

// What the connection indicator shows in a frame: nothing, the spinning ring, or the no-connection icon; Keep
// leaves both as they were.
enum class WifiPhase { Hidden, Ring, Icon, Keep };
// One frame of the indicator: `waitTime` (seconds without a connection) is updated and the phase returned.
// Connected: 0 and Hidden. Otherwise the frame time is added: below 4 s the ring, below 10 s the icon, and at
// 10 s the count restarts at 0 and nothing changes that frame.
WifiPhase StepWifi(bool connected, float frameTime, float& waitTime);

// The date as one number, year x 10000 + month x 100 + day, so two days compare equal only when they are the
// same calendar day.
int32_t DateStamp(int year, int month, int day);

// Price in coins of every emoji set sold in the shop, by set number (Emoji_8, 12, is not sold for coins).
const engine::OrderedMap<int32_t, int32_t>& EmojiPrices();
// True when some set of `prices` is not owned and costs no more than `coins`.
bool ShopRedPoint(const engine::OrderedMap<int32_t, int32_t>& prices, const std::vector<int32_t>& owned, int32_t coins);

}  // namespace HomeRules
