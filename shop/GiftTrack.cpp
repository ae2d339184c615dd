/*
 * Turns the claim count and the gift table into the 15 cells of the track, and puts a claimed gift
 * into the player record. RefuseBadRows thins the table beforehand, and Block still copes with any
 * day that has no row. Coin gifts are valued by Coins, the other kinds are granted by GrantInto,
 * which changes the record in memory and does not save it.
 */
#include "shop/GiftTrack.h"

#include <algorithm>
#include <string>

#include "app/data/GamePlayer.h"
#include "app/platform/GameTools.h"
#include "engine/core/Log.h"

namespace {

// The index is the set number, so this order has to match EmojiType.
const char* const kEmojiSuffixes[] = {"0", "1", "2", "3", "4", "5", "6", "7", "D0", "D1", "D2", "D3", "8"};

}  // namespace

void GiftTrack::RefuseBadRows(StringListMap& table) {
    // Keys are gathered first and erased afterwards, so the table does not change while it is
    // being walked.
    std::vector<std::string> bad;
    for (const auto& [key, row] : table) {
        const int32_t kind = row.size() >= 4 ? GameTools::StringToInt(row[2]) : -1;
        bool ok = kind >= static_cast<int32_t>(GiftType::coin) && kind <= static_cast<int32_t>(GiftType::emoji);
        if (ok && static_cast<GiftType>(GameTools::StringToInt(row[2])) == GiftType::coin)
            ok = GameTools::StringToInt(row[3]) >= 0;
        if (!ok) bad.push_back(key);
    }
    for (const std::string& key : bad) {
        engine::Log::Error("GiftList: row " + key + " is refused: its kind or amount is not a number");
        table.Erase(key);
    }
}

int32_t GiftTrack::ClaimNumber(int32_t dailyGiftCount) { return dailyGiftCount < 1 ? 1 : dailyGiftCount; }

std::vector<GiftItemInfo> GiftTrack::Block(int32_t dailyGiftCount, const StringListMap& table) {
    // Claim 47, traced: firstDay is 31, firstClaim is 47 - 46 % 15 = 46 and today is 47 % 15 = 2.
    // The selected cell is therefore table day 32, labelled "Day 47".
    const int32_t c = ClaimNumber(dailyGiftCount);
    const int firstDay = c <= 15 ? 1 : c <= 30 ? 16 : 31;
    // Past day 30 the labels count on with the claims: claims 46 to 60 read "Day 46" to "Day 60".
    const int32_t firstClaim = c - (c - 1) % kBlock;
    int today = c % kBlock;
    // The last day of a block leaves no remainder: claim 30 gives 0 and means cell 15, which is
    // table day 30.
    if (today == 0) today = kBlock;
    std::vector<GiftItemInfo> cells;
    for (int k = 1; k <= kBlock; ++k) {
        const int day = firstDay + k - 1;
        const std::vector<std::string>* row = table.Find(std::to_string(day));
        const bool usable = row && row->size() >= 4;
        GiftItemInfo info;
        // This is the table day, not the claim number; the two part after claim 45, when days 31
        // to 45 come round again.
        info.index = day;
        if (usable) {
            info.type = static_cast<GiftType>(GameTools::StringToInt((*row)[2]));
            info.data = (*row)[3];
        } else {
            // A day whose row was refused (or is missing) is claimed as nothing, so the track still moves on.
            info.type = GiftType::coin;
            info.data = "0";
        }
        if (day > 30)
            info.name = "Day " + std::to_string(firstClaim + (day - 31));
        else
            info.name = usable ? (*row)[1] : "Day " + std::to_string(day);
        info.status = k < today    ? GiftItemStatus::received
                      : k == today ? GiftItemStatus::selected
                                   : GiftItemStatus::notReceived;
        cells.push_back(std::move(info));
    }
    return cells;
}

int32_t GiftTrack::Coins(const GiftItemInfo& info, int multiple) {
    const int32_t amount = GameTools::StringToInt(info.data);
    return amount > 0 ? amount * multiple : 0;
}

int GiftTrack::EmojiSetOf(const std::string& prefix) {
    for (int set = 0; set < 13; ++set)
        if (prefix == std::string("emoji_") + kEmojiSuffixes[set] + "_") return set;
    return -1;
}

std::vector<int> GiftTrack::GrantInto(GamePlayer& player, const GiftItemInfo& info,
                                      const std::function<int(int)>& draw) {
    std::vector<int> unlocked;
    switch (info.type) {
        case GiftType::avatar: {
            auto& owned = player.shopAvatorHaveList;
            // The last block repeats, so a gift may already be owned; it is then not added twice.
            // The emoji sets below follow the same rule.
            if (!info.data.empty() && std::find(owned.begin(), owned.end(), info.data) == owned.end())
                owned.push_back(info.data);
            break;
        }
        case GiftType::emoji: {
            const int set = EmojiSetOf(info.data);
            auto& owned = player.emojiHaveList;
            if (set >= 0 && std::find(owned.begin(), owned.end(), set) == owned.end()) owned.push_back(set);
            break;
        }
        case GiftType::gift: {
            // Three of the categories still locked; with three or fewer locked, all of them.
            std::vector<int> locked;
            for (size_t i = 0; i < player.categoriesHaveList.size(); ++i)
                if (player.categoriesHaveList[i] != 1) locked.push_back(static_cast<int>(i));
            while (unlocked.size() < 3 && !locked.empty()) {
                // Each pick leaves the list, so no category is drawn twice. With 2, 5, 7, 9 locked
                // and draws 1, 2, 0, the unlocked ones are 5, 9, 2.
                int pick = draw(static_cast<int>(locked.size()));
                if (pick < 0 || pick >= static_cast<int>(locked.size())) pick = 0;
                unlocked.push_back(locked[static_cast<size_t>(pick)]);
                locked.erase(locked.begin() + pick);
            }
            for (int position : unlocked) player.categoriesHaveList[static_cast<size_t>(position)] = 1;
            break;
        }
        case GiftType::coin:
            // Coins are not added here; their amount comes from Coins.
            break;
    }
    return unlocked;
}
