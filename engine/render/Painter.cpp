#include "engine/render/Painter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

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

// Fixed worker threads that run one job over N bands and wait for all of them.
class BandPool {
public:
    explicit BandPool(int workers) {
        for (int i = 0; i < workers; ++i) m_threads.emplace_back([this, i] { Loop(i + 1); });
    }
    ~BandPool() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (auto& t : m_threads) t.join();
    }
    int size() const { return static_cast<int>(m_threads.size()) + 1; }

    void Run(const std::function<void(int)>& job) {
        {
            std::lock_guard lock(m_mutex);
            m_job = &job;
            m_pending = static_cast<int>(m_threads.size());
            ++m_generation;
        }
        m_wake.notify_all();
        job(0);
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_pending == 0; });
        m_job = nullptr;
    }

private:
    void Loop(int index) {
        long long seen = 0;
        while (true) {
            const std::function<void(int)>* job = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
                if (m_stop) return;
                seen = m_generation;
                job = m_job;
            }
            (*job)(index);
            {
                std::lock_guard lock(m_mutex);
                --m_pending;
            }
            m_done.notify_one();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(int)>* m_job = nullptr;
    long long m_generation = 0;
    int m_pending = 0;
    bool m_stop = false;
};

// A quad reduced to what the raster loop needs.
struct Command {
    PixelRect bounds;              // pixels touched, clipped
    float ia, ib, ic, id, itx, ity;  // pixel centre to local
    float x0, y0, x1, y1;          // local rectangle
    const Texture::Level* level = nullptr;
    bool textureOpaque = false;
    float kx = 0, cx = 0, ky = 0, cy = 0;  // local to texel coordinates of `level`
    uint32_t tint[4] = {256, 256, 256, 256};  // premultiplied tint, 0..256
    bool whiteTint = true;
    uint32_t solid = 0;            // premultiplied colour of a solid quad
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

void RasterRows(const Command& c, RenderSurface& target, int rowStart, int rowEnd) {
    int y0 = std::max(rowStart, c.bounds.y), y1 = std::min(rowEnd, c.bounds.y + c.bounds.height);
    if (y1 <= y0) return;
    const int bx0 = c.bounds.x, bx1 = c.bounds.x + c.bounds.width;
    uint32_t* pixels = target.pixels();
    const size_t stride = static_cast<size_t>(target.stridePixels());
    const float invW = 1.0f / (c.x1 - c.x0), invH = 1.0f / (c.y1 - c.y0);
    for (int py = y0; py < y1; ++py) {
        float cy = static_cast<float>(py) + 0.5f;
        float baseX = c.ia * 0.5f + c.ic * cy + c.itx;
        float baseY = c.ib * 0.5f + c.id * cy + c.ity;
        float s = static_cast<float>(bx0), e = static_cast<float>(bx1);
        Narrow(baseX, c.ia, c.x0, c.x1, s, e);
        Narrow(baseY, c.ib, c.y0, c.y1, s, e);
        if (e <= s) continue;
        int xs = std::max(bx0, static_cast<int>(std::ceil(s)));
        int xe = std::min(bx1, static_cast<int>(std::ceil(e)));
        if (xe <= xs) continue;
        uint32_t* row = pixels + static_cast<size_t>(py) * stride;
        const float fxs = static_cast<float>(xs);
        if (!c.level) {
            if (c.radial == RadialFill::None) {
                if ((c.solid >> 24) == 255) {
                    std::fill(row + xs, row + xe, c.solid);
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
        float tx0 = c.kx * (baseX + c.ia * fxs) + c.cx, ty0 = c.ky * (baseY + c.ib * fxs) + c.cy;
        int32_t u = static_cast<int32_t>(tx0 * 65536.0f), v = static_cast<int32_t>(ty0 * 65536.0f);
        const int32_t du = static_cast<int32_t>(c.kx * c.ia * 65536.0f);
        const int32_t dv = static_cast<int32_t>(c.ky * c.ib * 65536.0f);
        const int32_t maxU = (w - 1) << 16, maxV = (h - 1) << 16;
        const bool plain = c.whiteTint && c.radial == RadialFill::None;
        for (int x = xs; x < xe; ++x, u += du, v += dv) {
            if (c.radial != RadialFill::None) {
                float lx = baseX + c.ia * static_cast<float>(x), ly = baseY + c.ib * static_cast<float>(x);
                if (!InsideRadial(c, (lx - c.x0) * invW, (ly - c.y0) * invH)) continue;
            }
            int32_t cu = u < 0 ? 0 : (u > maxU ? maxU : u);
            int32_t cv = v < 0 ? 0 : (v > maxV ? maxV : v);
            int ix = cu >> 16, iy = cv >> 16;
            int ix1 = ix + 1 < w ? ix + 1 : ix, iy1 = iy + 1 < h ? iy + 1 : iy;
            uint32_t fu = (static_cast<uint32_t>(cu) >> 8) & 255u, fv = (static_cast<uint32_t>(cv) >> 8) & 255u;
            const uint32_t* r0 = tex + static_cast<size_t>(iy) * static_cast<size_t>(w);
            const uint32_t* r1 = tex + static_cast<size_t>(iy1) * static_cast<size_t>(w);
            uint32_t p = Mix(Mix(r0[ix], r0[ix1], fu), Mix(r1[ix], r1[ix1], fu), fv);
            if (!plain) p = Tint(p, c.tint);
            if ((p >> 24) == 255)
                row[x] = p;
            else if (p != 0)
                row[x] = Over(p, row[x]);
        }
    }
}

}  // namespace

struct Painter::Impl {
    explicit Impl(int threads) {
        int n = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
        n = std::clamp(n, 1, 8);
        if (n > 1) pool = std::make_unique<BandPool>(n - 1);
    }
    RenderSurface* target = nullptr;
    std::vector<Command> commands;
    std::unique_ptr<BandPool> pool;
};

Painter::Painter(int threads) : m_impl(std::make_unique<Impl>(threads)) {}
Painter::~Painter() = default;

size_t Painter::recordedCount() const { return m_impl->commands.size(); }

void Painter::Begin(RenderSurface& target) {
    m_impl->target = &target;
    m_impl->commands.clear();
}

void Painter::Draw(const Quad& q) {
    RenderSurface* target = m_impl->target;
    if (!target || !target->valid()) return;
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
        const float* row = q.radial == RadialFill::Radial90 ? k90[o] : q.radial == RadialFill::Radial180 ? k180[o] : k360[o];
        c.sweep = q.radial == RadialFill::Radial90 ? 90.0f : q.radial == RadialFill::Radial180 ? 180.0f : 360.0f;
        c.pivotX = row[0], c.pivotY = row[1];
        if (q.fillClockwise) {
            c.startAngle = row[2], c.direction = -1;
        } else {
            c.startAngle = c.sweep == 360.0f ? row[2] : row[2] - c.sweep, c.direction = 1;
        }
    }
    m_impl->commands.push_back(c);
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
    RenderSurface* target = m_impl->target;
    auto& commands = m_impl->commands;
    if (!target || !target->valid() || commands.empty()) {
        commands.clear();
        return;
    }
    const int height = target->height();
    long long work = 0;
    for (auto& c : commands) work += static_cast<long long>(c.bounds.width) * c.bounds.height;
    if (!m_impl->pool || work < 60000) {
        for (auto& c : commands) RasterRows(c, *target, 0, height);
    } else {
        // Bands of 16 rows handed out in turn keep the threads evenly loaded whatever the picture.
        constexpr int kBand = 16;
        const int bands = (height + kBand - 1) / kBand;
        std::atomic<int> next{0};
        std::function<void(int)> job = [&](int) {
            for (int band = next.fetch_add(1); band < bands; band = next.fetch_add(1)) {
                int r0 = band * kBand, r1 = std::min(height, r0 + kBand);
                for (auto& c : commands)
                    if (c.bounds.y < r1 && c.bounds.y + c.bounds.height > r0) RasterRows(c, *target, r0, r1);
            }
        };
        m_impl->pool->Run(job);
    }
    commands.clear();
}

}  // namespace engine
