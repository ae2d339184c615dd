#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/platform/TempFolder.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Local space y up, 1 unit = 1 pixel, origin at the target's lower-left corner.
Affine2 FlipY(int height) { return {1, 0, 0, -1, 0, static_cast<float>(height)}; }

uint32_t Rgba(int r, int g, int b, int a = 255) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
           (static_cast<uint32_t>(a) << 24);
}

int Channel(uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 255u); }

void ExpectNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(Channel(actual, c), Channel(expected, c), tolerance) << "channel " << c;
}

}  // namespace

TEST(Painter, SolidTintAndAlphaBlendOverBackground) {
    RenderSurface s(64, 64);
    s.Clear({0, 0, 1, 1});
    Painter p(1);
    p.Begin(s);
    Quad q;
    q.toPixels = FlipY(64);
    q.local = {16, 16, 32, 32};
    q.color = {1, 0, 0, 0.5f};
    p.Draw(q);
    p.Finish();
    ExpectNear(s.PixelAt(32, 32), Rgba(128, 0, 127));
    ExpectNear(s.PixelAt(4, 4), Rgba(0, 0, 255));
}

TEST(Painter, TextureIsTintedAndItsRowsAreTopFirst) {
    // Upper half white, lower half transparent.
    std::vector<uint8_t> rgba(4 * 4 * 4, 0);
    for (int i = 0; i < 8; ++i)
        rgba[static_cast<size_t>(i) * 4 + 0] = rgba[static_cast<size_t>(i) * 4 + 1] =
            rgba[static_cast<size_t>(i) * 4 + 2] = rgba[static_cast<size_t>(i) * 4 + 3] = 255;
    auto tex = Texture::FromRgba(4, 4, rgba.data());
    RenderSurface s(40, 40);
    s.Clear({0, 0, 0, 1});
    Painter p(1);
    p.Begin(s);
    Quad q;
    q.toPixels = FlipY(40);
    q.local = {0, 0, 40, 40};
    q.texture = tex.get();
    q.color = {0, 1, 0, 1};
    p.Draw(q);
    p.Finish();
    ExpectNear(s.PixelAt(20, 5), Rgba(0, 255, 0));
    ExpectNear(s.PixelAt(20, 35), Rgba(0, 0, 0));
}

TEST(Painter, RotatedQuadCoversItsRotatedCorners) {
    RenderSurface s(100, 100);
    s.Clear({0, 0, 0, 1});
    Painter p(1);
    p.Begin(s);
    Quad q;
    // A 60 x 20 bar centred on (50, 50), turned 90 degrees: it stands upright.
    Affine2 rot{0, 1, -1, 0, 0, 0};
    Affine2 move{1, 0, 0, 1, 50, 50};
    q.toPixels = FlipY(100) * move * rot;
    q.local = {-30, -10, 60, 20};
    p.Draw(q);
    p.Finish();
    ExpectNear(s.PixelAt(50, 25), Rgba(255, 255, 255));
    ExpectNear(s.PixelAt(50, 75), Rgba(255, 255, 255));
    ExpectNear(s.PixelAt(25, 50), Rgba(0, 0, 0));
    ExpectNear(s.PixelAt(75, 50), Rgba(0, 0, 0));
}

TEST(Painter, ClipRectangleKeepsPixelsOutsideUntouched) {
    RenderSurface s(50, 50);
    s.Clear({0, 0, 0, 1});
    Painter p(1);
    p.Begin(s);
    Quad q;
    q.toPixels = FlipY(50);
    q.local = {0, 0, 50, 50};
    q.clip = {10, 10, 20, 20};
    p.Draw(q);
    p.Finish();
    ExpectNear(s.PixelAt(15, 15), Rgba(255, 255, 255));
    ExpectNear(s.PixelAt(35, 15), Rgba(0, 0, 0));
    ExpectNear(s.PixelAt(15, 5), Rgba(0, 0, 0));
}

struct RadialCase {
    RadialFill fill;
    int origin;
    bool clockwise;
    float amount;
    int filledX, filledY, emptyX, emptyY;  // pixels from the top-left of a 100 x 100 quad
};

