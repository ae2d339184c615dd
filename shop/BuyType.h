#pragma once

#include <string_view>

// The store product identifiers handed to GameTools::GamePay and reported back by the purchase callback.
struct BuyType {
    static constexpr std::string_view Buy_120 = "k2_tvuc5531964.coins120.099";
    static constexpr std::string_view Buy_360 = "k2_tvuc5531964.coins360.299";
    static constexpr std::string_view Buy_660 = "k2_tvuc5531964.coins660.499";
    static constexpr std::string_view Buy_1440 = "k2_tvuc5531964.coins1440.999";
    static constexpr std::string_view Buy_3120 = "k2_tvuc5531964.coins3120.1999";
    static constexpr std::string_view Buy_RemoveAds = "k2_tvuc5531964.removeads.199";
    static constexpr std::string_view Buy_All_Categories = "k2_tvuc5531964.unlockall.499";
};
