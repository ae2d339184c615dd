#include "engine/render/Painter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <semaphore>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/RenderSurface.h"
#include "engine/render/Texture.h"

namespace engine {

PixelRect Intersect(PixelRect a, PixelRect b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Fixed worker threads that run one job over N bands and wait for all of them. Waking seven sleeping threads
// costs the caller a long system call, so the caller wakes two and every woken worker wakes two more before it
// starts: the caller is drawing at once and the wake-ups spread over the workers.
class BandPool {
public:
    explicit BandPool(int workers) {
        for (int i = 0; i < workers; ++i) m_wake.push_back(std::make_unique<std::binary_semaphore>(0));
        for (int i = 0; i < workers; ++i) m_threads.emplace_back([this, i] { Loop(i + 1); });
    }
    ~BandPool() {
        m_stop.store(true);
        for (auto& w : m_wake) w->release();
        for (auto& t : m_threads) t.join();
    }
    int size() const { return static_cast<int>(m_threads.size()) + 1; }

    // Runs the job on the caller and on `helpers` workers (all of them when negative or more than there are): a
    // small region of a few bands wakes only as many threads as it has bands to hand out.
    void Run(const std::function<void(int)>& job, int helpers = -1) {
        const int all = static_cast<int>(m_threads.size());
        m_active = helpers < 0 || helpers > all ? all : helpers;
        if (m_active == 0) {
            job(0);
            return;
        }
        m_job = &job;
        m_pending.store(m_active);
        WakeChildrenOf(0);
        job(0);
        m_done.acquire();  // released by the last worker to finish
        m_job = nullptr;
    }

private:
    // Node 0 is the caller, node k the worker with index k; node k wakes nodes 2k + 1 and 2k + 2.
    void WakeChildrenOf(int node) {
        for (int child = 2 * node + 1; child <= 2 * node + 2; ++child)
            if (child <= m_active) m_wake[static_cast<size_t>(child - 1)]->release();
    }

    void Loop(int node) {
        while (true) {
            m_wake[static_cast<size_t>(node - 1)]->acquire();
            if (m_stop.load()) return;
            WakeChildrenOf(node);
            (*m_job)(node);
            if (m_pending.fetch_sub(1) == 1) m_done.release();
        }
    }

    std::vector<std::thread> m_threads;
    std::vector<std::unique_ptr<std::binary_semaphore>> m_wake;
    std::binary_semaphore m_done{0};
    const std::function<void(int)>* m_job = nullptr;
    std::atomic<int> m_pending{0};
    int m_active = 0;  // workers taking part in the job being run
    std::atomic<bool> m_stop{false};
};

// Everything a quad's pixels depend on, bit for bit; two equal keys draw the same pixels.
using QuadKey = std::array<uint32_t, 28>;

QuadKey KeyOf(const Quad& q) {
    QuadKey k{};
    size_t i = 0;
    auto put = [&](float v) { k[i++] = std::bit_cast<uint32_t>(v); };
    for (float v : {q.toPixels.a, q.toPixels.b, q.toPixels.c, q.toPixels.d, q.toPixels.tx, q.toPixels.ty, q.local.x,
                    q.local.y, q.local.width, q.local.height, q.uv.x, q.uv.y, q.uv.width, q.uv.height, q.color.r,
                    q.color.g, q.color.b, q.color.a, q.fillAmount})
        put(v);
    for (int v : {q.clip.x, q.clip.y, q.clip.width, q.clip.height, static_cast<int>(q.radial), q.fillOrigin,
                  q.fillClockwise ? 1 : 0})
        k[i++] = static_cast<uint32_t>(v);
    // A serial the caller knows spares a read of the texture for every quad of every frame.
    uint64_t serial = !q.texture ? 0 : q.textureSerial != 0 ? q.textureSerial : q.texture->serial();
    k[i++] = static_cast<uint32_t>(serial);
    k[i++] = static_cast<uint32_t>(serial >> 32);
    return k;
}

PixelRect Union(PixelRect a, PixelRect b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long Area(PixelRect r) { return r.empty() ? 0 : static_cast<long long>(r.width) * r.height; }

// What drawing two rectangles as one costs beyond drawing each: the pixels of their union that neither covers
// (counted without their overlap, which merging spares).
long long MergeCost(PixelRect a, PixelRect b) { return Area(Union(a, b)) - Area(a) - Area(b) + Area(Intersect(a, b)); }

void MergeDamage(std::vector<PixelRect>& rects);

// Adds a changed rectangle, merging it with any it overlaps or touches, so that the list stays disjoint; a long
// list is merged down as it grows.
void AddDamage(std::vector<PixelRect>& rects, PixelRect r) {
    if (r.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            PixelRect grown{rects[i].x - 1, rects[i].y - 1, rects[i].width + 2, rects[i].height + 2};
            if (Intersect(grown, r).empty()) continue;
            r = Union(r, rects[i]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    rects.push_back(r);
    if (rects.size() >= 48) MergeDamage(rects);
}

// Turns the changed rectangles into the few regions drawn: each region visits every command once, so two near
// ones are drawn as one when the pixels that adds cost less than a region does, and past kMaxRegions the pair
// that adds the fewest pixels is merged, again and again (a drag's letters along a row become one strip, not the
// whole board around them).
void MergeDamage(std::vector<PixelRect>& rects) {
    constexpr size_t kMaxRegions = 12;
    constexpr long long kRegionCost = 4096;  // pixels
    while (rects.size() > 1) {
        size_t bestA = 0, bestB = 0;
        long long best = -1;
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) {
                const long long cost = MergeCost(rects[a], rects[b]);
                if (best < 0 || cost < best) best = cost, bestA = a, bestB = b;
            }
        if (best > kRegionCost && rects.size() <= kMaxRegions) break;
        const PixelRect merged = Union(rects[bestA], rects[bestB]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestA));
        AddDamage(rects, merged);  // the union may reach others
    }
}

// A quad reduced to what the raster loop needs.
struct Command {
    PixelRect bounds;                // pixels touched, clipped
    int firstColumn = 0;             // bounds.x as made, before any cut to a region: texture steps count from it
    PixelRect made;                  // bounds as made
    uint64_t serial = 0;             // names the command while it is taken from frame to frame
    bool cacheable = false;          // sampled between texels: its pixels are worth keeping while it is redrawn
    bool drawnBefore = false;        // rasterised into a region of an earlier frame
    uint32_t source = 0;             // a command cut to a region: the place of the whole one in the store
    uint32_t keptSlot = UINT32_MAX;  // where its kept pixels are, while they are kept (see Painter::Impl::kept)
    float ia, ib, ic, id, itx, ity;  // pixel centre to local
    float x0, y0, x1, y1;            // local rectangle
    const Texture::Level* level = nullptr;
    bool textureOpaque = false;
    float kx = 0, cx = 0, ky = 0, cy = 0;     // local to texel coordinates of `level`
    uint32_t tint[4] = {256, 256, 256, 256};  // premultiplied tint, 0..256
    bool whiteTint = true;
    uint32_t solid = 0;  // premultiplied colour of a solid quad
    // An unrotated picture stretched over texels that are the same along each row (a nine-slice's centre and
    // edges): in pixel columns [evenX0, evenX1) every pixel of a row has the value the texels of column `evenTexel`
    // give, so the row is a fill there.
    int evenX0 = 0, evenX1 = 0, evenTexel = 0;
    RadialFill radial = RadialFill::None;
    float pivotX = 0, pivotY = 0, startAngle = 0, direction = -1, sweep = 360, amount = 1;
};

inline uint32_t Over(uint32_t src, uint32_t dst) {
    uint32_t ia = 255u - (src >> 24);
    if (ia == 0) return src;
    uint32_t rb = (dst & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return src + (rb | ag);
}

inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t t) {  // t in 0..256
    uint32_t s = 256u - t;
    uint32_t rb = (((a & 0x00FF00FFu) * s + (b & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
    uint32_t ag = (((a >> 8) & 0x00FF00FFu) * s + ((b >> 8) & 0x00FF00FFu) * t) & 0xFF00FF00u;
    return rb | ag;
}

inline uint32_t Tint(uint32_t p, const uint32_t t[4]) {
    return (((p & 255u) * t[0]) >> 8) | (((((p >> 8) & 255u) * t[1]) >> 8) << 8) |
           (((((p >> 16) & 255u) * t[2]) >> 8) << 16) | ((((p >> 24) * t[3]) >> 8) << 24);
}

inline void Put(uint32_t* dst, uint32_t p) {
    if ((p >> 24) == 255)
        *dst = p;
    else if (p != 0)
        *dst = Over(p, *dst);
}

#if defined(__SSE2__)
// Texels ix and ix + 1 of a texture row as two 32-bit lanes; at the right edge the last texel twice.
inline __m128i TexelPair(const uint32_t* row, int ix, int w) {
    if (ix + 1 < w) return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + ix));
    __m128i a = _mm_cvtsi32_si128(static_cast<int>(row[ix]));
    return _mm_unpacklo_epi32(a, a);
}

// Mix across a row for two pixels A and B at once: `pairs` holds texels left A, right A, left B, right B and the
// weights are per pixel in 16-bit lanes (A low); the result is A's channels in the low four lanes, B's above.
inline __m128i Across(__m128i pairs, __m128i wu, __m128i wu1) {
    const __m128i zero = _mm_setzero_si128();
    __m128i t = _mm_shuffle_epi32(pairs, _MM_SHUFFLE(3, 1, 2, 0));  // left A, left B, right A, right B
    __m128i left = _mm_unpacklo_epi8(t, zero), right = _mm_unpackhi_epi8(t, zero);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, wu1), _mm_mullo_epi16(right, wu)), 8);
}

// Over() for the two pixels in the low half of `src` onto dst[0] and dst[1], with the same sums in 16-bit lanes:
// a clear source leaves the destination as it was and an opaque one replaces it, as Put() does.
inline void OverPair(__m128i src, uint32_t* dst) {
    const __m128i zero = _mm_setzero_si128();
    __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst)), zero);
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(_mm_unpacklo_epi8(src, zero), _MM_SHUFFLE(3, 3, 3, 3)),
                                        _MM_SHUFFLE(3, 3, 3, 3));
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)), _mm_set1_epi16(128));
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_add_epi32(src, _mm_packus_epi16(t, t)));
}
#endif

