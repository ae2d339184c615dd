/*
 * Creates widgets by class name from template properties and checks that the values arrive in
 * their fields. The classes have to be registered first, because the registry finds them by name.
 */
#include <gtest/gtest.h>

#include "app/widgets/GridLayout.h"
#include "app/widgets/ScrollMenuControl.h"
#include "app/widgets/TypewriterEffect.h"
#include "app/widgets/WidgetClasses.h"
#include "engine/resources/ComponentRegistry.h"
#include "tests/rig/Rig.h"

using namespace engine;

namespace {

TEST(WidgetClassesTest, TemplatePropertiesReachTheWidgetsAndBadOnesAreLoggedAndKept) {
    rig::Rig rig;
    RegisterWidgetClasses();
    auto& registry = ComponentRegistry::Instance();
    auto grid = registry.Create("GridLayout", {{"columns", 3}, {"hSpacing", 12}, {"leftOffset", 4.5}});
    ASSERT_NE(grid, nullptr);
    auto* g = dynamic_cast<GridLayout*>(grid.get());
    EXPECT_EQ(g->columns, 3);
    EXPECT_EQ(g->hSpacing, 12);
    EXPECT_FLOAT_EQ(g->leftOffset, 4.5f);

    auto typing = registry.Create("TypewriterEffect", {{"charsPerSecond", "fast"}});
    ASSERT_NE(typing, nullptr);
    // "fast" is not a number, so the field keeps its default of 10. The widget is still created,
    // and the log names the property.
    EXPECT_EQ(dynamic_cast<TypewriterEffect*>(typing.get())->charsPerSecond, 10);
    EXPECT_TRUE(rig.log().ContainsPart("charsPerSecond"));

    auto menu = registry.Create("ScrollMenuControl", {{"m_Scrollbar", "Bar"}, {"BtnImages", {"A", 2, "B"}}});
    ASSERT_NE(menu, nullptr);
    auto* m = dynamic_cast<ScrollMenuControl*>(menu.get());
    // References to other objects arrive as paths, which the widget keeps as text.
    EXPECT_EQ(m->scrollbarPath, "Bar");
    // The 2 is not a path and is skipped, while the entries around it keep their order.
    EXPECT_EQ(m->btnImagePaths, (std::vector<std::string>{"A", "B"}));
    for (auto name :
         {"EventTriggerListener", "OutLog", "CanvuiSpriteAnimation", "TextSpacing", "VHScrollRect", "PooledScrollRect"})
        EXPECT_TRUE(registry.Has(name)) << name;
}

}  // namespace
