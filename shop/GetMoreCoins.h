#pragma once

#include <functional>

// The way to more coins when a price is out of reach: the get-more dialog, whose get-more button puts up the
// loading overlay and opens the coin store 0.8 s later. The opener's refresh becomes the store's coin action for
// that showing: it runs after each coin pack bought there. It may run after its opener is gone, so it finds what
// it redraws by itself (by screen name or instance) rather than through a captured pointer.
class GetMoreCoins {
public:
    // Shows the dialog; its get-more button leads on to OpenStoreSoon.
    static void Offer(std::function<void()> refresh);
    // The overlay at once, the store 0.8 s later.
    static void OpenStoreSoon(std::function<void()> refresh);

    static constexpr double kStoreDelaySec = 0.8;
};