// The pixels [0, n) of a row set to one value, sixteen bytes a store.
inline void FillRun(uint32_t* row, int n, uint32_t p) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(p));
    for (; x + 8 <= n; x += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), v);
    }
    for (; x + 4 <= n; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), v);
#endif
    for (; x < n; ++x) row[x] = p;
}

// One colour put over the pixels [0, n) of a row, as Put() would put it on each.
inline void PutRun(uint32_t* row, int n, uint32_t p) {
    if ((p >> 24) == 255) {
        FillRun(row, n, p);
        return;
    }
    if (p == 0) return;
    int x = 0;
#if defined(__SSE2__)
    const __m128i src = _mm_set1_epi32(static_cast<int>(p));
    for (; x + 1 < n; x += 2) OverPair(src, row + x);
#endif
    for (; x < n; ++x) row[x] = Over(p, row[x]);
}

// Interval of pixel columns t (as reals) where base + slope * t lies in [lo, hi).
inline void Narrow(float base, float slope, float lo, float hi, float& s, float& e) {
    if (std::fabs(slope) < 1e-9f) {
        if (base < lo || base >= hi) e = s - 1;
        return;
    }
    float t0 = (lo - base) / slope, t1 = (hi - base) / slope;
    if (t0 > t1) std::swap(t0, t1);
    s = std::max(s, t0);
    e = std::min(e, t1);
}

bool InsideRadial(const Command& c, float nx, float ny) {
    float a = std::atan2(ny - c.pivotY, nx - c.pivotX) * (180.0f / kPi);
    float f = std::fmod((a - c.startAngle) * c.direction, 360.0f);
    if (f < 0) f += 360.0f;
    if (f > c.sweep + 0.01f) f = (f > 180.0f + c.sweep / 2) ? 0 : f;  // just outside the start edge
    return f <= c.amount * c.sweep;
}

// The pixel columns [xs, xe) of row `py` whose centres fall inside the command's rectangle, within its bounds;
// `baseX`, `baseY` the local point of column 0's centre. False when there are none.
inline void RowBase(const Command& c, int py, float& baseX, float& baseY) {
    float cy = static_cast<float>(py) + 0.5f;
    baseX = c.ia * 0.5f + c.ic * cy + c.itx;
    baseY = c.ib * 0.5f + c.id * cy + c.ity;
}

// Texel coordinates (16.16 fixed point, before clamping) of the command's first column on a row whose column 0
// has the local point (baseX, baseY).
inline int64_t FirstU(const Command& c, float baseX) {
    const float first = static_cast<float>(c.firstColumn);
    return static_cast<int64_t>((c.kx * (baseX + c.ia * first) + c.cx) * 65536.0f);
}
inline int64_t FirstV(const Command& c, float baseY) {
    const float first = static_cast<float>(c.firstColumn);
    return static_cast<int64_t>((c.ky * (baseY + c.ib * first) + c.cy) * 65536.0f);
}

inline bool RowSpan(const Command& c, int py, int& xs, int& xe, float& baseX, float& baseY) {
    const int bx0 = c.bounds.x, bx1 = c.bounds.x + c.bounds.width;
    RowBase(c, py, baseX, baseY);
    float s = static_cast<float>(bx0), e = static_cast<float>(bx1);
    Narrow(baseX, c.ia, c.x0, c.x1, s, e);
    Narrow(baseY, c.ib, c.y0, c.y1, s, e);
    if (e <= s) return false;
    xs = std::max(bx0, static_cast<int>(std::ceil(s)));
    xe = std::min(bx1, static_cast<int>(std::ceil(e)));
    return xe > xs;
}

