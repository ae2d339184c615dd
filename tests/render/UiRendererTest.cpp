/*
 * Builds small UI scenes in an engine without a window, draws them with the software path and
 * checks the resulting pixels. A scene object change reaches the picture in two moves: an engine
 * step brings the scene up to date, then a renderer draws it into a surface that the test reads
 * back. The early tests draw the whole screen and sample points worked out from the rectangles.
 * The later ones keep one renderer and one surface across many changes, redraw only what changed,
 * and compare the surface with one drawn whole by a new renderer, so the order of their changes
 * matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/Drawing.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/ImageData.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// A 200 x 400 screen with one root canvas of the same size in units (constant pixel size).
class UiRendererTest : public testing::Test {
protected:
    void SetUp() override {
        // The screen size has to agree with `surface` below, 200 x 400, because the tests place
        // things in units and read them back as pixels.
        engine.SetScreenSize(200, 400);
        ui::Install(engine);
        engine.RegisterScene("Fixture", [](Scene&) {});
        engine.LoadScene("Fixture");
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        auto scaler = canvas->AddComponent<ui::CanvasScaler>();
        scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ConstantPixelSize;
    }

    // A child rectangle of `size` centred at `center` (screen pixels from the lower-left corner).
    SceneObject* Rect(const char* name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
        // Without a parent the anchors sit at the canvas's lower-left corner, so `center` is a
        // screen point. With a parent they sit at the parent's middle and `center` becomes an
        // offset from it: {40, 0} under a rectangle centred at (100, 200) lands at (140, 200).
        auto o = SceneObject::Create(name, parent ? parent : canvas);
        auto rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        if (parent) rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return o;
    }
    // With no sprite set, the image shows as a plain rectangle of its colour, which makes the
    // expected pixels easy to work out.
    ui::Image* Solid(const char* name, Vec2 center, Vec2 size, Color color, SceneObject* parent = nullptr) {
        auto img = Rect(name, center, size, parent)->AddComponent<ui::Image>();
        img->color = color;
        return img;
    }
    RenderSurface& Draw() {
        // A step of zero seconds lets the scene take in what the test just set up without moving
        // any animation on. The clear colour is opaque black, so a point where nothing was drawn
        // reads as {0, 0, 0, 1}.
        engine.Step(0);
        renderer.RenderScreen(surface, {0, 0, 0, 1});
        return surface;
    }
    // Colour at a screen point given from the lower-left corner.
    Color At(int x, int y) { return surface.ColorAt(x, 399 - y); }

    // Static because it runs in the initialiser of `engine`, before the rest of the fixture
    // exists.
    static Services RealDrawing() {
        Services services;
        UseRealDrawing(services);
        return services;
    }
    Engine engine{RealDrawing()};  // texts measure with the font they are drawn with
    // Holds on to `engine`, so it must stay declared after it: members are built in this order and
    // destroyed in reverse.
    UiRenderer renderer{engine};
    RenderSurface surface{200, 400};
    SceneObject* canvas = nullptr;
};

// Alpha is not compared. The default tolerance of 0.02 is about five levels of 255, enough for
// rounding in blending.
void ExpectColor(Color actual, Color expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// Four bytes to a pixel, all 255, give opaque white, so a tinted image shows exactly its tint.
// Every call makes its own ImageData, so two sprites do not share pixels.
std::shared_ptr<ui::Sprite> WhiteSprite(int w, int h) {
    auto data = std::make_shared<ImageData>(ImageData{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255)});
    auto s = std::make_shared<ui::Sprite>();
    s->name = "white";
    s->width = w, s->height = h;
    s->pixels = data;
    return s;
}

}  // namespace

TEST_F(UiRendererTest, ImageTintShowsAtItsCentreAndSiblingsDrawInOrder) {
    // Back spans x 50 to 150 and Front x 110 to 150. Point (80, 200) therefore meets Back alone,
    // while (130, 200) meets both: half blue over red gives {0.5, 0, 0.5}.
    auto back = Solid("Back", {100, 200}, {100, 100}, {1, 0, 0, 1});
    back->sprite = WhiteSprite(8, 8);
    Solid("Front", {130, 200}, {40, 40}, {0, 0, 1, 0.5f});
    Draw();
    ExpectColor(At(80, 200), {1, 0, 0, 1});
    ExpectColor(At(130, 200), {0.5f, 0, 0.5f, 1});
    ExpectColor(At(10, 10), {0, 0, 0, 1});
}

TEST_F(UiRendererTest, InactiveObjectsAndMissingPicturesDrawNothing) {
    Solid("Off", {50, 50}, {40, 40}, {1, 1, 1, 1})->sceneObject()->SetActive(false);
    auto parent = Rect("Parent", {150, 50}, {40, 40});
    parent->SetActive(false);
    // This object is itself active; only its parent is off. Its offset of zero puts it at the
    // parent's centre, (150, 50), where the test looks for black.
    Solid("UnderOff", {0, 0}, {20, 20}, {1, 1, 1, 1}, parent);
    auto missing = Solid("Missing", {100, 300}, {40, 40}, {1, 1, 1, 1});
    // A sprite with a name but no pixels must leave the area empty, unlike an image with no
    // sprite, which fills its rectangle with colour.
    missing->sprite = std::make_shared<ui::Sprite>();
    missing->sprite->name = "NotThere";
    Draw();
    ExpectColor(At(50, 50), {0, 0, 0, 1});
    ExpectColor(At(150, 50), {0, 0, 0, 1});
    ExpectColor(At(100, 300), {0, 0, 0, 1});
}

TEST_F(UiRendererTest, MaskClipsItsChildren) {
    // The mask spans x 70 to 130, and the child, centred at 140 and 160 wide, spans 60 to 220. The
    // overlap ends at 130, so 120 shows green and 170 does not.
    auto mask = Solid("Mask", {100, 200}, {60, 60}, {0, 0, 0, 1});
    mask->sceneObject()->AddComponent<ui::Mask>()->showMaskGraphic = false;
    Solid("Child", {40, 0}, {160, 20}, {0, 1, 0, 1}, mask->sceneObject());
    Draw();
    ExpectColor(At(120, 200), {0, 1, 0, 1});  // inside the mask
    ExpectColor(At(170, 200), {0, 0, 0, 1});  // outside the mask, inside the child
}

TEST_F(UiRendererTest, RadialFillQuarterCoversOneQuadrant) {
    // The square spans x 50 to 150 and y 150 to 250. The four sampled points lie 25 pixels from
    // its centre both ways, one in each quadrant and well clear of the sector's edges.
    auto img = Solid("Sector", {100, 200}, {100, 100}, {1, 1, 1, 1});
    img->type = ui::Image::Type::Filled;
    img->fillMethod = ui::Image::FillMethod::Radial360;
    img->fillOrigin = 0;
    img->fillClockwise = true;
    img->fillAmount = 0.25f;
    Draw();
    ExpectColor(At(75, 175), {1, 1, 1, 1});  // lower-left quadrant: the first quarter clockwise from the bottom
    ExpectColor(At(125, 175), {0, 0, 0, 1});
    ExpectColor(At(75, 225), {0, 0, 0, 1});
    ExpectColor(At(125, 225), {0, 0, 0, 1});
}

TEST_F(UiRendererTest, RotatedImageFollowsItsTransform) {
    auto img = Solid("Bar", {100, 200}, {120, 20}, {1, 1, 0, 1});
    // Turned by 90 degrees, the bar covers x 90 to 110 and y 140 to 260. Both sampled points would
    // give the opposite answer without the turn.
    img->sceneObject()->SetLocalEulerAngles({0, 0, 90});
    Draw();
    ExpectColor(At(100, 250), {1, 1, 0, 1});
    ExpectColor(At(150, 200), {0, 0, 0, 1});
}

TEST_F(UiRendererTest, TextInksInsideItsRectangleOnlyAndMeasuresWithTheFont) {
    auto o = Rect("Label", {100, 200}, {160, 60});
    auto text = o->AddComponent<ui::Text>();
    // The tag colours one word green while the rest takes the component's red, so counting the two
    // colours shows that both runs were drawn.
    text->text = "Hello <color=#00FF00FF>World</color>";
    text->fontSize = 24;
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->color = {1, 0, 0, 1};
    Draw();
    int red = 0, green = 0, outside = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 200; ++x) {
            Color c = At(x, y);
            // The label's rectangle as half-open ranges: 100 ± 80 across and 200 ± 30 up. Ink is
            // counted per colour inside it, and even a faint trace above 0.1 outside counts
            // against the test.
            bool inRect = x >= 20 && x < 180 && y >= 170 && y < 230;
            if (c.r > 0.5f && c.g < 0.3f) red += inRect;
            if (c.g > 0.5f && c.r < 0.3f) green += inRect;
            if ((c.r > 0.1f || c.g > 0.1f) && !inRect) ++outside;
        }
    EXPECT_GT(red, 40);
    EXPECT_GT(green, 40);
    EXPECT_EQ(outside, 0);
    // The engine's text metrics give the real font's width: wider than a narrow text of the same length.
    text->text = "WWWW";
    // The width is read right after the text is set, with no engine step between. Both strings
    // have four characters, so an estimate by character count would make them equal and fail the
    // comparison.
    float wide = text->preferredWidth();
    text->text = "iiii";
    EXPECT_GT(wide, 2 * text->preferredWidth());
}

TEST_F(UiRendererTest, LayerRendersOffscreenToPngAndReadsBack) {
    // The layer's root is as large as the screen and goes into a surface half as wide and half as
    // high, so the 100-unit card becomes 50 pixels, centred at (50, 100).
    auto share = Rect("ShareRoot", {100, 200}, {200, 400});
    Solid("Card", {0, 0}, {100, 100}, {0, 0.5f, 1, 1}, share);
    Solid("NotShared", {20, 20}, {20, 20}, {1, 1, 1, 1});
    engine.Step(0);
    RenderSurface card(100, 200);
    renderer.RenderLayer(*share, card);
    // The process id in the name keeps test processes that run side by side from writing the same
    // file.
    auto path = engine::TempFolder::Root() / ("layer_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(card.SavePng(path.string()));
    auto back = LoadImageFile(path.string());
    // Removed before the checks on the loaded picture, since a failing ASSERT leaves the test at
    // once and would leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->width, 100);
    ASSERT_EQ(back->height, 200);
    // Rows count from the top here, and the size checks above keep the index in range. NotShared,
    // 20 units from the lower-left corner, would fall about 10 pixels from the bottom at half
    // scale, near row 190.
    auto px = [&](int x, int y) { return &back->rgba[static_cast<size_t>((y * 100 + x) * 4)]; };
    EXPECT_NEAR(px(50, 100)[1], 128, 2);  // the card, at half scale
    EXPECT_EQ(px(50, 100)[3], 255);
    EXPECT_EQ(px(10, 190)[3], 0);  // the object outside the layer is not drawn
}

namespace {

// Every pixel of two surfaces of one size, as packed values.
bool SamePixels(const RenderSurface& a, const RenderSurface& b) {
    // The loops run over the size of `a`, so `b` must be at least as large. The comparison is
    // exact: one differing level in one channel is a difference.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.PixelAt(x, y) != b.PixelAt(x, y)) return false;
    return true;
}

// An opaque picture of one grey level.
std::shared_ptr<ui::Sprite> GreySprite(int w, int h, uint8_t level) {
    auto s = WhiteSprite(w, h);
    // The cast holds because WhiteSprite has just stored an ImageData there, and the new sprite is
    // its only user so far, so writing into it changes no other picture.
    auto& rgba = std::static_pointer_cast<ImageData>(s->pixels)->rgba;
    // Every fourth byte is alpha and stays 255; the other three get the level, so 120 gives 120,
    // 120, 120, 255.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = i % 4 == 3 ? 255 : level;
    return s;
}

// What a screen's routine does over three frames: a label's text, then its colour, then a box switched off.
Routine RelabelRecolourAndHide(ui::Text* label, SceneObject* box) {
    // Waiting before the first write too keeps the changes on separate frames. The routine holds
    // plain pointers, so the label and the box must live until it has ended.
    co_await NextFrame{};
    label->text = "34";
    co_await NextFrame{};
    label->color = {1, 0.2f, 0.2f, 1};
    co_await NextFrame{};
    box->SetActive(false);
}

}  // namespace

TEST_F(UiRendererTest, DrawingOnlyWhatChangedGivesTheSamePictureAsDrawingEverything) {
    auto back = Solid("Back", {100, 200}, {180, 380}, {0.2f, 0.3f, 0.8f, 1});
    auto box = Solid("Box", {50, 50}, {40, 40}, {1, 0, 0, 1});
    auto glass = Solid("Glass", {120, 300}, {60, 60}, {0, 1, 0, 0.5f});
    auto label = Rect("Label", {100, 120}, {180, 40})->AddComponent<ui::Text>();
    label->text = "12";
    label->fontSize = 24;
    // A frame with a stretched inner panel and a label on it: what they show follows the frame.
    auto frame = Rect("Frame", {60, 250}, {80, 60});
    // Once stretched between the anchors set below, the size is a margin and not a size: -10 in an
    // 80 x 60 frame gives 70 x 50, and 90 x 70 when the frame later grows to 100 x 80.
    auto inner = Solid("Inner", {0, 0}, {-10, -10}, {0.9f, 0.6f, 0.1f, 1}, frame);
    inner->rectTransform()->anchorMin = {0, 0};
    inner->rectTransform()->anchorMax = {1, 1};
    auto caption = Rect("Caption", {0, 0}, {0, 0}, inner->sceneObject())->AddComponent<ui::Text>();
    caption->rectTransform()->anchorMin = {0, 0};
    caption->rectTransform()->anchorMax = {1, 1};
    caption->text = "Go";
    caption->fontSize = 20;
    caption->alignment = ui::TextAnchor::MiddleCenter;
    // A small panel with a canvas of its own under an opaque cover, and a masked tile.
    auto panel = Rect("Panel", {150, 330}, {30, 30});
    // The cover spans 40 units around the same centre and hides the whole 30-unit panel, so the
    // panel's colour shows only while its own canvas sorts above the screen's.
    auto panelCanvas = panel->AddComponent<ui::Canvas>();
    Solid("PanelFace", {0, 0}, {30, 30}, {1, 0, 1, 1}, panel);
    Solid("Cover", {150, 330}, {40, 40}, {0.1f, 0.1f, 0.1f, 1});
    auto tile = Solid("Tile", {40, 350}, {40, 30}, {0, 0.8f, 0.8f, 1});
    auto tileMask = tile->sceneObject()->AddComponent<ui::Mask>();
    // Reaches from x 20 to 80 while the tile ends at 60, so the mask has something to cut off.
    Solid("TileInside", {10, 0}, {60, 10}, {1, 1, 1, 1}, tile->sceneObject());
    (void)back;
    RenderSurface incremental{200, 400};
    engine.Step(0);
    EXPECT_EQ(renderer.RenderScreenChanges(incremental).size(), 1u);  // the first frame draws everything

    struct Change {
        // More than a label: the loop compares it with "nothing" to decide whether an empty result
        // is expected.
        const char* what;
        std::function<void()> apply;
    };
    // Lives outside the list because one entry creates the object and the next one destroys it.
    // The pair is used twice.
    SceneObject* added = nullptr;
    // Entries build on one another: none is undone unless a later entry does it, and each is
    // compared with the picture that all the changes so far should give.
    const Change changes[] = {
        {"nothing", [] {}},
        {"a box moves",
         [&] {
             // Written straight to a field, so no setter call is there to announce the change.
             box->sceneObject()->rectTransform()->anchoredPosition = {60, 70};
         }},
        {"a half-clear box turns",
         [&] {
             // The box turns yellow and does not rotate. It stays half clear, so a redraw must
             // start from what lies below; blending over its own old pixels would mix the colour
             // in twice.
             glass->color = {1, 1, 0, 0.5f};
         }},
        {"a text changes", [&] { label->text = "11"; }},
        {"a box hides", [&] { box->sceneObject()->SetActive(false); }},
        {"a box is added on top",
         [&] {
             added = Solid("Added", {150, 60}, {30, 30}, {1, 1, 1, 1})->sceneObject();
         }},
        {"a box is destroyed", [&] { SceneObject::Destroy(added); }},
        // The list is collected again with a graphic more near its start: those after it are the same graphics at
        // other places, and one of them changed in the same frame.
        {"a box is added under everything while a label over it changes",
         [&] {
             // Lies at x 20 to 40, wholly behind the opaque Back, so it adds no visible pixel.
             // What it changes is the place of the other graphics in the list.
             added = Solid("Under", {30, 200}, {20, 20}, {0, 0, 0, 1})->sceneObject();
             added->SetAsFirstSibling();
             label->text = "10";
         }},
        {"and destroyed while the label changes back",
         [&] {
             SceneObject::Destroy(added);
             label->text = "11";
         }},
        {"a half-clear box shows a picture", [&] { glass->sprite = GreySprite(8, 8, 120); }},
        {"its picture is swapped for another of the same size", [&] { glass->sprite = GreySprite(8, 8, 240); }},
        {"a label changes colour",
         [&] {
             caption->color = {0, 0, 1, 1};
         }},
        {"a label's alignment changes", [&] { caption->alignment = ui::TextAnchor::UpperLeft; }},
        {"a label's size changes", [&] { caption->fontSize = 26; }},
        {"a frame grows by its field",
         [&] {
             frame->rectTransform()->sizeDelta = {100, 80};
         }},
        {"a frame moves by a setter",
         [&] {
             // This goes through the world position, where the entry before wrote the size field,
             // so both ways of changing a rectangle are covered.
             frame->SetPosition({70, 240, 0});
         }},
        {"a frame turns",
         [&] {
             frame->SetLocalEulerAngles({0, 0, 20});
         }},
        {"a frame shrinks",
         [&] {
             frame->SetLocalScale({0.8f, 0.8f, 1});
         }},
        // What is drawn, and in what order, changes without any picture changing.
        {"a half-clear box goes under the back", [&] { glass->sceneObject()->SetAsFirstSibling(); }},
        {"and comes back on top", [&] { glass->sceneObject()->SetAsLastSibling(); }},
        {"an image is switched off", [&] { glass->SetEnabled(false); }},
        {"and on again", [&] { glass->SetEnabled(true); }},
        {"a box shows again", [&] { box->sceneObject()->SetActive(true); }},
        {"and moves into the frame", [&] { box->sceneObject()->SetParent(frame); }},
        {"and on into the masked tile, which clips it", [&] { box->sceneObject()->SetParent(tile->sceneObject()); }},
        {"and back into the frame", [&] { box->sceneObject()->SetParent(frame); }},
        {"a label's component is destroyed", [&] { SceneObject::Destroy(caption); }},
        {"a canvas under a cover sorts itself on top by its fields",
         [&] {
             // Turning the override on with order 5 lifts the panel above the cover; the next
             // entry's order of -1 sends it back below.
             panelCanvas->overrideSorting = true;
             panelCanvas->sortingOrder = 5;
         }},
        {"its order drops below the screen's", [&] { panelCanvas->sortingOrder = -1; }},
        {"a mask stops showing its own graphic", [&] { tileMask->showMaskGraphic = false; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        engine.Step(0);
        const auto& drawn = renderer.RenderScreenChanges(incremental);
        if (std::string(c.what) == "nothing") {
            EXPECT_TRUE(drawn.empty());
        } else {
            ASSERT_FALSE(drawn.empty());
            long long area = 0;
            // Sums the returned rectangles. The limit is 20000 of the screen's 80000 pixels, so a
            // renderer that simply redrew everything would match the picture and still fail here.
            for (auto& r : drawn) area += static_cast<long long>(r.width) * r.height;
            EXPECT_LT(area, 200LL * 400 / 4);  // a small change redraws a small part
        }
        // Against a renderer that keeps nothing from earlier frames.
        UiRenderer fresh(engine);
        // No step lies between the two drawings, so both show the scene at the same moment.
        fresh.RenderScreen(surface, {0, 0, 0, 1});
        EXPECT_TRUE(SamePixels(incremental, surface));
        // With nothing changed since the last drawing, any rectangle returned here means the
        // renderer did not take note of what it had just drawn.
        engine.Step(0);
        EXPECT_TRUE(renderer.RenderScreenChanges(incremental).empty());  // and then it holds still
    }
}

TEST_F(UiRendererTest, DrawingOnlyWhatChangedFollowsTheCanvasToAnotherSize) {
    auto box = Solid("Box", {50, 50}, {40, 40}, {1, 0, 0, 1});
    Solid("Sliver", {150, 300}, {3, 90}, {0, 1, 0, 1});
    auto label = Rect("Label", {100, 200}, {180, 40})->AddComponent<ui::Text>();
    label->text = "Size";
    label->fontSize = 24;
    // `large2` has the size of `large` but has not been drawn into, so matching sizes are not
    // enough to reuse an earlier picture. The engine's own screen stays 200 x 400; only the target
    // changes.
    RenderSurface large{200, 400}, small{100, 200}, large2{200, 400};
    // Each step draws what changed into one canvas and is checked against a renderer that draws it whole.
    struct Frame {
        const char* what;
        RenderSurface* into;
        std::function<void()> change;
    };
    const Frame frames[] = {
        {"first picture", &large, [] {}},
        {"the window shrinks", &small, [] {}},
        {"a box moves in the small window", &small,
         [&] {
             // Happens while `large` is out of use, so that surface still shows the box at its old
             // place, (50, 50), when drawing returns to it.
             box->rectTransform()->anchoredPosition = {70, 60};
         }},
        {"the window grows back", &large, [] {}},
        {"a label changes in the large window", &large, [&] { label->text = "Back"; }},
        {"a new canvas of the same size", &large2, [] {}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        f.change();
        engine.Step(0);
        // The returned rectangles are not looked at: how much is redrawn after a change of target
        // is left open, and only the finished picture counts.
        renderer.RenderScreenChanges(*f.into);
        RenderSurface whole{f.into->width(), f.into->height()};
        UiRenderer fresh(engine);
        fresh.RenderScreen(whole, {0, 0, 0, 1});
        EXPECT_TRUE(SamePixels(*f.into, whole));
    }
}

// Whatever path a change takes (a tween, a routine writing fields, the layout placing children again, a picture
// swapped, a mask moved by its field), the frame it happens in draws it, as a renderer that keeps nothing would.
TEST_F(UiRendererTest, EveryKindOfChangeIsDrawnOnTheFrameItHappens) {
    auto back = Solid("Back", {100, 200}, {180, 380}, {0.2f, 0.3f, 0.8f, 1});
    auto pulse = Solid("Pulse", {40, 360}, {30, 30}, {1, 0, 0, 1});
    auto fader = Solid("Fader", {100, 360}, {30, 30}, {0, 1, 0, 1});
    auto frame = Rect("Frame", {60, 300}, {60, 40});
    // Stretched by the anchors below with a margin of 8, so it measures 52 x 32 in the 60 x 40
    // frame and has to follow when a tween moves the frame.
    auto inner = Solid("Inner", {0, 0}, {-8, -8}, {0.9f, 0.6f, 0.1f, 1}, frame);
    inner->rectTransform()->anchorMin = {0, 0};
    inner->rectTransform()->anchorMax = {1, 1};
    auto label = Rect("Label", {100, 240}, {180, 40})->AddComponent<ui::Text>();
    label->text = "12";
    label->fontSize = 24;
    auto box = Solid("Box", {160, 300}, {30, 30}, {1, 1, 1, 1});
    // A row of three cells laid out by a grid; the first starts hidden, so showing it moves the other two.
    auto row = Rect("Row", {100, 180}, {180, 40});
    auto grid = row->AddComponent<ui::GridLayoutGroup>();
    // Three cells of 40 with two gaps of 10 take 140 of the row's 180 units, so they fit side by
    // side. The 10 x 10 size given to the cells below is only a start, as the grid sets their
    // size.
    grid->cellSize = {40, 30};
    grid->spacing = {10, 0};
    std::vector<ui::Image*> cells;
    for (Color c : {Color{1, 1, 0, 1}, Color{0, 1, 1, 1}, Color{1, 0, 1, 1}})
        cells.push_back(Solid("Cell", {0, 0}, {10, 10}, c, row));
    cells[0]->sceneObject()->SetActive(false);
    auto picture = Solid("Picture", {50, 110}, {40, 40}, {1, 1, 1, 1});
    picture->sprite = GreySprite(8, 8, 60);
    auto tile = Solid("Tile", {140, 110}, {40, 30}, {0, 0.8f, 0.8f, 1});
    tile->sceneObject()->AddComponent<ui::Mask>();
    Solid("TileInside", {10, 0}, {60, 10}, {1, 1, 1, 1}, tile->sceneObject());

    RenderSurface incremental{200, 400};
    engine.Step(0);
    // The first picture is drawn here so that the changes below start from a surface that is up to
    // date.
    renderer.RenderScreenChanges(incremental);
    struct Change {
        const char* what;
        std::function<void()> start;
        // How many steps of 0.02 s are compared one by one. Six make 0.12 s, just past the 0.1 s
        // tweens, and four cover the routine's three waits.
        int frames;
    };
    const Change changes[] = {
        {"a tween scales a box", [&] { TweenScale(pulse->sceneObject(), 1.6f, 0.1f); }, 6},
        {"a tween fades an image",
         [&] {
             // The tween reads and writes the colour through these two functions, which refer to
             // the local `fader`; the long step at the end of the loop's pass finishes it while
             // that variable still exists.
             TweenAlpha(
                 TweenTarget::Of(static_cast<Component*>(fader)), [&] { return fader->color; },
                 [&](Color c) { fader->color = c; }, 0.2f, 0.1f);
         },
         6},
        {"a tween moves a frame, and what it holds follows", [&] { TweenLocalX(frame, 120, 0.1f); }, 6},
        {"a routine writes a text, a colour and an active flag",
         [&] { StartRoutine(back, RelabelRecolourAndHide(label, box->sceneObject())); }, 4},
        {"the layout places the row again when a cell shows", [&] { cells[0]->sceneObject()->SetActive(true); }, 1},
        {"a picture is swapped for another of the same size", [&] { picture->sprite = GreySprite(8, 8, 200); }, 1},
        {"the picture is overridden", [&] { picture->overrideSprite = GreySprite(8, 8, 120); }, 1},
        {"a mask moves by its field, and what it clips follows",
         [&] {
             tile->rectTransform()->anchoredPosition = {130, 90};
         },
         1},
        {"a cell's rectangle grows by its field",
         [&] {
             cells[1]->rectTransform()->sizeDelta = {44, 34};
         },
         1},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.start();
        bool drewSomething = false;
        for (int f = 0; f < c.frames; ++f) {
            SCOPED_TRACE(f);
            engine.Step(0.02f);
            // The |= runs the drawing on each frame whatever the flag already holds; a
            // short-circuiting || would skip it and leave the surface behind. Only one frame of
            // the change has to draw something, since a routine may still be waiting on another.
            drewSomething |= !renderer.RenderScreenChanges(incremental).empty();
            UiRenderer fresh(engine);
            fresh.RenderScreen(surface, {0, 0, 0, 1});
            ASSERT_TRUE(SamePixels(incremental, surface));
        }
        EXPECT_TRUE(drewSomething);
        // Half a second is well beyond the 0.1 s tweens. The drawing after it takes in their last
        // values, so the next short step should find nothing left to draw.
        engine.Step(0.5f);  // whatever runs comes to its end
        renderer.RenderScreenChanges(incremental);
        engine.Step(0.02f);
        EXPECT_TRUE(renderer.RenderScreenChanges(incremental).empty());  // and then the screen holds still
    }
}

TEST_F(UiRendererTest, APictureKeepsOneFormOfItsPixelsSharedByEveryRendererAndGoneWithIt) {
    auto image = Solid("Picture", {100, 200}, {100, 100}, {1, 1, 1, 1});
    image->sprite = GreySprite(8, 8, 128);
    // Shares ownership with the sprite, so the test can watch the picture's pixels and must let go
    // of it before they can be freed.
    auto picture = std::static_pointer_cast<ImageData>(image->sprite->pixels);
    Draw();
    ExpectColor(At(100, 200), {0.5f, 0.5f, 0.5f, 1});
    // Drawn once, the picture holds only its drawable form.
    EXPECT_TRUE(picture->rgba.empty());
    // An ASSERT, as the lines below rely on the drawable form being there.
    ASSERT_TRUE(picture->drawable);
    EXPECT_EQ(picture->pixelBytes(), picture->drawableBytes);
    EXPECT_GE(picture->drawableBytes, 8u * 8u * 4u);
    // A plain address kept for comparison, which does not keep the form alive. Finding the same
    // one after the second renderer has drawn shows that no second form was made.
    const void* drawable = picture->drawable.get();

    // Another renderer (a share card's, a screenshot's) draws the same picture from that form.
    UiRenderer other(engine);
    RenderSurface again{200, 400};
    other.RenderScreen(again, {0, 0, 0, 1});
    EXPECT_TRUE(SamePixels(surface, again));
    EXPECT_EQ(picture->drawable.get(), drawable);

    // Nobody holds the picture any more: its pixels go with it, though both renderers drew it.
    std::weak_ptr<const void> left = picture->drawable;
    picture.reset();
    image->sprite = nullptr;
    // Both renderers draw once more without the picture, so that neither still holds it for the
    // sake of its last frame when the check is made.
    Draw();
    other.RenderScreen(again, {0, 0, 0, 1});
    EXPECT_TRUE(left.expired());
}