TEST(Painter, RadialFillsCoverTheirSweep) {
    const RadialCase cases[] = {
        // Quarter of a full turn from the bottom, clockwise: the lower-left quarter.
        {RadialFill::Radial360, 0, true, 0.25f, 25, 75, 75, 25},
        {RadialFill::Radial360, 0, true, 0.25f, 25, 75, 75, 75},
        // Counter-clockwise from the bottom: the lower-right quarter.
        {RadialFill::Radial360, 0, false, 0.25f, 75, 75, 25, 75},
        // Half of a half turn from the bottom edge, clockwise: the left half.
        {RadialFill::Radial180, 0, true, 0.5f, 20, 50, 80, 50},
        // Half of a quarter turn from the bottom-left corner, clockwise: above the diagonal.
        {RadialFill::Radial90, 0, true, 0.5f, 20, 40, 70, 80},
    };
    for (const auto& c : cases) {
        RenderSurface s(100, 100);
        s.Clear({0, 0, 0, 1});
        Painter p(1);
        p.Begin(s);
        Quad q;
        q.toPixels = FlipY(100);
        q.local = {0, 0, 100, 100};
        q.radial = c.fill;
        q.fillOrigin = c.origin;
        q.fillClockwise = c.clockwise;
        q.fillAmount = c.amount;
        p.Draw(q);
        p.Finish();
        SCOPED_TRACE(testing::Message() << "fill " << static_cast<int>(c.fill) << " cw " << c.clockwise);
        ExpectNear(s.PixelAt(c.filledX, c.filledY), Rgba(255, 255, 255));
        ExpectNear(s.PixelAt(c.emptyX, c.emptyY), Rgba(0, 0, 0));
    }
}

TEST(Painter, SlicedCornersKeepTheirSizeWhileTheCentreStretches) {
    // 30 x 30 picture of 10 x 10 cells: red corners, green edges, blue centre.
    std::vector<uint8_t> rgba(30 * 30 * 4);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            int edges = (x / 10 == 1 ? 0 : 1) + (y / 10 == 1 ? 0 : 1);
            uint32_t c = edges == 2 ? Rgba(255, 0, 0) : edges == 1 ? Rgba(0, 255, 0) : Rgba(0, 0, 255);
            for (int k = 0; k < 4; ++k)
                rgba[static_cast<size_t>((y * 30 + x) * 4 + k)] = static_cast<uint8_t>(Channel(c, k));
        }
    auto tex = Texture::FromRgba(30, 30, rgba.data());
    RenderSurface s(100, 60);
    Painter p(1);
    p.Begin(s);
    Quad q;
    q.toPixels = FlipY(60);
    q.local = {0, 0, 100, 60};
    q.texture = tex.get();
    const float border[4] = {10, 10, 10, 10};
    const float third = 1.0f / 3;
    const float borderUv[4] = {third, third, third, third};
    p.DrawSliced(q, border, borderUv);
    p.Finish();
    ExpectNear(s.PixelAt(4, 4), Rgba(255, 0, 0), 3);
    ExpectNear(s.PixelAt(95, 55), Rgba(255, 0, 0), 3);
    ExpectNear(s.PixelAt(50, 5), Rgba(0, 255, 0), 3);
    ExpectNear(s.PixelAt(50, 30), Rgba(0, 0, 255), 3);
}

TEST(Painter, BandedDrawingMatchesSingleThreaded) {
    // Solid and textured quads, turned and not, over a background the bands clear as they go.
    std::vector<uint8_t> rgba(16 * 16 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 % 256);
    auto tex = Texture::FromRgba(16, 16, rgba.data());
    auto draw = [&](int threads) {
        auto s = std::make_unique<RenderSurface>(300, 500);
        Painter p(threads);
        p.Begin(*s, Color{0.2f, 0.2f, 0.2f, 1});
        for (int i = 0; i < 200; ++i) {
            Quad q;
            float angle = i % 2 ? static_cast<float>(i) * 0.1f : 0;
            Affine2 m{std::cos(angle),
                      std::sin(angle),
                      -std::sin(angle),
                      std::cos(angle),
                      static_cast<float>(i % 10) * 30,
                      static_cast<float>(i / 10) * 25};
            q.toPixels = FlipY(500) * m;
            q.local = {-20, -20, 40, 40};
            q.color = {static_cast<float>(i % 3) / 2, 0.5f, 1, 0.6f};
            if (i % 4 < 2) q.texture = tex.get();
            p.Draw(q);
        }
        p.Finish();
        return s->ToRgba();
    };
    auto single = draw(1);
    EXPECT_EQ(single, draw(4));
    EXPECT_EQ(single[0], 51);  // the background where nothing is drawn (top-left corner)
}