// Finds the command's run of pixel columns whose texels are one colour along every row they read (see evenX0):
// an unrotated picture stretched wider than its texels, the texels it reads scanned once when it is recorded.
void FindEvenColumns(Command& c) {
    if (!c.level || c.radial != RadialFill::None || c.ib != 0 || c.ic != 0) return;
    const Texture::Level& lv = *c.level;
    const int w = lv.width, h = lv.height;
    const int32_t du = static_cast<int32_t>(c.kx * c.ia * 65536.0f);
    if (w < 3 || du == 0) return;
    const int32_t maxU = (w - 1) << 16, maxV = (h - 1) << 16;
    const int x0 = c.bounds.x, x1 = c.bounds.x + c.bounds.width;
    float baseX = 0, baseY = 0, lastBaseY = 0;
    RowBase(c, c.bounds.y, baseX, baseY);
    RowBase(c, c.bounds.y + c.bounds.height - 1, baseX, lastBaseY);
    const int64_t u0 = FirstU(c, baseX);
    const auto columnU = [&](int x) {
        return std::clamp(static_cast<int32_t>(u0 + static_cast<int64_t>(du) * (x - c.firstColumn)), 0, maxU);
    };
    const int32_t ua = columnU(x0), ub = columnU(x1 - 1);
    int a = std::min(ua, ub) >> 16, b = std::min(w - 1, (std::max(ua, ub) >> 16) + 1);
    if (b - a + 1 >= c.bounds.width) return;  // not stretched: few pixels would share a texel
    const int32_t va = std::clamp(static_cast<int32_t>(FirstV(c, baseY)), 0, maxV);
    const int32_t vb = std::clamp(static_cast<int32_t>(FirstV(c, lastBaseY)), 0, maxV);
    const int rowA = std::min(va, vb) >> 16, rowB = std::min(h - 1, (std::max(va, vb) >> 16) + 1);
    const int seed = (a + b) / 2;
    const uint32_t* above = nullptr;
    for (int y = rowA; y <= rowB && b - a >= 2; ++y) {
        const uint32_t* r = lv.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        // A row equal to the one above over [a, b] is one colour there too (most rows of a stretched centre).
        if (above && std::equal(r + a, r + b + 1, above + a)) continue;
        above = r;
        const uint32_t value = r[seed];
        int k = seed;
        while (k > a && r[k - 1] == value) --k;
        a = k;
        for (k = seed; k < b && r[k + 1] == value;) ++k;
        b = k;
    }
    if (b - a < 2) return;
    // The columns whose texel pair (the next one is the last one again at the right edge) lies within [a, b]: u
    // is monotonic along the row, so they are one run, found by halving.
    const auto texel = [&](int x) { return columnU(x) >> 16; };
    const auto next = [&](int x) { return std::min(w - 1, texel(x) + 1); };
    const auto firstWhere = [&](auto holds) {  // `holds` false, then true along [x0, x1)
        int lo = x0, hi = x1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (holds(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    int first = 0, end = 0;
    if (du > 0) {
        first = firstWhere([&](int x) { return texel(x) >= a; });
        end = firstWhere([&](int x) { return next(x) > b; });
    } else {
        first = firstWhere([&](int x) { return next(x) <= b; });
        end = firstWhere([&](int x) { return texel(x) < a; });
    }
    if (end - first < 8) return;
    c.evenX0 = first, c.evenX1 = end, c.evenTexel = a;
}

// Whether the command puts a fully opaque pixel on every pixel of `region`: whatever lies below it there is
// hidden.
bool CoversOpaquely(const Command& c, PixelRect region) {
    if (c.radial != RadialFill::None || !(c.bounds == region)) return false;
    // Opaque texels stay opaque through the blend and a tint of full alpha.
    const bool opaque = c.level ? c.textureOpaque && c.tint[3] == 256 : (c.solid >> 24) == 255;
    if (!opaque) return false;
    int xs = 0, xe = 0;
    float baseX = 0, baseY = 0;
    for (int py = region.y; py < region.y + region.height; ++py)
        if (!RowSpan(c, py, xs, xe, baseX, baseY) || xs != region.x || xe != region.x + region.width) return false;
    return true;
}

// Draws the command's rows [rowStart, rowEnd) into pixels whose top-left one is the target's (originX, originY).
void RasterRows(const Command& c, uint32_t* pixels, size_t stride, int originX, int originY, int rowStart, int rowEnd) {
    int y0 = std::max(rowStart, c.bounds.y), y1 = std::min(rowEnd, c.bounds.y + c.bounds.height);
    if (y1 <= y0) return;
    const float invW = 1.0f / (c.x1 - c.x0), invH = 1.0f / (c.y1 - c.y0);
    // An unrotated quad's rows all cover the same columns: they are worked out once, on its first row drawn.
    const bool unrotated = c.ib == 0 && c.ic == 0;
    bool columnsKnown = false;
    int knownXs = 0, knownXe = 0;
    for (int py = y0; py < y1; ++py) {
        int xs = 0, xe = 0;
        float baseX = 0, baseY = 0;
        if (columnsKnown) {
            RowBase(c, py, baseX, baseY);
            if (baseY < c.y0 || baseY >= c.y1) continue;
            xs = knownXs, xe = knownXe;
        } else {
            if (!RowSpan(c, py, xs, xe, baseX, baseY)) continue;
            if (unrotated) columnsKnown = true, knownXs = xs, knownXe = xe;
        }
        uint32_t* row =
            pixels + static_cast<std::ptrdiff_t>(py - originY) * static_cast<std::ptrdiff_t>(stride) - originX;
        if (!c.level) {
            if (c.radial == RadialFill::None) {
                if ((c.solid >> 24) == 255) {
                    FillRun(row + xs, xe - xs, c.solid);
                } else {
                    for (int x = xs; x < xe; ++x) row[x] = Over(c.solid, row[x]);
                }
            } else {
                for (int x = xs; x < xe; ++x) {
                    float lx = baseX + c.ia * static_cast<float>(x), ly = baseY + c.ib * static_cast<float>(x);
                    if (InsideRadial(c, (lx - c.x0) * invW, (ly - c.y0) * invH)) row[x] = Over(c.solid, row[x]);
                }
            }
            continue;
        }
        const Texture::Level& lv = *c.level;
        const int w = lv.width, h = lv.height;
        const uint32_t* tex = lv.pixels.data();
        // Texture coordinates step in fixed point from the command's own first column, wherever this row's span
        // starts: a part redrawn alone gets the very values the whole would.
        const int32_t du = static_cast<int32_t>(c.kx * c.ia * 65536.0f);
        const int32_t dv = static_cast<int32_t>(c.ky * c.ib * 65536.0f);
        const int64_t steps = xs - c.firstColumn;
        int32_t u = static_cast<int32_t>(FirstU(c, baseX) + du * steps);
        int32_t v = static_cast<int32_t>(FirstV(c, baseY) + dv * steps);
        const int32_t maxU = (w - 1) << 16, maxV = (h - 1) << 16;
        if (c.radial == RadialFill::None && du == 65536 && dv == 0 && ((std::clamp(v, 0, maxV) >> 8) & 255) == 0 &&
            u >= 0 && ((u >> 8) & 255) == 0 && (u >> 16) + (xe - xs) <= w) {
            // One texel per pixel with no fraction to blend (glyphs, pictures at 1:1): the bilinear weights are
            // all on one texel, so reading it gives the same value.
            const uint32_t* src =
                tex + static_cast<size_t>(std::clamp(v, 0, maxV) >> 16) * static_cast<size_t>(w) + (u >> 16) - xs;
            if (c.whiteTint && c.textureOpaque) {
                std::copy(src + xs, src + xe, row + xs);
                continue;
            }
            // A glyph's texels are mostly clear, and a clear texel tinted is clear: nothing to put.
            if (c.whiteTint) {
                for (int x = xs; x < xe; ++x) Put(row + x, src[x]);
            } else {
                for (int x = xs; x < xe; ++x)
                    if (const uint32_t texel = src[x]; texel != 0) Put(row + x, Tint(texel, c.tint));
            }
            continue;
        }
#if defined(__SSE2__)
        const __m128i tint =
            _mm_set_epi16(static_cast<short>(c.tint[3]), static_cast<short>(c.tint[2]), static_cast<short>(c.tint[1]),
                          static_cast<short>(c.tint[0]), static_cast<short>(c.tint[3]), static_cast<short>(c.tint[2]),
                          static_cast<short>(c.tint[1]), static_cast<short>(c.tint[0]));
        if (dv == 0 && c.radial == RadialFill::None) {
            // An unrotated row reads the same two texture rows with one vertical weight: two pixels per step,
            // with the same sums as Mix in 16-bit lanes (255 * 256 still fits).
            const int32_t cv = std::clamp(v, 0, maxV);
            const int iy = cv >> 16;
            const uint32_t fv = (static_cast<uint32_t>(cv) >> 8) & 255u;
            const uint32_t* r0 = tex + static_cast<size_t>(iy) * static_cast<size_t>(w);
            const uint32_t* r1 = iy + 1 < h ? r0 + w : r0;
            const __m128i wv = _mm_set1_epi16(static_cast<short>(fv)),
                          wv1 = _mm_set1_epi16(static_cast<short>(256 - fv));
            const __m128i k256 = _mm_set1_epi16(256);
            const bool opaque = c.textureOpaque && c.tint[3] == 256;  // every result has alpha 255
            const int32_t uStart = u;
            const auto span = [&](int from, int to) {
                int32_t su = uStart + du * (from - xs);
                for (int x = from; x < to; x += 2, su += 2 * du) {
                    const int32_t ua = std::clamp(su, 0, maxU), ub = x + 1 < to ? std::clamp(su + du, 0, maxU) : ua;
                    const int ia = ua >> 16, ib = ub >> 16;
                    const __m128i upper = _mm_unpacklo_epi64(TexelPair(r0, ia, w), TexelPair(r0, ib, w));
                    const __m128i under =
                        fv != 0 ? _mm_unpacklo_epi64(TexelPair(r1, ia, w), TexelPair(r1, ib, w)) : upper;
                    // Clear texels all round blend to clear, which puts nothing (a glyph's or a corner's margin).
                    if (!opaque &&
                        _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(upper, under), _mm_setzero_si128())) == 0xFFFF)
                        continue;
                    __m128i wu = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>((ua >> 8) & 255)),
                                                    _mm_set1_epi16(static_cast<short>((ub >> 8) & 255)));
                    __m128i wu1 = _mm_sub_epi16(k256, wu);
                    __m128i mixed = Across(upper, wu, wu1);
                    if (fv != 0) {
                        __m128i lower = Across(under, wu, wu1);
                        mixed =
                            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(mixed, wv1), _mm_mullo_epi16(lower, wv)), 8);
                    }
                    if (!c.whiteTint) mixed = _mm_srli_epi16(_mm_mullo_epi16(mixed, tint), 8);
                    __m128i packed = _mm_packus_epi16(mixed, mixed);
                    if (x + 1 < to) {
                        if (opaque)
                            _mm_storel_epi64(reinterpret_cast<__m128i*>(row + x), packed);
                        else
                            OverPair(packed, row + x);
                    } else {
                        Put(row + x, static_cast<uint32_t>(_mm_cvtsi128_si32(packed)));
                    }
                }
            };
            const int e0 = std::max(xs, c.evenX0), e1 = std::min(xe, c.evenX1);
            if (e1 - e0 < 4) {
                span(xs, xe);
                continue;
            }
            // Both texture rows are one colour across the run: its pixels are their vertical mix, tinted.
            uint32_t even = Mix(r0[c.evenTexel], r1[c.evenTexel], fv);
            if (!c.whiteTint) even = Tint(even, c.tint);
            span(xs, e0);
            PutRun(row + e0, e1 - e0, even);
            span(e1, xe);
            continue;
        }
        const __m128i zero = _mm_setzero_si128();
