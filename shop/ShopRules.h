#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

class GamePlayer;

// The avatar offer's kind and state in the shop.
enum class ShopAvatorType { Unacquired = 0, Unselected = 1, Selected = 2 };
enum class ShopAvatorNatureType { Buy = 0, Daily = 1 };

// The shop's fixed data and rules, apart from its screen: emoji set prices, what a sign-in-only avatar is, the
// state of an avatar for a record and the analytics labels.
class ShopRules {
public:
    // An avatar price that only the sign-in gifts give.
    static constexpr int32_t kGiftOnlyPrice = 10000;

    // Drops (with a log line) avatar rows whose price did not parse or is below 0: they can never be sold.
    static void RefuseBadAvatarRows(engine::OrderedMap<std::string, int32_t>& table);

    // The template row of an emoji set ("Shop_Item1", "Shop_ItemD0") and the set of a row name (-1 for none).
    static std::string EmojiRowName(int set);
    static int EmojiSetOfRow(const std::string& rowName);
    // The price of a set sold for coins; -1 for set 0 (owned by everyone) and set 12 (a sign-in gift).
    static int32_t EmojiPrice(int set);
    // The two analytics ids of buying a set (empty for sets without them).
    static std::string EmojiUmengId(int set);
    static std::string EmojiDesignId(int set);

    // The sign-in day that gives a gift-only avatar; 0 for others.
    static int32_t GiftDayOfAvatar(const std::string& name);
    // The state an avatar shows for the record: owned (listed, or free) and in use, owned, or not owned.
    static ShopAvatorType AvatarState(const GamePlayer& player, const std::string& name, int32_t price);
    // The analytics label of an avatar ("2_girl" for "Avator_1"); empty for "Avator_0" and unknown names.
    static std::string AvatarLabel(const std::string& name);
};