namespace {

// 7 x 5 texels of varied colour with clear, translucent and opaque alpha.
std::shared_ptr<Texture> PatternTexture() {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 35; ++i) {
        int alpha = i % 4 == 0 ? 0 : i % 4 == 1 ? 90 : 255;
        for (int v : {(i * 37) % 256, (i * 91) % 256, (i * 53 + 40) % 256, alpha})
            rgba.push_back(static_cast<uint8_t>(v));
    }
    return Texture::FromRgba(7, 5, rgba.data());
}

}  // namespace

// Whole-pixel 1:1 pictures read texels directly, unrotated rows sample two pixels at a time and rotated quads one
// by one: all three must give the same pixels where they sample the same texels.
TEST(Painter, SamplingPathsAgreeOnTheSameTexels) {
    auto tex = PatternTexture();
    RenderSurface s(40, 40);
    s.Clear({0.3f, 0.5f, 0.7f, 1});
    Painter p(1);
    p.Begin(s);
    Quad q;
    q.texture = tex.get();
    q.color = {0.9f, 0.6f, 1, 0.8f};
    q.toPixels = FlipY(40);
    q.local = {10, 10, 7, 5};  // pixels x 10..16, y 25..29
    p.Draw(q);
    q.local = {20, 10, 7, 5};  // mirrored: pixels x 20..26
    q.uv = {1, 0, -1, 1};
    p.Draw(q);
    q.toPixels = {0, 1, 1, 0, 0, 0};  // transposed: local x is the pixel row, local y the column
    q.local = {5, 20, 7, 5};          // pixels x 20..24, y 5..11
    q.uv = {0, 0, 1, 1};
    p.Draw(q);
    p.Finish();
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 7; ++i) {
            uint32_t plain = s.PixelAt(10 + i, 25 + j);
            EXPECT_EQ(s.PixelAt(26 - i, 25 + j), plain) << "mirrored texel " << i << ", " << j;
            EXPECT_EQ(s.PixelAt(24 - j, 5 + i), plain) << "transposed texel " << i << ", " << j;
        }
    EXPECT_EQ(s.PixelAt(10, 25), s.PixelAt(0, 0));  // texel 0 is clear
    EXPECT_NE(s.PixelAt(11, 25), s.PixelAt(0, 0));
}

// A radial fill samples pixel by pixel; where it covers, it must match the same picture drawn whole, blended
// between texels at a scale that is not 1:1.
TEST(Painter, RadialFillMatchesTheWholePictureWhereItCovers) {
    auto tex = PatternTexture();
    auto draw = [&](RadialFill radial) {
        auto s = std::make_unique<RenderSurface>(60, 50);
        s->Clear({0.3f, 0.5f, 0.7f, 1});
        Painter p(1);
        p.Begin(*s);
        Quad q;
        q.texture = tex.get();
        q.color = {0.9f, 0.6f, 1, 0.8f};
        q.toPixels = FlipY(50);
        q.local = {3.3f, 4.6f, 51.7f, 38.2f};
        q.radial = radial;
        q.fillAmount = 0.5f;
        p.Draw(q);
        p.Finish();
        return s;
    };
    auto whole = draw(RadialFill::None), half = draw(RadialFill::Radial90);
    const uint32_t background = whole->PixelAt(0, 0);
    int covered = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) {
            uint32_t h = half->PixelAt(x, y);
            if (h == background && whole->PixelAt(x, y) != background) continue;
            EXPECT_EQ(h, whole->PixelAt(x, y)) << x << ", " << y;
            covered += h != background;
        }
    EXPECT_GT(covered, 600);
}