#endif
        for (int x = xs; x < xe; ++x, u += du, v += dv) {
            int32_t cu = u < 0 ? 0 : (u > maxU ? maxU : u);
            int32_t cv = v < 0 ? 0 : (v > maxV ? maxV : v);
            int ix = cu >> 16, iy = cv >> 16;
            uint32_t fu = (static_cast<uint32_t>(cu) >> 8) & 255u, fv = (static_cast<uint32_t>(cv) >> 8) & 255u;
            const uint32_t* r0 = tex + static_cast<size_t>(iy) * static_cast<size_t>(w);
            const uint32_t* r1 = iy + 1 < h ? r0 + w : r0;
#if defined(__SSE2__)
            // The same sums as Mix, four channels of both rows at once in 16-bit lanes (255 * 256 still fits).
            __m128i a, b;
            if (ix + 1 < w) {
                a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + ix));
                b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + ix));
            } else {
                a = _mm_cvtsi32_si128(static_cast<int>(r0[ix]));
                b = _mm_cvtsi32_si128(static_cast<int>(r1[ix]));
                a = _mm_unpacklo_epi32(a, a);
                b = _mm_unpacklo_epi32(b, b);
            }
            __m128i ab = _mm_unpacklo_epi32(a, b);  // top-left, bottom-left, top-right, bottom-right
            __m128i left = _mm_unpacklo_epi8(ab, zero), right = _mm_unpackhi_epi8(ab, zero);
            __m128i across =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, _mm_set1_epi16(static_cast<short>(256 - fu))),
                                             _mm_mullo_epi16(right, _mm_set1_epi16(static_cast<short>(fu)))),
                               8);
            __m128i lower = _mm_unpackhi_epi64(across, across);
            __m128i mixed =
                _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(across, _mm_set1_epi16(static_cast<short>(256 - fv))),
                                             _mm_mullo_epi16(lower, _mm_set1_epi16(static_cast<short>(fv)))),
                               8);
            if (!c.whiteTint) mixed = _mm_srli_epi16(_mm_mullo_epi16(mixed, tint), 8);
            uint32_t p = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
#else
            int ix1 = ix + 1 < w ? ix + 1 : ix;
            uint32_t p = Mix(Mix(r0[ix], r0[ix1], fu), Mix(r1[ix], r1[ix1], fu), fv);
            if (!c.whiteTint) p = Tint(p, c.tint);
#endif
            if (p == 0) continue;  // clear: nothing to put, whatever the fill says
            // The fill's angle last: a ring's hole and corners are clear and cost no arc tangent.
            if (c.radial != RadialFill::None) {
                float lx = baseX + c.ia * static_cast<float>(x), ly = baseY + c.ib * static_cast<float>(x);
                if (!InsideRadial(c, (lx - c.x0) * invW, (ly - c.y0) * invH)) continue;
            }
            Put(row + x, p);
        }
    }
}

