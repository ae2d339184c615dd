/*
 * Hands out request ids from an atomic counter without a lock. A failed exchange reloads the
 * current value and recomputes, so racing threads get different ids; 65499 is followed by 1.
 */
#include "online_sdk/net/RequestIdCreater.h"

#include <atomic>

namespace pvpsdk {

namespace {
std::atomic<std::uint16_t> g_requestId{0};
}

std::uint16_t RequestIdCreater::GetOne() {
    std::uint16_t current = g_requestId.load();
    std::uint16_t next = 0;
    do {
        next = static_cast<std::uint16_t>(current + 1);
        if (next >= 65500 || next == 0) {
            next = 1;
        }
    } while (!g_requestId.compare_exchange_weak(current, next));
    return next;
}

void RequestIdCreater::ResetForTests() { g_requestId = 0; }

}  // namespace pvpsdk