// A picture stretched wide reads long runs of equal texels along its rows (a nine-slice's centre and edges) and
// draws them as fills; pixel by pixel (a radial fill samples so) it must give the same pixels, next to the texels
// that differ too: an inner column of another colour, the rows above and below, clear and translucent rows.
TEST(Painter, StretchedRowsOfOneColourMatchThePixelByPixelPicture) {
    // 9 x 6 texels; every row one colour but for its ends and, on row 3, a column in the middle.
    const uint32_t rowColours[6] = {Rgba(0, 0, 0, 0),  Rgba(200, 30, 60), Rgba(40, 80, 120, 130),
                                    Rgba(10, 200, 90), Rgba(0, 0, 0, 0),  Rgba(250, 250, 250)};
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) {
            uint32_t c = x == 0 || x == 8 ? Rgba(90, 20, 200, 200) : rowColours[y];
            if (y == 3 && x == 6) c = Rgba(255, 255, 0);
            for (int k = 0; k < 4; ++k) rgba.push_back(static_cast<uint8_t>(Channel(c, k)));
        }
    auto tex = Texture::FromRgba(9, 6, rgba.data());
    struct Case {
        const char* name;
        Color tint;
        Rect uv;
    };
    const Case cases[] = {{"white, whole picture", Color::White(), {0, 0, 1, 1}},
                          {"tinted translucent", {0.9f, 0.6f, 1, 0.8f}, {0, 0, 1, 1}},
                          {"centre of a nine-slice", Color::White(), {1.0f / 9, 1.0f / 6, 7.0f / 9, 4.0f / 6}},
                          {"mirrored", {1, 0.5f, 0.25f, 1}, {1, 0, -1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](RadialFill radial) {
            auto s = std::make_unique<RenderSurface>(240, 50);
            s->Clear({0.3f, 0.5f, 0.7f, 1});
            Painter p(1);
            p.Begin(*s);
            Quad q;
            q.texture = tex.get();
            q.color = c.tint;
            q.uv = c.uv;
            q.toPixels = FlipY(50);
            q.local = {3.3f, 4.6f, 231.7f, 38.2f};
            q.radial = radial;
            q.fillAmount = 0.999f;
            p.Draw(q);
            p.Finish();
            return s;
        };
        auto whole = draw(RadialFill::None), swept = draw(RadialFill::Radial360);
        const uint32_t background = whole->PixelAt(0, 0);
        int compared = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 240; ++x) {
                const uint32_t h = swept->PixelAt(x, y);
                if (h == background && whole->PixelAt(x, y) != background) continue;  // the sweep's gap
                ASSERT_EQ(h, whole->PixelAt(x, y)) << x << ", " << y;
                ++compared;
            }
        EXPECT_GT(compared, 8000);
    }
}

TEST(Painter, DrawingOnlyWhatChangedIntoASmallerTargetDrawsItWhole) {
    // The same quads, in pixels, first into a large target, then into a small one: nothing of the large frame's
    // work may reach the small one, whose picture is the one a whole drawing gives.
    auto draw = [](Painter& p) {
        Quad q;
        q.local = {4, 4, 56, 20};
        q.color = {1, 0, 0, 1};
        p.Draw(q);
        q.local = {20, 2, 10, 60};
        q.color = {0, 1, 0, 0.5f};
        p.Draw(q);
    };
    RenderSurface large(64, 64), small(32, 32), expected(32, 32);
    Painter p(1);
    for (RenderSurface* target : {&large, &small, &small}) {
        p.BeginIncremental(*target, {0, 0, 1, 1});
        draw(p);
        p.Finish();
    }
    Painter whole(1);
    whole.Begin(expected, Color{0, 0, 1, 1});
    draw(whole);
    whole.Finish();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(small.PixelAt(x, y), expected.PixelAt(x, y)) << x << "," << y;
}

TEST(ImageFile, PngWrittenAtomicallyReadsBackTheSamePixels) {
    auto dir = engine::TempFolder::Root() / ("render_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    RenderSurface s(8, 4);
    s.Clear({1, 0.5f, 0, 1});
    std::string path = (dir / "out.png").string();
    ASSERT_TRUE(s.SavePng(path));
    auto back = LoadImageFile(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 8);
    EXPECT_EQ(back->height, 4);
    EXPECT_EQ(back->rgba, s.ToRgba());
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left beside the picture";
    std::filesystem::remove_all(dir);
}

TEST(ImageFile, CorruptBytesDecodeToNothing) {
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(DecodeImage(junk, sizeof junk).has_value());
    EXPECT_FALSE(LoadImageFile("/nonexistent/picture.png").has_value());
}

namespace {

std::shared_ptr<Texture> OpaquePattern() {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 48; ++i)
        for (int v : {(i * 37) % 256, (i * 91) % 256, (i * 53 + 40) % 256, 255})
            rgba.push_back(static_cast<uint8_t>(v));
    return Texture::FromRgba(8, 6, rgba.data());
}

}  // namespace