void RasterRows(const Command& c, RenderSurface& target, int rowStart, int rowEnd) {
    RasterRows(c, target.pixels(), static_cast<size_t>(target.stridePixels()), 0, 0, rowStart, rowEnd);
}

// Puts the kept pixels of a command (its bounds as made, what it gives each pixel before blending) on the
// target within its bounds and rows [rowStart, rowEnd): the same as drawing it there.
void PutKept(const Command& c, const uint32_t* kept, RenderSurface& target, int rowStart, int rowEnd) {
    const int y0 = std::max(rowStart, c.bounds.y), y1 = std::min(rowEnd, c.bounds.y + c.bounds.height);
    const int x0 = c.bounds.x, n = c.bounds.width;
    const size_t stride = static_cast<size_t>(target.stridePixels()), keptStride = static_cast<size_t>(c.made.width);
    for (int py = y0; py < y1; ++py) {
        const uint32_t* src =
            kept + static_cast<size_t>(py - c.made.y) * keptStride + static_cast<size_t>(x0 - c.made.x);
        uint32_t* dst = target.pixels() + static_cast<size_t>(py) * stride + static_cast<size_t>(x0);
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; x + 4 <= n; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(p, zero)) == 0xFFFF) continue;
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(p, alpha), alpha)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), p);
                continue;
            }
            OverPair(p, dst + x);
            OverPair(_mm_srli_si128(p, 8), dst + x + 2);
        }
#endif
        for (; x < n; ++x) Put(dst + x, src[x]);
    }
}

}  // namespace

struct Painter::Impl {
    explicit Impl(int threads) {
        int n = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
        n = std::clamp(n, 1, 8);
        if (n > 1) pool = std::make_unique<BandPool>(n - 1);
    }
    void RasterRegion(PixelRect region);

    // Whether the last frame drew a quad with this key near where this frame's list has got to, and where (`at`). A
    // command depends only on its quad and the target's size, so an unchanged quad's command is taken as it was.
    bool Previous(const QuadKey& key, size_t& at) {
        constexpr size_t kLookAhead = 4;
        for (at = cursor; at < previousOrder.size() && at < cursor + kLookAhead; ++at)
            if (storeKeys[previousOrder[at]] == key) {
                cursor = at + 1;
                return true;
            }
        return false;
    }
    // Where the walk of Finish(), parted at this frame's quad `i` and the previous frame's `j`, can go on: the
    // first quad of this frame from `i` on that the previous frame also drew after `j` (its earliest such place).
    // The previous keys from `j` on go into a hash table the first time a frame needs it (the walk only goes on, so
    // a later call's `j` is never smaller): a list that parts near its end (a label at the top of the screen that
    // changed its length) indexes a few keys, not the whole frame's.
    template <class Now>
    bool FindResync(const Now& now, size_t i, size_t n, size_t j, size_t& atNow, size_t& atBefore) {
        const auto before = [&](size_t k) -> const QuadKey& { return storeKeys[previousOrder[k]]; };
        if (!indexed) {
            size_t size = 16;
            while (size < 2 * (previousOrder.size() - j)) size *= 2;
            index.assign(size, 0);
            for (size_t k = j; k < previousOrder.size(); ++k) {
                size_t slot = HashOf(before(k)) & (size - 1);
                while (index[slot] != 0) slot = (slot + 1) & (size - 1);
                index[slot] = static_cast<uint32_t>(k + 1);
            }
            indexed = true;
        }
        const size_t mask = index.size() - 1;
        for (size_t k = i; k < n; ++k) {
            const QuadKey& key = now(k);
            size_t best = SIZE_MAX;
            for (size_t slot = HashOf(key) & mask; index[slot] != 0; slot = (slot + 1) & mask) {
                const size_t at = index[slot] - 1;
                if (at >= j && at < best && before(at) == key) best = at;
            }
            if (best != SIZE_MAX) {
                atNow = k, atBefore = best;
                return true;
            }
        }
        return false;
    }
    // From the words of KeyOf() that set a quad apart from its neighbours: its translation (4, 5), its rectangle
    // (6-9), its alpha (17) and its picture (26); equal keys are told apart by comparing them whole.
    static size_t HashOf(const QuadKey& key) {
        const uint32_t h = key[4] * 0x9E3779B1u ^ key[5] * 0x85EBCA77u ^ key[6] * 0xC2B2AE3Du ^ key[7] * 0x27D4EB2Fu ^
                           key[8] * 0x165667B1u ^ key[9] * 0xD3A2646Cu ^ key[17] * 0xFD7046C5u ^ key[26] * 0xB55A4F09u;
        return h ^ (h >> 15);
    }
    std::vector<uint32_t> index;  // open hash table of the previous frame's keys: place + 1, 0 for none
    bool indexed = false;         // index holds this frame's previous keys

    // Takes the previous frame's commands [first, first + count) as this frame's next ones: their places in the
    // store, not copies.
    // Runs taken one after another from one after another in the previous list (a still frame's, nearly all of
    // it) are joined and copied at once.
    void TakePrevious(size_t first, size_t count) {
        if (pendingCount > 0 && pendingFirst + pendingCount == first) {
            pendingCount += count;
            return;
        }
        TakePending();
        pendingFirst = first, pendingCount = count;
    }
    void TakePending() {
        const auto from = static_cast<std::ptrdiff_t>(pendingFirst);
        const auto to = static_cast<std::ptrdiff_t>(pendingFirst + pendingCount);
        order.insert(order.end(), previousOrder.begin() + from, previousOrder.begin() + to);
        pendingCount = 0;
    }
    size_t pendingFirst = 0, pendingCount = 0;
    void Record(const Command& c, const QuadKey& key) {
        TakePending();
        order.push_back(static_cast<uint32_t>(store.size()));
        store.push_back(c);
        storeKeys.push_back(key);
        storeBounds.push_back(c.bounds);
    }
    // Lets go of the commands neither this frame nor the previous one drew from, once they outnumber those.
    void CompactStore();
    std::vector<Command> spareStore;
    std::vector<QuadKey> spareKeys;
    std::vector<PixelRect> spareBounds;
    std::vector<uint32_t> moved;

    RenderSurface* target = nullptr;
    std::optional<Color> background;
    // Every command made, with its key and bounds, in the order made: a frame's list is the places in it of the
    // commands it draws, so a command drawn frame after frame is made and stored once, and a frame that draws
    // what the last one did copies places, not commands. Bounds are kept apart too: a region's drawing reads the
    // bounds of every command of the frame and only the few it touches whole.
    std::vector<Command> store;
    std::vector<QuadKey> storeKeys;
    std::vector<PixelRect> storeBounds;
    size_t storeAtBegin = 0;                   // the store's size when this frame began
    std::vector<uint32_t> order;               // this frame's commands, as places in the store
    std::vector<std::vector<uint32_t>> bands;  // per band of rows, the commands that reach it, in order
    std::unique_ptr<BandPool> pool;
    std::vector<Command> clipped;  // the commands of one region, cut to it

