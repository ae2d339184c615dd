// The shared look check of the screen tests: which buttons it reports as out of reach on a notched phone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/rig/LookChecks.h"
#include "tests/rig/Rig.h"

using namespace engine;

namespace {

// The screen's size and the height of the band the notch takes at its top. A button whose top edge
// is 52 below the top lies in the band and is reported; one at 100 is not.
constexpr float kW = 1080, kH = 2340, kNotch = 80;

// An object with a rectangle between `anchorMin` and `anchorMax` of its parent, at `pos`, `size` beyond them.
SceneObject* Part(SceneObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size,
                  bool picture = true, bool button = true) {
    auto o = SceneObject::Create(name, parent);
    auto rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = pos;
    // Added to the span between the anchors: with equal anchors it is the size itself, while {0,
    // -100} on a fully stretched part leaves it 100 units shorter than its parent.
    rt->sizeDelta = size;
    if (picture) {
        auto sprite = std::make_shared<ui::Sprite>();
        sprite->name = "Panel";
        o->AddComponent<ui::Image>()->sprite = sprite;
    }
    if (button) o->AddComponent<ui::Button>();
    return o;
}
SceneObject* Stretched(SceneObject* parent, const std::string& name, bool picture = true, bool button = true) {
    // No offset and no extra size, so it covers its parent exactly.
    return Part(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0}, picture, button);
}
// A 96-unit button whose top edge is `fromTop` below the top of the screen.
SceneObject* TopButton(SceneObject* parent, const std::string& name, float fromTop) {
    // The position is that of the centre, half of 96 below the top edge: `fromTop` 52 gives y =
    // -100, and the button reaches from 52 to 148 below the top.
    return Part(parent, name, {0, 1}, {0, 1}, {90, -fromTop - 48}, {96, 96});
}

struct Case {
    const char* what;
    std::function<void(SceneObject*)> build;
    std::vector<std::string> faulty;  // the names reported, in order
};

TEST(LookChecksTest, ButtonsOutOfReachOnANotchedPhone) {
    const Case cases[] = {
        {"a dim picture over the whole screen", [](SceneObject* s) { Stretched(s, "Dim", true, false); }, {}},
        {"a dim layer over the whole screen that takes taps", [](SceneObject* s) { Stretched(s, "Dim"); }, {"Dim"}},
        {"a back button below the band", [](SceneObject* s) { TopButton(s, "Back", 100); }, {}},
        {"a back button in the band", [](SceneObject* s) { TopButton(s, "Back", 52); }, {"Back"}},
        {"a back button on a dim layer",
         [](SceneObject* s) { TopButton(Stretched(s, "Dim", true, false), "Back", 52); },
         {"Back"}},
        {"a blocker short of the foot of the screen",
         [](SceneObject* s) {
             // 100 units shorter and moved up by 50, so the top edge stays at the top of the
             // screen and a strip of 100 is left free at the foot.
             Part(s, "Blocker", {0, 0}, {1, 1}, {0, 50}, {0, -100});
         },
         {"Blocker"}},
        {"a blocker short of one side",
         [](SceneObject* s) {
             // 10 units narrower and moved left by 5: it spans 0 to 1070 and leaves 10 free on the
             // right.
             Part(s, "Blocker", {0, 0}, {1, 1}, {-5, 0}, {-10, 0});
         },
         {"Blocker"}},
        {"a whole-screen button without a picture",
         [](SceneObject* s) { Stretched(s, "Catcher", false); },
         {"Catcher"}},
        {"a button off the side",
         [](SceneObject* s) {
             // Centred on the right edge, it spans 980 to 1180, so half of it lies off the screen.
             // Its height is mid-screen, far from the band.
             Part(s, "Far", {1, 0.5f}, {1, 0.5f}, {0, 0}, {200, 100});
         },
         {"Far"}},
        {"a hidden button in the band", [](SceneObject* s) { TopButton(s, "Back", 0)->SetActive(false); }, {}},
        {"a row of a list in the band",
         [](SceneObject* s) {
             SceneObject* list = Stretched(s, "List", true, false);
             // This is what exempts the row, which otherwise lies in the band at the very top.
             list->AddComponent<ui::ScrollRect>();
             TopButton(list, "Row", 0);
         },
         {}},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so no objects are carried over from the one before.
        rig::Rig rig({static_cast<int>(kW), static_cast<int>(kH)});
        auto canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        // Has neither picture nor button, so the screen itself cannot add to the reports.
        SceneObject* screen = Stretched(canvas, "Screen", false, false);
        c.build(screen);
        rig.Step();
        const std::vector<std::string> faults = look::MisplacedButtons(*screen, kW, kH, kNotch);
        // The loop below indexes both lists together, so a differing count must end the test here.
        ASSERT_EQ(faults.size(), c.faulty.size()) << c.what << (faults.empty() ? "" : ": " + faults[0]);
        // Each report has to start with the expected name; the added space keeps "Back" from
        // matching a longer name such as "Backdrop".
        for (size_t i = 0; i < faults.size(); ++i)
            EXPECT_EQ(faults[i].rfind(c.faulty[i] + " ", 0), 0u) << c.what << ": " << faults[i];
    }
}