// A frame drawn over the last one redraws only where something changed, starting at the last quad that paints all
// of such a part opaque. The part must come out as the whole picture would: texture steps counted from the quad's
// own edge, not the part's, and only a cover that is opaque over every pixel hiding what lies below.
TEST(Painter, APartRedrawnAloneMatchesTheWholePictureWhateverCoversIt) {
    auto backdrop = PatternTexture(), opaque = OpaquePattern();
    struct Cover {
        const char* what;
        Quad quad;
        Vec2 from, to;  // where the small box moves, over the cover's edge or its open part where it has one
    };
    auto cover = [](Rect local, Color color, const Texture* texture = nullptr) {
        Quad q;
        q.toPixels = FlipY(60);
        q.local = local;
        q.color = color;
        q.texture = texture;
        return q;
    };
    Quad turned = cover({20, 20, 30, 24}, {0, 0.5f, 0, 1});
    turned.toPixels = FlipY(60) * Affine2{0.9986f, 0.0523f, -0.0523f, 0.9986f, 0, 0};  // three degrees
    Quad radial = cover({20, 20, 30, 24}, {1, 1, 1, 1}, opaque.get());
    radial.radial = RadialFill::Radial360;
    radial.fillAmount = 0.9f;
    const Vec2 inside{27, 30}, further{36, 30};
    const Cover covers[] = {
        {"no cover", cover({0, 0, 0, 0}, {0, 0, 0, 0}), inside, further},
        {"an opaque solid", cover({20, 20, 30, 24}, {0, 0.5f, 0, 1}), inside, further},
        {"an opaque picture, tinted", cover({20, 20, 30, 24}, {0.5f, 1, 1, 1}, opaque.get()), inside, further},
        {"a solid nearly opaque", cover({20, 20, 30, 24}, {0, 0.5f, 0, 0.97f}), inside, further},
        {"an opaque solid turned a little", turned, {17, 30}, {17, 26}},  // down its slanted left edge
        {"an opaque picture at half alpha", cover({20, 20, 30, 24}, {1, 1, 1, 0.5f}, opaque.get()), inside, further},
        {"an opaque picture filled nine tenths round", radial, {36, 21}, {40, 21}},  // in the open tenth
    };
    for (const Cover& c : covers) {
        SCOPED_TRACE(c.what);
        // A backdrop stretched off the pixel grid, the cover, and a small box that moves inside the cover.
        auto frame = [&](Painter& p, Vec2 box) {
            Quad back = cover({1.3f, 0.7f, 57.9f, 58.1f}, {0.9f, 1, 0.8f, 1}, backdrop.get());
            p.Draw(back);
            p.Draw(c.quad);
            p.Draw(cover({box.x, box.y, 4, 4}, {1, 0, 0, 0.6f}));
        };
        RenderSurface drawn(60, 60), whole(60, 60);
        Painter p(1);
        p.BeginIncremental(drawn, {0, 0, 1, 1});
        frame(p, c.from);
        p.Finish();
        p.BeginIncremental(drawn, {0, 0, 1, 1});
        frame(p, c.to);
        p.Finish();
        ASSERT_FALSE(p.lastDrawn().empty());
        EXPECT_LT(p.lastDrawn()[0].width * p.lastDrawn()[0].height, 60 * 60 / 4);
        Painter fresh(1);
        fresh.Begin(whole, Color{0, 0, 1, 1});
        frame(fresh, c.to);
        fresh.Finish();
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) ASSERT_EQ(drawn.PixelAt(x, y), whole.PixelAt(x, y)) << x << "," << y;
    }
}