    // Incremental frames: the previous frame's commands.
    bool incremental = false;
    std::vector<uint32_t> previousOrder;
    bool reusable = false;       // the target has the previous frame's size: its commands still hold
    size_t cursor = 0;           // where in the previous list this frame's next quad is looked for
    uint64_t lastFrame = 0;      // the last incremental frame begun
    uint64_t recording = 0;      // the incremental frame being recorded, 0 when none
    uint64_t previousFrame = 0;  // the frame previousOrder was recorded in
    const RenderSurface* previousTarget = nullptr;
    int previousWidth = 0, previousHeight = 0;
    Color previousBackground;
    std::vector<PixelRect> drawn;

    // The pixels of commands sampled between texels, kept while they are redrawn frame after frame (the
    // rectangles a drag changes redraw the same pictures under it), within two fifths of the target's bytes, with
    // the frame they last served in. A command finds its own in the slot the store's command names, while the slot
    // is still its serial's.
    struct Kept {
        uint64_t serial = 0;  // 0: a free slot
        uint64_t lastUsed = 0;
        std::vector<uint32_t> pixels;
    };
    std::vector<Kept> kept;
    std::vector<uint32_t> freeKept;
    size_t keptBytes = 0;
    size_t keptCount = 0;
    uint64_t rasterFrame = 0;
    uint64_t lastCommand = 0;
    const uint32_t* KeptPixels(const Command& c);
    void ForgetUnused();
};

Painter::Painter(int threads) : m_impl(std::make_unique<Impl>(threads)) {}
Painter::~Painter() = default;

size_t Painter::recordedCount() const { return m_impl->order.size() + m_impl->pendingCount; }

uint64_t Painter::frameId() const { return m_impl->recording; }

bool Painter::Repeat(uint64_t frame, size_t first, size_t count) {
    Impl& m = *m_impl;
    if (m.recording == 0 || !m.reusable || frame == 0 || frame != m.previousFrame || first > m.previousOrder.size() ||
        count > m.previousOrder.size() - first)
        return false;
    m.TakePrevious(first, count);
    m.cursor = first + count;
    return true;
}

void Painter::Begin(RenderSurface& target, std::optional<Color> background) {
    m_impl->target = &target;
    m_impl->background = background;
    m_impl->order.clear();
    m_impl->pendingCount = 0;
    m_impl->storeAtBegin = m_impl->store.size();
    m_impl->incremental = false;
    m_impl->recording = 0;
}

void Painter::BeginIncremental(RenderSurface& target, Color background) {
    Begin(target, background);
    Impl& m = *m_impl;
    m.incremental = true;
    m.reusable = m.previousWidth == target.width() && m.previousHeight == target.height();
    m.cursor = 0;
    m.recording = ++m.lastFrame;
}

const std::vector<PixelRect>& Painter::lastDrawn() const { return m_impl->drawn; }

void Painter::Draw(const Quad& q) {
    RenderSurface* target = m_impl->target;
    if (!target || !target->valid()) return;
    QuadKey key{};
    if (m_impl->incremental) {
        key = KeyOf(q);
        size_t at = 0;
        if (m_impl->reusable && m_impl->Previous(key, at)) {
            m_impl->TakePrevious(at, 1);
            return;
        }
    }
    if (q.local.width <= 0 || q.local.height <= 0 || q.color.a <= 0.002f) return;
    if (q.radial != RadialFill::None && q.fillAmount <= 0) return;
    const Affine2& m = q.toPixels;
    if (m.Determinant() == 0) return;

    Command c;
    Vec2 corners[4] = {m.Apply({q.local.x, q.local.y}), m.Apply({q.local.xMax(), q.local.y}),
                       m.Apply({q.local.x, q.local.yMax()}), m.Apply({q.local.xMax(), q.local.yMax()})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (auto& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (maxX < -1e6f || minX > 1e6f || maxY < -1e6f || minY > 1e6f) return;
    PixelRect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box.width = static_cast<int>(std::ceil(maxX)) - box.x + 1;
    box.height = static_cast<int>(std::ceil(maxY)) - box.y + 1;
    box = Intersect(Intersect(box, q.clip), {0, 0, target->width(), target->height()});
    if (box.empty()) return;
    c.bounds = box;
    c.firstColumn = box.x;
    c.made = box;
    c.serial = ++m_impl->lastCommand;

    Affine2 inv = m.Inverse();
    c.ia = inv.a, c.ib = inv.b, c.ic = inv.c, c.id = inv.d, c.itx = inv.tx, c.ity = inv.ty;
    c.x0 = q.local.x, c.y0 = q.local.y, c.x1 = q.local.xMax(), c.y1 = q.local.yMax();

    float a = Clamp01(q.color.a);
    auto level8 = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 256.0f + 0.5f); };
    if (q.texture) {
        const Texture& t = *q.texture;
        // Texel coordinates are linear in local coordinates; pick the level whose texels are about pixel sized.
        float kx = q.uv.width / q.local.width * static_cast<float>(t.width());
        float ky = -q.uv.height / q.local.height * static_cast<float>(t.height());
        float rho = std::max(std::hypot(kx * inv.a, ky * inv.b), std::hypot(kx * inv.c, ky * inv.d));
        int levelIndex = 0;
        while (rho >= 2.0f && levelIndex + 1 < t.levelCount()) {
            rho *= 0.5f;
            ++levelIndex;
        }
        const Texture::Level& lv = t.level(levelIndex);
        float sx = static_cast<float>(lv.width) / static_cast<float>(t.width());
        float sy = static_cast<float>(lv.height) / static_cast<float>(t.height());
        c.level = &lv;
        c.textureOpaque = t.opaque();
        c.kx = kx * sx;
        c.cx = (q.uv.x * static_cast<float>(t.width()) - q.local.x * kx) * sx - 0.5f;
        c.ky = ky * sy;
        c.cy = ((1.0f - q.uv.y) * static_cast<float>(t.height()) - q.local.y * ky) * sy - 0.5f;
        c.tint[0] = level8(q.color.r * a), c.tint[1] = level8(q.color.g * a);
        c.tint[2] = level8(q.color.b * a), c.tint[3] = level8(a);
        c.whiteTint = c.tint[0] == 256 && c.tint[1] == 256 && c.tint[2] == 256 && c.tint[3] == 256;
    } else {
        auto ch = [&](float v) { return static_cast<uint32_t>(Clamp01(v) * a * 255.0f + 0.5f); };
        c.solid = ch(q.color.r) | (ch(q.color.g) << 8) | (ch(q.color.b) << 16) |
                  (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24);
    }

    if (q.radial != RadialFill::None && q.fillAmount < 1) {
        c.radial = q.radial;
        c.amount = Clamp01(q.fillAmount);
        int o = ((q.fillOrigin % 4) + 4) % 4;
        // Pivot and the clockwise start direction (degrees, counter-clockwise from +x) per origin.
        static const float k90[4][3] = {{0, 0, 90}, {0, 1, 0}, {1, 1, -90}, {1, 0, 180}};
        static const float k180[4][3] = {{0.5f, 0, 180}, {0, 0.5f, 90}, {0.5f, 1, 0}, {1, 0.5f, -90}};
        static const float k360[4][3] = {{0.5f, 0.5f, -90}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 90}, {0.5f, 0.5f, 180}};
        const float* row = q.radial == RadialFill::Radial90    ? k90[o]
                           : q.radial == RadialFill::Radial180 ? k180[o]
                                                               : k360[o];
        c.sweep = q.radial == RadialFill::Radial90 ? 90.0f : q.radial == RadialFill::Radial180 ? 180.0f : 360.0f;
        c.pivotX = row[0], c.pivotY = row[1];
        if (q.fillClockwise) {
            c.startAngle = row[2], c.direction = -1;
        } else {
            c.startAngle = c.sweep == 360.0f ? row[2] : row[2] - c.sweep, c.direction = 1;
        }
    }
    FindEvenColumns(c);
    if (c.level) {
        // What one texel a pixel reads (glyphs, pictures at 1:1) costs no more to draw again than to keep.
        const int32_t du = static_cast<int32_t>(c.kx * c.ia * 65536.0f),
                      dv = static_cast<int32_t>(c.ky * c.ib * 65536.0f);
        c.cacheable = !(du == 65536 && dv == 0);
    }
    m_impl->Record(c, key);
}

