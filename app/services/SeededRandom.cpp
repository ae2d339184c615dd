/*
 * Fills the 56-slot table from the seed and mixes it four times, so that the draws in the header
 * can run on it; slot 0 is not used by them.
 */
#include "app/services/SeededRandom.h"

#include "engine/core/Log.h"

namespace {

// Signed overflow is undefined in C++, so the arithmetic goes through unsigned, which wraps.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
    // The absolute value of the smallest int stays itself, as on the devices that shaped this stream.
    int32_t a = seed == INT32_MIN ? INT32_MIN : (seed < 0 ? -seed : seed);
    int32_t mj = WrapSub(kMSeed, a);
    m_seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // Scatters the writes: i = 1, 2, 3 fill slots 21, 42, 8. As 21 and 55 share no factor,
        // slots 1 to 54 are each filled once.
        int ii = (21 * i) % 55;
        m_seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, kMBig);
        mj = m_seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Works in place, so later slots read values already changed in this round; the loop
            // order is part of the stream.
            m_seedArray[i] = WrapSub(m_seedArray[i], m_seedArray[1 + (i + 30) % 55]);
            if (m_seedArray[i] < 0) m_seedArray[i] = WrapAdd(m_seedArray[i], kMBig);
        }
    }
    m_inext = 0;
    m_inextp = 31;
}

int32_t SeededRandom::ReportBadRange(int32_t min) {
    engine::Log::Error("SeededRandom.Next: max is below min");
    return min;
}
