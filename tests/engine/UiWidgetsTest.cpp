/*
 * Drives the UI widgets the way a player would: tests build a small scene in code, queue pointer,
 * text or key events, step the engine and then read back widget state and recorded callbacks.
 * Queued input takes effect during the next Step, so the checks on it come after one. The fixture
 * tests share a 1080x1920 screen with a single canvas and place boxes by screen pixel, which lets
 * taps and drags use literal coordinates. The remaining tests cover text parsing, text measuring,
 * animator triggers and template loading without that scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteResolver.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "tests/rig/LogCapture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Borrowed pointers into the scene built by MakeScrollView; nothing here deletes them.
struct ScrollFixture {
    ScrollRect* scroll;
    RectTransform* content;
};

class UiWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Install(engine);
        // Fixes the pixel space that the literal positions below depend on: the centre is (540,
        // 960), where the scroll view and the input field sit. Another size would make those
        // coordinates miss their targets.
        engine.SetScreenSize(1080, 1920);
        canvasObject = SceneObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
    }
    // A rectangle centred at (x, y) screen pixels with an image.
    SceneObject* MakeBox(const char* name, SceneObject* parent, Vec2 centre, Vec2 size) {
        auto o = SceneObject::Create(name, parent);
        auto rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        // Set after parenting and as a scene position, so the centre stays in screen pixels
        // whatever the parent's own offset is. A button inside the scrolled content can therefore
        // be placed at (540, 1100) directly.
        o->SetPosition({centre.x, centre.y, 0});
        o->AddComponent<Image>();
        return o;
    }
    // A 400x400 view at the screen centre with a 400x1200 content hanging from its top edge.
    ScrollFixture MakeScrollView() {
        auto view = MakeBox("View", canvasObject, {540, 960}, {400, 400});
        auto content = SceneObject::Create("Content", view)->AddComponent<RectTransform>();
        // Both anchors lie on the view's top edge, so the width stretches with the view (400 + 0)
        // while the height is sizeDelta.y itself, 1200. With the pivot on the top edge too,
        // anchoredPosition.y is how far the content has been pulled up: 0 at the top, 1200 - 400 =
        // 800 at the bottom.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1200};
        auto scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        return {scroll, content};
    }
    // Leaves the event waiting in the engine's input; a Step has to follow before a widget reacts.
    // Text and key events pass {} as the position.
    void Queue(InputEventType type, Vec2 p, std::string text = {}, Key key = Key::Other) {
        InputEvent e;
        e.type = type;
        e.position = p;
        e.text = std::move(text);
        e.key = key;
        engine.input().Queue(e);
    }
    // Press and release go into the same frame, so the whole click has been handled by the time
    // this returns.
    void Tap(Vec2 p) {
        Queue(InputEventType::PointerDown, p);
        Queue(InputEventType::PointerUp, p);
        engine.Step(0.016f);
    }

    Engine engine;
    SceneObject* canvasObject = nullptr;
};

TEST_F(UiWidgetsTest, ToggleGroupKeepsExactlyOneOnAndSilentSetsSkipCallbacks) {
    auto groupObject = SceneObject::Create("Group", canvasObject);
    groupObject->AddComponent<RectTransform>();
    auto group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> calls;
    for (int i = 0; i < 3; ++i) {
        // The centres come out at x = 100, 300 and 500, which are the points tapped further down;
        // the boxes are 100 wide, so they don't overlap.
        auto o = MakeBox(("t" + std::to_string(i)).c_str(), groupObject, {100.0f + 200.0f * static_cast<float>(i), 100},
                         {100, 100});
        auto t = o->AddComponent<Toggle>();
        t->SetGroup(group);
        // The index is captured by value because the callback outlives the loop variable; the
        // shared list is captured by reference and collects the calls in the order they fire.
        t->onValueChanged.Add([&calls, i](bool on) { calls.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(t);
    }
    engine.Step(0.016f);  // the group starts: with switching off not allowed, the first toggle comes on
    EXPECT_EQ(calls, (std::vector<std::string>{"0 on"}));

    calls.clear();
    Tap({300, 100});
    // The order matters: the toggle that loses its place reports off before the tapped one reports
    // on.
    EXPECT_EQ(calls, (std::vector<std::string>{"0 off", "1 on"}));
    calls.clear();
    Tap({300, 100});  // tapping the one that is on leaves it on
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(toggles[1]->isOn());

    // The silent set still obeys the group: toggle 1 goes off as well, leaving toggle 2 as the
    // single active one, and neither change reaches a callback.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));

    // With switching off allowed, tapping the toggle that is on turns it off and the group may end
    // up empty, unlike the second tap on toggle 1 above.
    group->allowSwitchOff = true;
    Tap({500, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"2 off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiWidgetsTest, ScrollNormalizedPositionMapsToContentPosition) {
    auto [scroll, content] = MakeScrollView();
    engine.Step(0.016f);
    // Content top at view top: content spans -1000..200 in the view's -200..200, the far end of the scroll.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // Position 0 is the bottom. The content can travel 1200 - 400 = 800, so it is pulled up by (1
    // - 0) * 800 = 800, and for 0.25 by 0.75 * 800 = 600.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 600);
    // Moves the content behind the scroll view's back: the reading is worked out from where the
    // content is now, 1 - 200 / 800 = 0.75, without a Step in between.
    content->anchoredPosition.y = 200;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
    // A content shorter than the view reads 0 or 1 by which side sticks out.
    content->sizeDelta.y = 300;
    // Hung from the top, the 300 high content spans -100..200 in the view's -200..200. The same
    // offset of 0 that read as 1 for the tall content now reads as 0.
    content->anchoredPosition.y = 0;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(UiWidgetsTest, DragFromAButtonInTheContentScrollsTheViewAndCancelsTheClick) {
    auto [scroll, content] = MakeScrollView();
    int clicks = 0;
    // The button covers y 1050..1150 inside the view's 760..1160, so the press lands on the button
    // and the drag has to pass from it to the scroll view around it.
    auto item = MakeBox("Item", content->sceneObject(), {540, 1100}, {300, 100});
    item->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    std::vector<Vec2> changes;
    scroll->onValueChanged.Add([&](Vec2 v) { changes.push_back(v); });
    engine.Step(0.016f);

    Queue(InputEventType::PointerDown, {540, 1100});
    Queue(InputEventType::PointerMove, {540, 1115});  // past the threshold: the drag starts here
    Queue(InputEventType::PointerMove, {540, 1215});
    Queue(InputEventType::PointerUp, {540, 1215});
    engine.Step(0.016f);
    // Movement counts from where the drag began, not from the press: 1215 - 1115 = 100, so the 15
    // pixels spent on crossing the threshold are not scrolled. Releasing within the same frame
    // adds no glide to it.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    EXPECT_EQ(clicks, 0);
    // All four events fall into one frame and yield a single notification, with the value 1 - 100
    // / 800 = 0.875.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].y, 1 - 100.0f / 800);
}

TEST_F(UiWidgetsTest, ReleasedDragGlidesOnUntilStopped) {
    auto [scroll, content] = MakeScrollView();
    engine.Step(0.016f);
    Queue(InputEventType::PointerDown, {540, 900});
    engine.Step(0.02f);
    // One move per frame, unlike the drag above, so the view sees motion spread over time: 20
    // pixels in 0.02 s is about 1000 pixels per second. That motion is what leaves a velocity at
    // release.
    for (float y : {920.0f, 940.0f, 960.0f, 980.0f}) {
        Queue(InputEventType::PointerMove, {540, y});
        engine.Step(0.02f);
    }
    Queue(InputEventType::PointerUp, {540, 980});
    engine.Step(0.02f);
    // Read after the release frame and used only as a baseline: the test asks that the content
    // moves on in the same direction, not how far, so it doesn't depend on the rate of slowing
    // down.
    float released = content->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 0);
    engine.Step(0.02f);
    EXPECT_GT(content->anchoredPosition.y, released);
    scroll->StopMovement();
    float stopped = content->anchoredPosition.y;
    engine.Step(0.02f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, stopped);
}

TEST_F(UiWidgetsTest, ScrollbarValueDrivesTheBoundView) {
    auto [scroll, content] = MakeScrollView();
    auto barObject = MakeBox("Bar", canvasObject, {900, 960}, {20, 400});
    auto bar = barObject->AddComponent<Scrollbar>();
    // Makes value 1 the top of the bar, in line with the vertical normalized position, where 1 is
    // the top of the content.
    bar->direction = Scrollbar::Direction::BottomToTop;
    scroll->verticalScrollbar = bar;
    // The scroll view was already enabled when the bar was assigned, so it is switched off and on
    // again to pick the bar up.
    scroll->SetEnabled(false);
    scroll->SetEnabled(true);  // binds the bar
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    // The handle covers the visible share of the content: 400 of 1200, about 0.333.
    EXPECT_NEAR(bar->size(), 400.0f / 1200, 1e-5f);
    // Reaches the content at once, with no Step: (1 - 0.5) * 800 = 400.
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
}

TEST_F(UiWidgetsTest, FocusedInputFieldTypesFrameTextWithinTheLimit) {
    auto o = MakeBox("Field", canvasObject, {540, 960}, {400, 80});
    auto label = SceneObject::Create("Label", o)->AddComponent<Text>();
    auto field = o->AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 4;
    std::vector<std::string> values, ends;
    field->onValueChanged.Add([&](const std::string& s) { values.push_back(s); });
    field->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });

    Queue(InputEventType::Text, {}, "ab");  // not focused yet: ignored
    engine.Step(0.016f);
    EXPECT_EQ(field->text(), "");
    Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    // The limit of 4 counts code points, not bytes. The first event gives 2 of them in 3 bytes,
    // the second has room for just "ll" of "llo", and Backspace then takes one "l" away. The three
    // events share a frame, yet each reports its own value.
    Queue(InputEventType::Text, {}, "h\xC3\xA9");
    Queue(InputEventType::Text, {}, "llo");
    Queue(InputEventType::KeyDown, {}, {}, Key::Backspace);
    engine.Step(0.016f);
    EXPECT_EQ(field->text(), "h\xC3\xA9l");
    EXPECT_EQ(label->text, "h\xC3\xA9l");
    EXPECT_EQ(values, (std::vector<std::string>{"h\xC3\xA9", "h\xC3\xA9ll", "h\xC3\xA9l"}));

    Queue(InputEventType::KeyDown, {}, {}, Key::Return);
    engine.Step(0.016f);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"h\xC3\xA9l"}));
    // Clearing reports a change even though the field has lost focus; onEndEdit fired once, for
    // Return.
    field->Clear();
    EXPECT_EQ(values.back(), "");
}

// The last member of a run is true when a tag set its colour and false when it uses the base
// colour.
struct RichCase {
    const char* source;
    std::vector<TextRun> runs;
};

TEST(UiTextTest, ColourTagsBecomeRunsAndMalformedTagsStayAsText) {
    const Color base{0.1f, 0.2f, 0.3f, 1};
    const Color grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    // Eight hex digits carry alpha in the last pair: 80 is 128, so 128 / 255. Six digits, as for
    // grey, mean full alpha.
    const Color halfGreen{0, 1, 0, 128 / 255.0f};
    // Closing a nested tag returns to the enclosing colour, and an unclosed tag lasts to the end
    // of the text. A tag that can't be read stays as letters together with its closing tag, in one
    // run of the base colour. Empty text gives no runs at all.
    const RichCase cases[] = {
        {"12 - <color=#808080>7</color>", {{"12 - ", base, false}, {"7", grey, true}}},
        {"<color=#00FF0080>x</color>y", {{"x", halfGreen, true}, {"y", base, false}}},
        {"<color=#808080>a<color=#00FF0080>b</color>c</color>",
         {{"a", grey, true}, {"b", halfGreen, true}, {"c", grey, true}}},
        {"<color=#808080>open", {{"open", grey, true}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", base, false}}},
        {"<color=#12345G>x", {{"<color=#12345G>x", base, false}}},
        {"a < b </color>", {{"a < b </color>", base, false}}},
        {"<color=#808080", {{"<color=#808080", base, false}}},
        {"", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.source);
        EXPECT_EQ(Text::ParseRichText(k.source, base), k.runs);
    }
}

TEST(UiTextTest, PreferredWidthMeasuresVisibleCodePointsOfTheWidestLine) {
    Text t;
    t.fontSize = 40;
    t.text = "<color=#FF0000>h\xC3\xA9</color>llo\nab";
    // The widest line is "héllo" with 5 code points against 2 in "ab"; the tags take no width and
    // the two-byte letter counts once, giving 5 * 0.55 * 40 = 110.
    EXPECT_FLOAT_EQ(t.preferredWidth(), 5 * 0.55f * 40);
    t.richText = false;  // outside text: tags count as letters
    EXPECT_FLOAT_EQ(t.preferredWidth(), (15 + 2 + 8 + 3) * 0.55f * 40);
    // A label of an engine measures with that engine's text metrics.
    struct BytesWide : TextMetrics {
        // Counts bytes at full font size, so "abc" at 40 is 3 * 40 = 120, where the factor of 0.55
        // used above would give 66. The result therefore tells which metrics were asked.
        float LineWidth(std::string_view line, int size, Text::FontStyle) const override {
            return static_cast<float>(line.size() * static_cast<size_t>(size));
        }
    };
    Services services;
    services.textMetrics = std::make_shared<BytesWide>();
    Engine engine(std::move(services));
    Text* label = SceneObject::Create("Label")->AddComponent<Text>();
    label->fontSize = 40;
    label->text = "abc";
    EXPECT_FLOAT_EQ(label->preferredWidth(), 120);
}

TEST_F(UiWidgetsTest, TemplateLoadersReadPropertiesAndKeepDefaultsOnBadValues) {
    RegisterUiComponents();
    auto& registry = ComponentRegistry::Instance();
    struct OnePicture : SpriteResolver {
        SpritePtr Resolve(Resources&, const std::string& path) const override {
            if (path != "Texture/Avatar/Avator_3") return nullptr;
            auto s = std::make_shared<Sprite>();
            s->name = "Avator_3";
            s->width = 64;
            return s;
        }
    };
    Services services;
    services.sprites = std::make_shared<OnePicture>();
    Engine resolving(std::move(services));  // now the live engine: the loaders resolve through it
    auto image = registry.Create("Image", ComponentRegistry::Json::parse(R"({
        "color": "#FF000080", "sprite": "Texture/Avatar/Avator_3", "overrideSprite": "Texture/Missing/Gone",
        "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 1.5, "material": {"Active": 1}})"));
    auto* img = dynamic_cast<Image*>(image.get());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(img->sprite->width, 64);
    EXPECT_EQ(img->overrideSprite->name, "Gone");  // unresolved: a name-only sprite
    EXPECT_EQ(img->type, Image::Type::Filled);
    EXPECT_EQ(img->fillMethod, Image::FillMethod::Horizontal);
    // The template asks for 1.5; the loader clamps the fill to 1.
    EXPECT_FLOAT_EQ(img->fillAmount, 1);
    EXPECT_EQ(img->material.GetInt("Active"), 1);

    // Has to exist before the text template is loaded, since the bad fontSize is reported during
    // Create. The default of 14 stays and the properties after it are still read.
    rig::LogCapture logs;
    auto text = registry.Create("Text", ComponentRegistry::Json::parse(
                                            R"({"text": "Hi", "fontSize": "big", "alignment": "MiddleCenter",
                                                "color": [0, 0.5, 1]})"));
    auto* txt = dynamic_cast<Text*>(text.get());
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->text, "Hi");
    EXPECT_EQ(txt->fontSize, 14);
    EXPECT_EQ(txt->alignment, TextAnchor::MiddleCenter);
    // A colour given as three numbers gets alpha 1.
    EXPECT_EQ(txt->color, (Color{0, 0.5f, 1, 1}));
    EXPECT_TRUE(logs.Contains("Text: property 'fontSize' is not a number; default kept"));

    // Vectors are accepted both as an array and as an object with x and y.
    auto rect = registry.Create(
        "RectTransform", ComponentRegistry::Json::parse(R"({"anchorMin": [0, 1], "sizeDelta": {"x": 10, "y": 20}})"));
    auto* rt = dynamic_cast<RectTransform*>(rect.get());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(rt->sizeDelta, (Vec2{10, 20}));
}

TEST_F(UiWidgetsTest, TemplateScrollViewFindsItsContentByPathAndCopiesFindTheirOwn) {
    RegisterUiComponents();
    auto view = MakeBox("View", canvasObject, {540, 960}, {400, 400});
    auto content = SceneObject::Create("Viewport", view);
    content->AddComponent<RectTransform>();
    SceneObject::Create("Content", content)->AddComponent<RectTransform>();
    auto loaded = ComponentRegistry::Instance().Create(
        "ScrollRect", ComponentRegistry::Json::parse(R"({"content": "Viewport/Content", "horizontal": false})"));
    // The component is loaded without an owner, so its content path, which is relative to the
    // view, can't lead anywhere until it is attached. Ownership moves to the view; the returned
    // pointer is borrowed.
    auto scroll = static_cast<ScrollRect*>(view->AttachComponent(std::move(loaded)));
    EXPECT_EQ(scroll->content.Get(), view->Find("Viewport/Content")->rectTransform());

    auto copy = SceneObject::Instantiate(*view, canvasObject);
    auto copied = copy->GetComponent<ScrollRect>();
    // The copy must point at its own Content. A reference still aimed at the original would make
    // one view scroll the other's content.
    EXPECT_EQ(copied->content.Get(), copy->Find("Viewport/Content")->rectTransform());
    EXPECT_FALSE(copied->horizontal);

    // A toggle copied with its group outside the copied tree stays in that group.
    auto group = canvasObject->AddComponent<ToggleGroup>();
    auto t = MakeBox("T", canvasObject, {100, 100}, {50, 50})->AddComponent<Toggle>();
    t->SetGroup(group);
    auto t2 = SceneObject::Instantiate(*t->sceneObject(), canvasObject)->GetComponent<Toggle>();
    EXPECT_EQ(t2->group(), group);
}

TEST(UiAnimatorTest, TriggersAreRecordedInOrderAndResetClearsOnlyThePendingOne) {
    Animator a;
    a.SetTrigger("EndIn");
    a.SetTrigger("OutState");
    a.ResetTrigger("EndIn");
    // Two records are kept: the history, which a reset leaves alone, and the pending set, from
    // which it removes the name.
    EXPECT_EQ(a.triggers(), (std::vector<std::string>{"EndIn", "OutState"}));
    EXPECT_FALSE(a.IsTriggerPending("EndIn"));
    EXPECT_TRUE(a.IsTriggerPending("OutState"));
}

}  // namespace

TEST(UiTemplateKeys, ComponentTypeKeyIsNotReadAsTheImageKind) {
    rig::LogCapture log;
    engine::ui::RegisterUiComponents();
    auto image = engine::ComponentRegistry::Instance().Create(
        "Image", engine::ComponentRegistry::Json::parse(R"({"type": "Image", "imageType": "Sliced"})"));
    auto* img = dynamic_cast<engine::ui::Image*>(image.get());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->type, engine::ui::Image::Type::Sliced);
    // The capture starts before loading, so an attempt to read "type": "Image" as an image kind
    // would show up here as a complaint about a bad value.
    EXPECT_TRUE(log.messages().empty());
}