void Painter::DrawSliced(const Quad& quad, const float border[4], const float borderUv[4]) {
    const Rect& r = quad.local;
    float l = std::max(0.0f, border[0]), b = std::max(0.0f, border[1]);
    float rt = std::max(0.0f, border[2]), t = std::max(0.0f, border[3]);
    if (l + rt > r.width && l + rt > 0) {
        float k = r.width / (l + rt);
        l *= k, rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k, t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    const Rect& uv = quad.uv;
    const float us[4] = {uv.x, uv.x + borderUv[0], uv.xMax() - borderUv[2], uv.xMax()};
    const float vs[4] = {uv.y, uv.y + borderUv[1], uv.yMax() - borderUv[3], uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            Quad piece = quad;
            piece.local = {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            piece.uv = {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            piece.radial = RadialFill::None;
            Draw(piece);
        }
}

void Painter::CropStraightFill(Quad& q, bool horizontal, int origin, float amount) {
    amount = Clamp01(amount);
    if (horizontal) {
        float w = q.local.width * amount, uw = q.uv.width * amount;
        if (origin == 1) {
            q.local.x += q.local.width - w;
            q.uv.x += q.uv.width - uw;
        }
        q.local.width = w, q.uv.width = uw;
    } else {
        float h = q.local.height * amount, vh = q.uv.height * amount;
        if (origin == 1) {
            q.local.y += q.local.height - h;
            q.uv.y += q.uv.height - vh;
        }
        q.local.height = h, q.uv.height = vh;
    }
}

void Painter::Finish() {
    Impl& m = *m_impl;
    RenderSurface* target = m.target;
    m.TakePending();
    m.drawn.clear();
    if (!target || !target->valid()) {
        // Nothing of this frame is drawn from, now or later: what it made goes.
        m.order.clear();
        m.store.resize(m.storeAtBegin);
        m.storeKeys.resize(m.storeAtBegin);
        m.storeBounds.resize(m.storeAtBegin);
        m.background.reset();
        m.recording = 0;
        return;
    }
    const PixelRect whole{0, 0, target->width(), target->height()};
    if (!m.incremental) {
        m.drawn.push_back(whole);
    } else {
        const Color background = m.background.value_or(Color::Clear());
        const bool fresh = m.previousTarget != target || m.previousWidth != whole.width ||
                           m.previousHeight != whole.height || !(m.previousBackground == background);
        if (fresh) {
            m.drawn.push_back(whole);
        } else {
            // The two lists are walked side by side. Where they part, a quad that appeared or went (a blinking
            // cursor, a label switched on) is found by looking a few places ahead in each list; otherwise the
            // pair changed. Whatever was not matched is drawn again where it is and where it was. A command taken
            // from the previous frame is the same place in the store in both lists, so it matches without its key
            // being read.
            m.indexed = false;
            const auto& now = m.order;
            const auto& before = m.previousOrder;
            const auto& keys = m.storeKeys;
            const auto nowKey = [&](size_t i) -> const QuadKey& { return keys[now[i]]; };
            const auto same = [&](size_t i, size_t j) {
                return now[i] == before[j] || keys[now[i]] == keys[before[j]];
            };
            const auto nowBounds = [&](size_t i) { return m.storeBounds[now[i]]; };
            const auto beforeBounds = [&](size_t j) { return m.storeBounds[before[j]]; };
            const size_t n = now.size(), p = before.size();
            constexpr size_t kLookAhead = 8;
            size_t i = 0, j = 0;
            while (i < n && j < p) {
                if (now[i] == before[j]) {
                    // The same stored commands, most often for long runs: compared eight places at a time.
                    ++i, ++j;
                    while (i + 8 <= n && j + 8 <= p && std::memcmp(&now[i], &before[j], 8 * sizeof(uint32_t)) == 0)
                        i += 8, j += 8;
                    continue;
                }
                if (same(i, j)) {
                    ++i, ++j;
                    continue;
                }
                size_t skipNow = 0, skipBefore = 0;
                for (size_t k = 1; k <= kLookAhead && !skipNow && !skipBefore; ++k) {
                    if (i + k < n && same(i + k, j))
                        skipNow = k;
                    else if (j + k < p && same(i, j + k))
                        skipBefore = k;
                }
                if (skipNow) {
                    for (size_t k = 0; k < skipNow; ++k) AddDamage(m.drawn, nowBounds(i + k));
                    i += skipNow;
                } else if (skipBefore) {
                    for (size_t k = 0; k < skipBefore; ++k) AddDamage(m.drawn, beforeBounds(j + k));
                    j += skipBefore;
                } else if (i + 1 < n && j + 1 < p && same(i + 1, j + 1)) {
                    AddDamage(m.drawn, nowBounds(i++));  // changed where it is
                    AddDamage(m.drawn, beforeBounds(j++));
                } else if (size_t atNow = 0, atBefore = 0; m.FindResync(nowKey, i, n, j, atNow, atBefore)) {
                    // Many quads came or went at once (a scrolled list's rows): the lists meet again further on,
                    // and what follows there (what is drawn over the list) is not drawn again.
                    for (; i < atNow; ++i) AddDamage(m.drawn, nowBounds(i));
                    for (; j < atBefore; ++j) AddDamage(m.drawn, beforeBounds(j));
                } else {
                    break;  // nothing further on is in both lists: the rest is drawn again
                }
            }
            for (; i < n; ++i) AddDamage(m.drawn, nowBounds(i));
            for (; j < p; ++j) AddDamage(m.drawn, beforeBounds(j));
            for (auto& r : m.drawn) r = Intersect(r, whole);
            std::erase_if(m.drawn, [](const PixelRect& r) { return r.empty(); });
            MergeDamage(m.drawn);
        }
        m.previousTarget = target;
        m.previousFrame = m.recording;
        m.previousWidth = whole.width, m.previousHeight = whole.height;
        m.previousBackground = background;
    }
    ++m.rasterFrame;
    for (const PixelRect& region : m.drawn) m.RasterRegion(region);
    if (m.keptCount > 0 && m.rasterFrame % 4 == 0) m.ForgetUnused();
    if (m.incremental) {
        m.previousOrder.swap(m.order);
        m.CompactStore();
    } else {
        // A frame drawn whole is never drawn from again: the previous incremental frame's commands stay.
        m.store.resize(m.storeAtBegin);
        m.storeKeys.resize(m.storeAtBegin);
        m.storeBounds.resize(m.storeAtBegin);
    }
    m.order.clear();
    m.background.reset();
    m.recording = 0;
}

void Painter::Impl::CompactStore() {
    constexpr size_t kSlack = 1024;
    if (store.size() <= 2 * previousOrder.size() + kSlack) return;
    // Into the spare lists, whose storage is the one the store had before the last compaction: a drag that goes
    // on for minutes asks for no new memory.
    moved.assign(store.size(), UINT32_MAX);
    spareStore.clear();
    spareKeys.clear();
    spareBounds.clear();
    for (uint32_t& place : previousOrder) {
        if (moved[place] == UINT32_MAX) {
            moved[place] = static_cast<uint32_t>(spareStore.size());
            spareStore.push_back(store[place]);
            spareKeys.push_back(storeKeys[place]);
            spareBounds.push_back(storeBounds[place]);
        }
        place = moved[place];
    }
    store.swap(spareStore);
    storeKeys.swap(spareKeys);
    storeBounds.swap(spareBounds);
}

void Painter::Impl::RasterRegion(PixelRect region) {
    const bool whole = region == PixelRect{0, 0, target->width(), target->height()};
    // The frame's commands that reach the region, cut to it (a whole screen's, as they are).
    clipped.clear();
    for (const uint32_t place : order) {
        const PixelRect& b = storeBounds[place];
        if (b.x >= region.x + region.width || region.x >= b.x + b.width || b.y >= region.y + region.height ||
            region.y >= b.y + b.height)
            continue;  // most commands lie outside a small region
        clipped.push_back(store[place]);
        Command& c = clipped.back();
        if (!whole) c.bounds = Intersect(b, region);
        c.source = place;
    }
    const std::vector<Command>* list = &clipped;
    // What lies under the last command that paints the whole region opaque is never seen: drawing starts there.
    size_t start = 0;
    bool covered = false;
    for (size_t i = list->size(); i-- > 0 && !covered;)
        if (CoversOpaquely((*list)[i], region)) start = i, covered = true;
    const bool clear = background && !covered;
    const auto from = list->begin() + static_cast<std::ptrdiff_t>(start);
    const int top = region.y, bottom = region.y + region.height;
    const int left = region.x, right = region.x + region.width;
    long long work = clear ? static_cast<long long>(region.width) * region.height / 4 : 0;
    for (auto c = from; c != list->end(); ++c) work += static_cast<long long>(c->bounds.width) * c->bounds.height;
    // Waking the drawing threads and waiting for them costs more CPU than up to a million pixels take to draw
    // (about a millisecond): what a frame of a drag or of a scrolled list changes is drawn on this thread alone; a
    // screen drawn whole is shared out.
    constexpr long long kWorkWorthThreads = 1000000;
    if (!pool || work < kWorkWorthThreads) {
        if (clear) target->ClearRows(*background, top, bottom, left, right);
        for (auto c = from; c != list->end(); ++c) {
            if (const uint32_t* pixels = whole || !c->cacheable ? nullptr : KeptPixels(*c))
                PutKept(*c, pixels, *target, top, bottom);
            else
                RasterRows(*c, *target, top, bottom);
        }
        return;
    }
    // Bands of 16 rows handed out in turn keep the threads evenly loaded whatever the picture; each band
    // visits only the commands binned to it, and clears its rows while they are about to be drawn.
    constexpr int kBand = 16;
    const int bandCount = (region.height + kBand - 1) / kBand;
    bands.resize(static_cast<size_t>(bandCount));
    for (auto& b : bands) b.clear();
    for (size_t i = start; i < list->size(); ++i) {
        const PixelRect& r = (*list)[i].bounds;
        int first = std::max(0, (r.y - top) / kBand);
        int last = std::min(bandCount - 1, (r.y + r.height - 1 - top) / kBand);
        for (int b = first; b <= last; ++b) bands[static_cast<size_t>(b)].push_back(static_cast<uint32_t>(i));
    }
    std::atomic<int> next{0};
    std::function<void(int)> job = [&](int) {
        for (int band = next.fetch_add(1); band < bandCount; band = next.fetch_add(1)) {
            int r0 = top + band * kBand, r1 = std::min(bottom, r0 + kBand);
            if (clear) target->ClearRows(*background, r0, r1, left, right);
            for (uint32_t i : bands[static_cast<size_t>(band)]) RasterRows((*list)[i], *target, r0, r1);
        }
    };
    pool->Run(job, bandCount - 1);
}

const uint32_t* Painter::Impl::KeptPixels(const Command& c) {
    constexpr size_t kMostPixels = 64 * 1024;  // a command kept
    // All of them: two fifths of the target's own bytes (3.3 MB for 1080 x 1920, 0.8 MB in a 530 x 942 window).
    const size_t mostBytes = static_cast<size_t>(target->width()) * static_cast<size_t>(target->height()) * 8 / 5;
    const size_t count = static_cast<size_t>(c.made.width) * static_cast<size_t>(c.made.height);
    if (count > kMostPixels) return nullptr;
    uint32_t slot = c.keptSlot;
    if (slot >= kept.size() || kept[slot].serial != c.serial) {
        Command& whole = store[c.source];
        if (!whole.drawnBefore) {  // kept only when drawn again
            whole.drawnBefore = true;
            return nullptr;
        }
        if (keptBytes + count * 4 > mostBytes) return nullptr;
        if (freeKept.empty()) {
            slot = static_cast<uint32_t>(kept.size());
            kept.emplace_back();
        } else {
            slot = freeKept.back();
            freeKept.pop_back();
        }
        kept[slot].serial = c.serial;
        whole.keptSlot = slot;
        ++keptCount;
    }
    Kept& k = kept[slot];
    k.lastUsed = rasterFrame;
    if (k.pixels.empty()) {
        k.pixels.assign(count, 0);
        keptBytes += count * 4;
        Command whole = c;
        whole.bounds = c.made;
        RasterRows(whole, k.pixels.data(), static_cast<size_t>(c.made.width), c.made.x, c.made.y, c.made.y,
                   c.made.y + c.made.height);
    }
    return k.pixels.data();
}

void Painter::Impl::ForgetUnused() {
    constexpr uint64_t kFrames = 8;  // a command not redrawn for that many drawn frames is let go
    for (size_t slot = 0; slot < kept.size(); ++slot) {
        Kept& k = kept[slot];
        if (k.serial == 0 || k.lastUsed + kFrames >= rasterFrame) continue;
        keptBytes -= k.pixels.size() * 4;
        std::vector<uint32_t>().swap(k.pixels);
        k.serial = 0;
        freeKept.push_back(static_cast<uint32_t>(slot));
        --keptCount;
    }
}

}  // namespace engine
