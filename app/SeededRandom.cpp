/*
 * Expands a seed into a table of 55 working values, then makes each draw by subtracting one entry
 * from another and storing the result back. Two cursors walk slots 1 to 55 in step; slot 0 is not
 * used. Each draw changes the table, so the number and order of calls decide every later value.
 */
#include "app/SeededRandom.h"

#include "engine/core/Log.h"

namespace {

// Goes through unsigned arithmetic because signed overflow is undefined in C++.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// 0x3E00000000200000: the double nearest 1/2147483647; samples multiply by it rather than divide.
constexpr double kInvMBig = 1.0 / 2147483647.0;

}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
    // The absolute value of the smallest int stays itself, as on the devices that shaped this stream.
    int32_t a = seed == INT32_MIN ? INT32_MIN : (seed < 0 ? -seed : seed);
    int32_t mj = WrapSub(kMSeed, a);
    m_seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i from 1 to 54 reaches each slot from 1 to 54 once; slot
        // 55 is already set.
        int ii = (21 * i) % 55;
        m_seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, kMBig);
        mj = m_seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            m_seedArray[i] = WrapSub(m_seedArray[i], m_seedArray[1 + (i + 30) % 55]);
            if (m_seedArray[i] < 0) m_seedArray[i] = WrapAdd(m_seedArray[i], kMBig);
        }
    }
    m_inext = 0;
    m_inextp = 31;
}

int32_t SeededRandom::InternalSample() {
    int32_t locINext = m_inext + 1;
    if (locINext >= 56) locINext = 1;
    int32_t locINextp = m_inextp + 1;
    if (locINextp >= 56) locINextp = 1;
    int32_t v = WrapSub(m_seedArray[locINext], m_seedArray[locINextp]);
    if (v < 0) v = WrapAdd(v, kMBig);
    m_seedArray[locINext] = v;
    m_inext = locINext;
    m_inextp = locINextp;
    return v;
}

double SeededRandom::Sample() { return static_cast<double>(InternalSample()) * kInvMBig; }

int32_t SeededRandom::Next(int32_t min, int32_t max) {
    if (max < min) {
        engine::Log::Error("SeededRandom.Next: max is below min");
        return min;
    }
    // Unsigned, so even the span from INT32_MIN to INT32_MAX fits.
    uint32_t diff = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    if (diff < 2) return min;
    double product = static_cast<double>(diff) * Sample();
    // For min 10, max 20 and a sample of 0.37, the product 3.7 truncates to 3 and the result is
    // 13.
    return WrapAdd(min, static_cast<int32_t>(static_cast<uint32_t>(product)));
}