// Commands taken again from the previous frame stand for the quads they were made from, and only while that frame
// is the one being drawn over, at its size.
TEST(Painter, RepeatTakesThePreviousFramesCommandsOnlyWhileTheyHold) {
    auto quad = [](Rect local, Color color) {
        Quad q;
        q.toPixels = FlipY(40);
        q.local = local;
        q.color = color;
        return q;
    };
    const Quad a = quad({2, 2, 10, 10}, {1, 0, 0, 1}), b = quad({15, 2, 10, 10}, {0, 1, 0, 1}),
               moved = quad({15, 20, 10, 10}, {0, 1, 0, 1}), c = quad({28, 2, 10, 10}, {0, 0, 1, 0.5f});
    RenderSurface target(40, 40), other(30, 30), expected(40, 40);
    Painter p(1);
    p.Begin(target);
    EXPECT_EQ(p.frameId(), 0u);  // a whole frame is not recorded for taking again
    EXPECT_FALSE(p.Repeat(1, 0, 0));
    p.Finish();

    p.BeginIncremental(target, {0, 0, 0, 1});
    const uint64_t first = p.frameId();
    EXPECT_NE(first, 0u);
    for (const Quad& q : {a, b, c}) p.Draw(q);
    p.Finish();

    p.BeginIncremental(target, {0, 0, 0, 1});
    const uint64_t second = p.frameId();
    EXPECT_FALSE(p.Repeat(first, 2, 2));  // past the end
    EXPECT_FALSE(p.Repeat(first + 7, 0, 1));
    EXPECT_TRUE(p.Repeat(first, 0, 1));
    p.Draw(moved);
    EXPECT_TRUE(p.Repeat(first, 2, 1));
    EXPECT_EQ(p.recordedCount(), 3u);
    p.Finish();
    ASSERT_FALSE(p.lastDrawn().empty());
    Painter whole(1);
    whole.Begin(expected, Color{0, 0, 0, 1});
    for (const Quad& q : {a, moved, c}) whole.Draw(q);
    whole.Finish();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(target.PixelAt(x, y), expected.PixelAt(x, y)) << x << "," << y;

    p.BeginIncremental(target, {0, 0, 0, 1});
    EXPECT_FALSE(p.Repeat(first, 0, 1));  // no longer the frame drawn over
    EXPECT_TRUE(p.Repeat(second, 0, 3));
    p.Finish();
    EXPECT_TRUE(p.lastDrawn().empty());
    p.BeginIncremental(other, {0, 0, 0, 1});
    EXPECT_FALSE(p.Repeat(p.frameId() - 1, 0, 1));  // another size: the commands do not hold there
    p.Finish();
}

// A scrolled list loses a dozen rows at once and the rest move; what is drawn after the list (a menu bar) and did
// not change is not drawn again, and the picture is the one a whole drawing gives.
TEST(Painter, ManyQuadsGoneAtOnceRedrawOnlyTheListNotWhatFollowsIt) {
    auto quad = [](Rect local, Color color) {
        Quad q;
        q.toPixels = FlipY(200);
        q.local = local;
        q.color = color;
        return q;
    };
    auto rows = [&](int first, float shift) {
        std::vector<Quad> list;
        for (int i = first; i < 24; ++i)
            list.push_back(quad({0, 40 + static_cast<float>(i) * 6 - shift, 100, 5},
                                {static_cast<float>(i % 3) / 2, 0.5f, 1, i % 2 ? 1.0f : 0.6f}));
        return list;
    };
    const Quad menu = quad({0, 0, 100, 30}, {0.2f, 0.8f, 0.2f, 1});
    const PixelRect menuPixels{0, 170, 100, 30};
    struct Case {
        const char* name;
        int first;
        float shift;
    };
    for (const Case& c : {Case{"a dozen rows gone, the others still", 12, 0}, Case{"a dozen gone, all moved", 12, 3},
                          Case{"all moved, none gone", 0, 2}}) {
        SCOPED_TRACE(c.name);
        RenderSurface target(100, 200), expected(100, 200);
        Painter p(1);
        const Color background{0, 0, 0, 1};
        p.BeginIncremental(target, background);
        for (const Quad& q : rows(0, 0)) p.Draw(q);
        p.Draw(menu);
        p.Finish();

        p.BeginIncremental(target, background);
        for (const Quad& q : rows(c.first, c.shift)) p.Draw(q);
        p.Draw(menu);
        p.Finish();
        ASSERT_FALSE(p.lastDrawn().empty());
        for (const PixelRect& r : p.lastDrawn())
            EXPECT_TRUE(Intersect(r, menuPixels).empty()) << r.y << " " << r.height;

        p.Begin(expected, background);
        for (const Quad& q : rows(c.first, c.shift)) p.Draw(q);
        p.Draw(menu);
        p.Finish();
        EXPECT_EQ(target.ToRgba(), expected.ToRgba());
    }
}

