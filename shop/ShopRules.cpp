/*
 * Holds the shop's emoji sets in a table indexed by set number and its avatar labels in one
 * indexed by avatar number, and answers questions about both without keeping any state. Lookups
 * check their range first, so an unknown set, row or avatar name gives -1, 0 or an empty string
 * rather than a read past a table. Ownership is worked out from the player record passed in, and
 * that record is only read.
 */
#include "shop/ShopRules.h"

#include <algorithm>
#include <array>

#include "app/data/GamePlayer.h"
#include "engine/core/Log.h"

namespace {

// One emoji set: its template row, its coin price (-1 when it is not sold for coins) and its two
// analytics ids, which are empty for the unsold sets.
struct EmojiRow {
    const char* row;
    int32_t price;
    const char* umeng;
    const char* design;
};
// Indexed by set.
constexpr std::array<EmojiRow, 13> kEmojiRows{{
    {"Shop_Item0", -1, "", ""},
    {"Shop_Item1", 50, "Emoji_SmallHand_buy", "2_emoji1_buyemoji_iap_buy_0"},
    {"Shop_Item2", 100, "Emoji_Square_buy", "2_emoji2_buyemoji_iap_buy_0"},
    {"Shop_Item3", 200, "Emoji_Round_buy", "2_emoji3_buyemoji_iap_buy_0"},
    {"Shop_Item4", 200, "Emoji_Cat_buy", "2_emoji4_buyemoji_iap_buy_0"},
    {"Shop_Item5", 300, "Emoji_Monster_buy", "2_emoji5_buyemoji_iap_buy_0"},
    {"Shop_Item6", 400, "Emoji_Ninja_buy", "2_emoji6_buyemoji_iap_buy_0"},
    {"Shop_Item7", 500, "Emoji_Robot_buy", "2_emoji7_buyemoji_iap_buy_0"},
    {"Shop_ItemD0", 600, "Emoji_Tongue_buy", "2_emoji8_buyemoji_iap_buy_0"},
    {"Shop_ItemD1", 600, "Emoji_Mouth_buy", "2_emojiD1_buyemoji_iap_buy_0"},
    {"Shop_ItemD2", 600, "Emoji_OrangeShit_buy", "2_emojiD2_buyemoji_iap_buy_0"},
    {"Shop_ItemD3", 800, "Emoji_RedShit_buy", "2_emojiD3_buyemoji_iap_buy_0"},
    {"Shop_Item8", -1, "", ""},
}};

// Every label is the avatar's number plus one, "_" and a short description.
const char* const kAvatarLabels[] = {"",
                                     "2_girl",
                                     "3_boy",
                                     "4_schoolgirl",
                                     "5_schoolboy",
                                     "6_little bear",
                                     "7_little rabbit",
                                     "8_happy girl",
                                     "9_sunny boy",
                                     "10_astronaut",
                                     "11_chef",
                                     "12_hiphop girl",
                                     "13_man",
                                     "14_woman",
                                     "15_pilot",
                                     "16_Woman Pirate",
                                     "17_Male Pirate",
                                     "18_Elk",
                                     "19_Santa Claus",
                                     "20_Indian girl",
                                     "21_Indian boy",
                                     "22_grim Reaper",
                                     "23_Frankenstein",
                                     "24_witch",
                                     "25_snowman",
                                     "26_pumpkin",
                                     "27_cow boy",
                                     "28_cow girl"};

}  // namespace

// Works in two passes: the names of bad rows are collected first and erased afterwards, because
// erasing while the loop walks the table could upset the iteration. A price of 0 stays, as it
// marks a free avatar.
void ShopRules::RefuseBadAvatarRows(engine::OrderedMap<std::string, int32_t>& table) {
    std::vector<std::string> bad;
    for (const auto& [name, price] : table)
        if (price < 0) bad.push_back(name);
    for (const std::string& name : bad) {
        engine::Log::Error("AvatorShop: row " + name + " is refused: its price is not a number of 0 or more");
        table.Erase(name);
    }
}

std::string ShopRules::EmojiRowName(int set) {
    return set >= 0 && set < 13 ? kEmojiRows[static_cast<size_t>(set)].row : "";
}

// Searches by name because row names do not follow the set numbers: "Shop_ItemD0" is set 8, while
// "Shop_Item8" is set 12.
int ShopRules::EmojiSetOfRow(const std::string& rowName) {
    for (size_t i = 0; i < kEmojiRows.size(); ++i)
        if (rowName == kEmojiRows[i].row) return static_cast<int>(i);
    return -1;
}

int32_t ShopRules::EmojiPrice(int set) {
    return set >= 0 && set < 13 ? kEmojiRows[static_cast<size_t>(set)].price : -1;
}

std::string ShopRules::EmojiUmengId(int set) {
    return set >= 0 && set < 13 ? kEmojiRows[static_cast<size_t>(set)].umeng : "";
}

std::string ShopRules::EmojiDesignId(int set) {
    return set >= 0 && set < 13 ? kEmojiRows[static_cast<size_t>(set)].design : "";
}

// Goes by the name alone, so a further gift-only avatar needs its own line here or it reads as day
// 0.
int32_t ShopRules::GiftDayOfAvatar(const std::string& name) {
    if (name == "Avator_24") return 14;
    if (name == "Avator_25") return 15;
    if (name == "Avator_26") return 29;
    if (name == "Avator_27") return 30;
    return 0;
}

// Ownership is tested before use: an avatar that is neither free nor listed shows as Unacquired
// even if the record names it as the one in use.
ShopAvatorType ShopRules::AvatarState(const GamePlayer& player, const std::string& name, int32_t price) {
    const auto& owned = player.shopAvatorHaveList;
    const bool have = price == 0 || std::find(owned.begin(), owned.end(), name) != owned.end();
    if (!have) return ShopAvatorType::Unacquired;
    return name == player.avatorName ? ShopAvatorType::Selected : ShopAvatorType::Unselected;
}

std::string ShopRules::AvatarLabel(const std::string& name) {
    const std::string prefix = "Avator_";
    if (name.rfind(prefix, 0) != 0) return "";
    const std::string number = name.substr(prefix.size());
    // At most two digits are accepted, so stoi cannot fail or overflow. "Avator_12" gives 12 and
    // the label "13_man"; "Avator_" and "Avator_123" give an empty label.
    if (number.empty() || number.size() > 2 || !std::all_of(number.begin(), number.end(), ::isdigit)) return "";
    const int n = std::stoi(number);
    // Number 0 has no label, and the upper bound comes from the table's own size, so with 28
    // entries 27 is the last number accepted.
    if (n < 1 || n >= static_cast<int>(std::size(kAvatarLabels))) return "";
    return kAvatarLabels[n];
}