// Which labels the check reads as covered or running into another part.
TEST(LookChecksTest, LabelsCoveredOrRunningIntoAnotherPart) {
    auto label = [](SceneObject* parent, Vec2 pos) {
        // A box of 400 by 60 around `pos`: at {0, 0} it spans 340 to 740 across the screen.
        SceneObject* o = Part(parent, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {400, 60}, false, false);
        auto text = o->AddComponent<ui::Text>();
        text->text = "Daily - Medium";
        text->fontSize = 40;
        return o;
    };
    struct LabelCase {
        const char* what;
        std::function<void(SceneObject*)> build;
        bool faulty;
    };
    const LabelCase cases[] = {
        {"a label on its own plate",
         [&](SceneObject* s) {
             // The plate spans 240 to 840 and is the label's parent, so the label is drawn over it
             // and lies wholly inside.
             label(Part(s, "Plate", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}, true, false), {0, 0});
         },
         false},
        {"a label under a picture drawn after it",
         [&](SceneObject* s) {
             label(s, {0, 0});
             // Spans 615 to 705, within the label's box, and as the later sibling it is drawn on
             // top.
             Part(s, "Close", {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 0}, {90, 90}, true, false);
         },
         true},
        {"a label running across the edge of a picture drawn before it",
         [&](SceneObject* s) {
             // Spans 625 to 915, so its left edge falls inside the label's box. The label is drawn
             // on top here, and the fault is that it runs across that edge.
             Part(s, "Coins", {0.5f, 0.5f}, {0.5f, 0.5f}, {230, 0}, {290, 84}, true, false);
             label(s, {0, 0});
         },
         true},
        {"a label under a see-through shine",
         [&](SceneObject* s) {
             label(s, {0, 0});
             // Covers the label's whole box, but at an alpha of 0.3 it does not count as hiding
             // the text.
             Part(s, "Shine", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}, true, false)
                 ->GetComponent<ui::Image>()
                 ->color.a = 0.3f;
         },
         false},
    };
    for (const LabelCase& c : cases) {
        rig::Rig rig({static_cast<int>(kW), static_cast<int>(kH)});
        auto canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        SceneObject* screen = Stretched(canvas, "Screen", false, false);
        c.build(screen);
        rig.Step();
        const auto faults = look::CoveredLabels(*screen, kW, kH);
        // Only whether something was reported is compared; the report's text just helps to read a
        // failure.
        EXPECT_EQ(!faults.empty(), c.faulty) << c.what << (faults.empty() ? "" : ": " + faults[0]);
    }
}

}  // namespace