// Pictures sampled between texels are kept, once redrawn, and put back from what was kept when a small quad moving
// over them makes them redrawn again: frame after frame the picture is the one a whole drawing gives.
TEST(Painter, PicturesRedrawnUnderAMovingQuadMatchTheWholePictureEveryFrame) {
    auto tex = PatternTexture();
    auto frame = [&](Painter& p, int step) {
        Quad q;
        q.texture = tex.get();
        q.toPixels = FlipY(60);
        q.color = {0.9f, 0.6f, 1, 0.8f};
        q.local = {3.3f, 4.6f, 51.7f, 38.2f};  // scaled up, translucent
        p.Draw(q);
        q.local = {30.2f, 20.1f, 4.9f, 3.6f};  // scaled down, on top
        q.color = Color::White();
        p.Draw(q);
        Quad moving;
        moving.toPixels = FlipY(60);
        moving.local = {static_cast<float>(step * 5), 18, 9, 9};
        moving.color = {1, 0, 0, 0.5f};
        p.Draw(moving);
    };
    RenderSurface target(80, 60), expected(80, 60);
    Painter p(1), whole(1);
    const Color background{0.3f, 0.5f, 0.7f, 1};
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        p.BeginIncremental(target, background);
        frame(p, step);
        p.Finish();
        whole.Begin(expected, background);
        frame(whole, step);
        whole.Finish();
        ASSERT_EQ(target.ToRgba(), expected.ToRgba());
    }
}

// A drag that goes on: a still block of pictures taken whole from the frame before, and a strip of quads over it
// that change every frame, so that the commands made pile up and the painter lets go of the old ones now and then;
// a whole picture drawn by the same painter into another target comes between. Every frame is the picture a whole
// drawing gives, and the block is still taken from the frame before.
TEST(Painter, ALongDragKeepsItsPictureWhileOldCommandsAreLetGoAndWholeFramesComeBetween) {
    auto tex = PatternTexture();
    auto tile = [&](int i) {
        Quad q;
        q.texture = tex.get();
        q.toPixels = FlipY(80);
        q.local = {static_cast<float>(i % 20) * 6 + 0.3f, static_cast<float>(i / 20) * 8 + 0.6f, 5.4f, 7.1f};
        return q;
    };
    auto strip = [&](int step, int i) {
        Quad q;
        q.toPixels = FlipY(80);
        q.local = {static_cast<float>(i) * 2 + static_cast<float>(step % 7), 30, 1.5f, 12};
        q.color = {static_cast<float>(step % 5) / 4, 0.3f, 1, 0.6f};
        return q;
    };
    const Color background{0.3f, 0.5f, 0.7f, 1};
    RenderSurface target(120, 80), expected(120, 80), shot(60, 40);
    Painter p(1), whole(1);
    uint64_t blockFrame = 0;
    size_t blockCount = 0;
    int taken = 0;
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        p.BeginIncremental(target, background);
        const uint64_t frame = p.frameId();
        if (blockFrame != 0 && p.Repeat(blockFrame, 0, blockCount)) {
            ++taken;
        } else {
            for (int i = 0; i < 160; ++i) p.Draw(tile(i));
        }
        blockFrame = frame, blockCount = p.recordedCount();
        for (int i = 0; i < 50; ++i) p.Draw(strip(step, i));
        p.Finish();
        whole.Begin(expected, background);
        for (int i = 0; i < 160; ++i) whole.Draw(tile(i));
        for (int i = 0; i < 50; ++i) whole.Draw(strip(step, i));
        whole.Finish();
        ASSERT_EQ(target.ToRgba(), expected.ToRgba());
        if (step % 9 == 4) {  // a share picture, say, drawn whole in between
            p.Begin(shot, background);
            for (int i = 0; i < 40; ++i) p.Draw(tile(i));
            p.Finish();
        }
    }
    EXPECT_EQ(taken, 39);
}
